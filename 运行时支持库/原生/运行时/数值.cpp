#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "原语.h"
#include "运行时.h"

using namespace 琪::运行时;

namespace {

/// The text of a format, measured first and then written into a heap string of exactly that length.
template <typename 数>
琪语值 格式化(const char* 格式, 数 值) {
  const int 长 = std::snprintf(nullptr, 0, 格式, 值);
  if (长 < 0) 报错并中止("复制 C 字符串时长度必须包含结尾零字节");
  琪语值 结果;
  char* const 去处 = 新字符串(static_cast<uint64_t>(长), 结果);
  if (std::snprintf(去处, 长 + 1, 格式, 值) != 长) 报错并中止("复制 C 字符串时长度必须包含结尾零字节");
  return 结果;
}

}  // namespace

琪语值 琪语_整数加(琪语值 甲, 琪语值 乙) { return 整数值(static_cast<int64_t>(载荷(甲) + 载荷(乙))); }

琪语值 琪语_整数乘(琪语值 甲, 琪语值 乙) { return 整数值(static_cast<int64_t>(载荷(甲) * 载荷(乙))); }

琪语值 琪语_整数除(琪语值 被除数, 琪语值 除数) {
  const int64_t 甲 = 整数之(被除数);
  const int64_t 乙 = 整数之(除数);
  // Both would trap on the machine.
  if (乙 == 0) return 整数值(0);
  if (乙 == -1) return 整数值(static_cast<int64_t>(0 - static_cast<uint64_t>(甲)));
  return 整数值(甲 / 乙);
}

琪语值 琪语_整数转字符串(琪语值 数) { return 格式化("%lld", static_cast<long long>(整数之(数))); }

琪语值 琪语_字符串转整数(琪语值 文) {
  return 整数值(static_cast<int64_t>(std::strtoll(琪语值转字符串(文), nullptr, 10)));
}

琪语值 琪语_小数加(琪语值 甲, 琪语值 乙) { return 小数值(小数之(甲) + 小数之(乙)); }

琪语值 琪语_小数减(琪语值 甲, 琪语值 乙) { return 小数值(小数之(甲) - 小数之(乙)); }

琪语值 琪语_小数乘(琪语值 甲, 琪语值 乙) { return 小数值(小数之(甲) * 小数之(乙)); }

琪语值 琪语_小数除(琪语值 甲, 琪语值 乙) { return 小数值(小数之(甲) / 小数之(乙)); }

琪语值 琪语_小数转字符串(琪语值 数) {
  // The C library writes the sign of a not-a-number, which 0.0 / 0.0 has set on x86.
  return std::isnan(小数之(数)) ? 新字符串("nan") : 格式化("%lf", 小数之(数));
}

琪语值 琪语_字符串转小数(琪语值 文) { return 小数值(std::strtod(琪语值转字符串(文), nullptr)); }

琪语值 琪语_整数转小数(琪语值 数) { return 小数值(static_cast<double>(整数之(数))); }

琪语值 琪语_小数转整数(琪语值 数) {
  const double 值 = 小数之(数);
  // The machine's conversion gives the least integer for all three.
  if (std::isnan(值)) return 整数值(0);
  if (值 >= 9223372036854775808.0) return 整数值(INT64_MAX);
  if (值 < -9223372036854775808.0) return 整数值(INT64_MIN);
  return 整数值(static_cast<int64_t>(值));
}

琪语值 琪语_获取随机整数(琪语值 上界) {
  const auto 抽 = static_cast<uint64_t>(std::rand());
  const int64_t 界 = 整数之(上界);
  return 整数值(static_cast<int64_t>(界 > 0 ? 抽 % static_cast<uint64_t>(界) : 抽));
}

琪语值 琪语_获取随机小数() { return 小数值(std::rand() / 2147483647.0); }
