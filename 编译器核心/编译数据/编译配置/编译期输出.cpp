#include "编译器核心/编译数据/编译配置/编译期输出.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "编译器核心/编译数据/抽象绑定树结构/通用值表示.h"

namespace 琪 {
namespace {

constexpr char 时间格式[] = "[%Y-%m-%d %H:%M:%S] ";

void 打印跟踪行(const std::string& 值, std::string_view 消息) {
  标准错误打印行("[琪语通用值打印] print_log: " + 值);
  打印带时间行(消息);
}

}  // namespace

bool 列有标识符(const 全局配置::文本列& 标识符们, std::string_view 标识符) {
  return std::find(标识符们.begin(), 标识符们.end(), 标识符) != 标识符们.end();
}

std::string 时间前缀() {
  std::time_t 此刻 = std::time(nullptr);
  std::tm 本地;
  char 时间[64];
  size_t 长 = std::strftime(时间, sizeof 时间, 时间格式, localtime_r(&此刻, &本地));
  return {时间, 长};
}

void 标准错误打印行(std::string_view 文) {
  std::string 行(文);
  行 += '\n';
  std::fwrite(行.data(), 1, 行.size(), stderr);
  std::fflush(stderr);
}

void 打印带时间行(std::string_view 文) { 标准错误打印行(时间前缀().append(文)); }

void 跟踪表示(const 上下文& 境, const 表达式& 式) {
  if (!调试已启用(境, "log_print_tree")) return;
  遍历(式, [](const 表达式& 子) {
    打印跟踪行(通用值表示(子), "表达式表示");
    if (子.是式节点()) 打印跟踪行(通用值表示(子.节点名()), "节点名表示");
    return true;
  });
}

void 跟踪表示(const 上下文& 境, const 节点名称& 名) {
  if (调试已启用(境, "log_print_tree")) 打印跟踪行(通用值表示(名), "节点名表示");
}

}  // namespace 琪
