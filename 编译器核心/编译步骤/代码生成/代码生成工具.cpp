/*
 * Builds the small pieces of IR text that modules are assembled from: escaped names, string
 * constants, debug comment lines, the target triple and the module header. Most functions return a
 * new string, while the debug writer appends to the caller's buffer. The configuration decides
 * between the WebAssembly and native forms of the triple, the header globals and two runtime
 * function names. Runtime calls are registered in a list with an index beside it, so that a later
 * pass can declare them in a stable order.
 */
#include <fmt/format.h>

#include <cstdio>

#include "基础/文件.h"
#include "基础/文本.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译步骤/代码生成/代码生成.h"
#include "编译器核心/编译步骤/代码生成/代码生成内部.h"
#include "运行时支持库/原生/系统/进程.h"

namespace 琪 {

std::string 获取目标三元组字符串(上下文& 境) {
  if (境.配置.生成网页汇编) return "wasm32-wasip1";
  if (境.配置.覆写目标三元组) return *境.配置.覆写目标三元组 + "\n";
  // The status and the error output do not matter: whatever clang printed is the triple.
  const char* const 命令[] = {"clang", "-dumpmachine", nullptr};
  系统::子进程输出 输出;
  确认无故障(系统::运行并获取输出(命令, 输出));
  return std::string(输出.标准输出.视图());
}

namespace 低级虚拟机 {

void 代码生成登记::添加外部调用(std::string_view 名, int64_t 参数数) {
  // The size is read before the append, so it is the index of the entry about to be added; the
  // index map and the list must grow together.
  auto [位, 新] = 外部调用位置.try_emplace(std::string(名), 外部调用.size());
  if (新) {
    外部调用.emplace_back(名, 参数数);
  } else {
    外部调用[位->second].second = 参数数;
  }
}

std::string 转义名(std::string_view 名) {
  std::string 文;
  文.reserve(名.size());
  for (char 字 : 名) {
    // Without the unsigned cast, UTF-8 bytes could be negative, pass the `< 0x20` test and be
    // escaped. As written, `a"b` becomes `a\22b` and Chinese names stay readable.
    const auto 字节 = static_cast<unsigned char>(字);
    if (字 == '"' || 字 == '\\' || 字节 < 0x20 || 字节 == 0x7F) {
      文 += fmt::format("\\{:02X}", 字节);
    } else {
      文 += 字;
    }
  }
  return 文;
}

std::string 局部名(std::string_view 名) { return "%\"" + 转义名(名) + "\""; }
std::string 全局名(std::string_view 名) { return "@\"" + 转义名(名) + "\""; }

void 调试写(上下文& 境, std::string& 文, 函数引用<std::string()> 消息) {
  if (!境.配置.字节码打印调试信息) return;
  文 += ";";
  // A comment ends at either line break, and the rest of the line would be read as code.
  文 += 串查找替换(串查找替换(消息(), "\n", "「：换行：」"), "\r", "「：回车：」");
  文 += "\n";
}

std::string 字符串声明类型(std::string_view 文) { return fmt::format("[{} x i8]", 文.size() + 1); }

// The declared length counts the final NUL, so it must match the elements written: `ab` gives `[3
// x i8] [i8 97, i8 98, i8 0]`, and empty text gives `[1 x i8] [i8 0]`.
std::string 字符串声明(std::string_view 名, std::string_view 文) {
  std::string 声明 = fmt::format("{} = private constant {} [", 全局名(名), 字符串声明类型(文));
  for (char 字 : 文) fmt::format_to(std::back_inserter(声明), "i8 {}, ", static_cast<unsigned char>(字));
  声明 += "i8 0]\n";
  return 声明;
}

std::string 获取目标三元组代码(上下文& 境) {
  if (境.配置.不写目标三元组) return {};
  // The triple's own line end would become part of it inside the quotes.
  std::string 三元组 = 获取目标三元组字符串(境);
  while (!三元组.empty() && (三元组.back() == '\n' || 三元组.back() == '\r')) 三元组.pop_back();
  return "target triple = \"" + 转义名(三元组) + "\"\n";
}

std::string 默认编译模块的信息(上下文& 境) {
  return 获取目标三元组代码(境) +
         "\n@\"琪语_栈指针\" = external global i128* \n"
         "\n@\"琪语_当前分配指针\" = external global i128* \n"
         "\n@\"琪语_当前堆垃圾回收阈值\" = external global i128* \n\n" +
         (境.配置.生成网页汇编 ? "@\"琪语栈垃圾回收阈值\" = external global i128* \n\n"
                                 "@\"琪语_当前堆结束\" = external global i128* \n\n"
                               : "");
}

// The result may view the caller's own `名`, so it must not outlive that storage.
std::string_view 目标外部调用名称(上下文& 境, std::string_view 名) {
  if (!境.配置.生成网页汇编) return 名;
  if (名 == "琪语_登记垃圾回收根") return "琪语_网页汇编登记垃圾回收根";
  if (名 == "琪语_运行时报错并中止") return "琪语_网页汇编报错并中止";
  return 名;
}

void 标准输出打印行(std::string_view 文) {
  fmt::print(stdout, "{}\n", 文);
  std::fflush(stdout);
}

}  // namespace 低级虚拟机
}  // namespace 琪
