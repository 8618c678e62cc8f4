#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "基础/函数引用.h"

namespace 琪::测试 {

/// The absolute path of `相对路径` in the repository.
std::string 源码路径(std::string_view 相对路径);

/// The absolute path of `相对路径` in the build folder, such as "qy文档网站生成器".
std::string 构建路径(std::string_view 相对路径);

/// A new, empty folder that is the working directory while the object lives, and is then removed.
class 临时目录 {
 public:
  临时目录();
  ~临时目录();
  临时目录(const 临时目录&) = delete;
  临时目录& operator=(const 临时目录&) = delete;

  /// The real, absolute path.
  const std::string& 路径() const { return 路径_; }

 private:
  std::string 路径_;
  std::string 原目录_;
};

/// Writes a file, making its folders.
void 写入(const std::string& 路径, std::string_view 内容);

/// The bytes of a file that must exist.
std::string 读取(const std::string& 路径);

struct 命令结果 {
  /// The exit status, or 128 plus the signal that ended the command.
  int 状态;
  std::string 输出;
  std::string 错误;
};

/// Runs a command line through `sh` with no input.
命令结果 运行命令(const std::string& 命令);

/// Where `运行进程` sends a command's standard output.
enum class 标准输出去处 { 捕获, 满设备, 空设备, 关闭, 读者已走的管道 };

/// Runs `参数们` (the first found on the path, no shell) with no input, the variables of `环境` ("名=值")
/// added to ours and the broken-pipe signal at its default action, its standard output sent as `去处` says;
/// `输出` holds what it wrote when that is captured.
命令结果 运行进程(const std::vector<std::string>& 参数们, const std::vector<std::string>& 环境 = {},
                  标准输出去处 去处 = 标准输出去处::捕获);
/// The standard output, the standard error and "状态 n" after them, as a test compares a whole run.
std::string 输出错误与状态(const 命令结果& 果);

/// `文` as one word of a command line.
std::string 加引号(std::string_view 文);

std::string 全部替换(std::string 文, std::string_view 旧, std::string_view 新);

/// Debug output without the time stamp "[…] " that begins each of its lines; a line without one fails the
/// test.
std::string 去掉时间标记(std::string_view 输出);
/// Output with the time stamp "[…] " cut from each line that begins with one; the other lines, such as a
/// trace's, stay as they are.
std::string 去掉行首时间(const std::string& 输出);

/// A compiled program's output with the addresses and offsets of the heap-exhausted report masked.
std::string 掩去堆状态(const std::string& 输出);
/// The heap-exhausted report as `掩去堆状态` leaves it, and the status that follows it.
inline constexpr std::string_view 掩去的堆报告 =
    "[运行时栈] 堆空间已经用尽，且当前尚不能执行垃圾回收。\n堆开始 …\n堆大小 …\n"
    "主堆空间已经用尽；请降低垃圾回收阈值，使回收更早发生\n状态 1";

/// The message of the `事故` that `动作` raises, or "（没有事故）".
std::string 事故消息(函数引用<void()> 动作);

/// The message of the `致命错误` that `动作` ends with, or "（没有致命错误）".
std::string 致命消息(函数引用<void()> 动作);

}  // namespace 琪::测试
