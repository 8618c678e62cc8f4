/*
 * Builds time-stamped lines and writes them to standard error, flushing after each one.
 */
#include "编译器核心/编译数据/编译配置/编译期输出.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace 琪 {
namespace {

constexpr char 时间格式[] = "[%Y-%m-%d %H:%M:%S] ";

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
  // The text and its line break go out in one `fwrite` call, not as two writes that other output
  // could come between.
  std::string 行(文);
  行 += '\n';
  std::fwrite(行.data(), 1, 行.size(), stderr);
  std::fflush(stderr);
}

void 打印带时间行(std::string_view 文) { 标准错误打印行(时间前缀().append(文)); }

}  // namespace 琪
