#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The arithmetic of 琪语 integers and floats, for the stages that compute with constants.

namespace 琪 {

/// Wraps modulo 2^64, as every integer sum of 琪语 does.
constexpr int64_t 整数加(int64_t 甲, int64_t 乙) {
  return static_cast<int64_t>(static_cast<uint64_t>(甲) + static_cast<uint64_t>(乙));
}

constexpr int64_t 整数减(int64_t 甲, int64_t 乙) {
  return static_cast<int64_t>(static_cast<uint64_t>(甲) - static_cast<uint64_t>(乙));
}

/// The low 64 bits of the product.
constexpr int64_t 整数乘(int64_t 甲, int64_t 乙) {
  return static_cast<int64_t>(static_cast<uint64_t>(甲) * static_cast<uint64_t>(乙));
}

/// Truncates toward zero; a divisor of 0 gives 0, and the smallest integer divided by -1 gives itself.
constexpr int64_t 整数除以(int64_t 被除数, int64_t 除数) {
  if (除数 == 0) return 0;
  if (除数 == -1) return 整数减(0, 被除数);
  return 被除数 / 除数;
}

/// Truncates toward zero; NaN gives 0, and a value beyond the range the nearest limit.
inline int64_t 小数转整数(double 数) {
  constexpr double 上界 = 9223372036854775808.0;
  if (std::isnan(数)) return 0;
  if (数 >= 上界) return std::numeric_limits<int64_t>::max();
  if (数 < -上界) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(数);
}

}  // namespace 琪
