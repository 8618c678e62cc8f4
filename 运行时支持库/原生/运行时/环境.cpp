#include <cstdlib>
#include <cstring>
#include <ctime>

#include "../系统/时间.h"
#include "原语.h"
#include "运行时.h"

using namespace 琪::运行时;

namespace {

/// The text of the argument memory as a static string, not copied.
琪语值 静态串(const char* 文) {
  const size_t 长 = std::strlen(文);
  if (长 > 最长字节串) 报错并中止("字节串长度超过运行时上限");
  return 值(reinterpret_cast<uint64_t>(文), 元信息字(类型标记::字符串, static_cast<uint32_t>(长 + 1)));
}

}  // namespace

琪语值 琪语_获取环境变量(琪语值 名称) {
  const char* 值文 = std::getenv(琪语值转字符串(名称));
  const std::string_view 内容 = 值文 != nullptr ? 值文 : "";
  确保空间(32 + 字符串块大小(内容.size()));
  return 对子(爻值(值文 != nullptr), 新字符串(内容));
}

琪语值 琪语_获取命令行程序名() { return 静态串(全局参数数量 > 0 ? 全局参数值[0] : ""); }

琪语值 琪语_获取命令行参数() {
  const size_t 数量 = 全局参数数量 > 1 ? static_cast<size_t>(全局参数数量 - 1) : 0;
  琪语值* 元素;
  const 琪语值 结果 = 新数组形式(数量, 元素);
  for (size_t 序 = 0; 序 < 数量; ++序) 元素[序] = 静态串(全局参数值[序 + 1]);
  return 结果;
}

琪语值 琪语_运行于Windows() { return 爻值(false); }

琪语值 琪语_运行于MacOS() {
#ifdef __APPLE__
  return 爻值(true);
#else
  return 爻值(false);
#endif
}

琪语值 琪语_运行于Linux() {
#ifdef __linux__
  return 爻值(true);
#else
  return 爻值(false);
#endif
}

琪语值 琪语_获取当前纳秒时间() { return 小数值(static_cast<double>(琪::系统::单调纳秒())); }

琪语值 琪语_格式化当前本地日期时间(琪语值 格式) {
  琪::系统::缓冲 结果;
  琪::系统::格式化本地时间(琪语值转字符串(格式), 结果);
  return 新字符串(结果.视图());
}

琪语值 琪语_获取当前本地日期时间字符串() {
  const time_t 此刻 = std::time(nullptr);
  char 文[64];
  if (ctime_r(&此刻, 文) == nullptr) 文[0] = '\0';
  return 新字符串(文);
}

琪语值 琪语_退出进程(琪语值 状态) {
  const int 码 = static_cast<int>(整数之(状态));
  // The system keeps the low eight bits: a status that it reports as success is checked as one.
  std::exit((码 & 0xFF) == 0 ? 标准输出结束状态() : 码);
}
