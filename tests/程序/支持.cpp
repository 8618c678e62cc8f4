/*
 * Lays out a package in the current directory, runs the driver on it as a shell command and finds
 * the linked program under .qybuild. The package must exist before a build, and a build must
 * precede the lookup.
 */
#include "tests/程序/支持.h"

#include <fmt/core.h>

#include <filesystem>
#include <stdexcept>

#include "tests/支持/测试包.h"
#include "tests/支持/环境.h"
#include "编译器核心/编译数据/文件管理/输出路径.h"

namespace 琪::测试 {

namespace fs = std::filesystem;

void 准备程序包() {
  写包描述();
  写入("基础。琪", 读取(源码路径("tests/程序/基础。琪")));
  准备运行时工作目录();
}

void 清空缓存() { fs::remove_all(".qybuild"); }

void 构建程序(std::string_view 入口, std::string_view 设置) {
  命令结果 果 = 运行命令(fmt::format("{} --仅执行编译不运行=阳 --打印非常粗略调试信息=阴 {} {}",
                                     加引号(构建路径("qy编译驱动")), 设置, 加引号(入口)));
  if (果.状态 != 0) throw std::runtime_error(fmt::format("build {} {}: {}{}", 设置, 入口, 果.输出, 果.错误));
}

std::string 程序路径(std::string_view 入口) {
  // Only the file name counts: 用/对列。琪 and 对列。琪 both give qy_对列_琪语编译器默认执行包.exe.
  const std::string 名 = fmt::format("qy_{}_琪语编译器默认执行包.exe",
                                     去除路径结尾琪语拓展名(fs::path(std::string(入口)).filename().string()));
  for (const auto& 项 : fs::recursive_directory_iterator(".qybuild")) {
    if (项.path().filename() == 名) return 项.path().string();
  }
  throw std::runtime_error("no program " + 名);
}

}  // namespace 琪::测试
