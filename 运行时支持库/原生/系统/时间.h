#pragma once

#include <cstdint>
#include <ctime>

#include "缓冲.h"

namespace 琪::系统 {

inline constexpr int64_t 每秒纳秒 = 1'000'000'000;

constexpr int64_t 化为纳秒(const timespec& 时刻) { return 时刻.tv_sec * 每秒纳秒 + 时刻.tv_nsec; }

/// A reading of the monotonic clock, whose origin is arbitrary.
int64_t 单调纳秒();

/// Appends the local date and time, expanded by strftime, to `结果`.
void 格式化本地时间(const char* 格式, 缓冲& 结果);

}  // namespace 琪::系统
