#pragma once

#include "../系统/故障.h"
#include "原语.h"
#include "运行时.h"

namespace 琪::运行时 {

/// Reports a failure of the system layer, naming `路径` on the first line when it has one, and exits 1.
[[noreturn]] void 因故中止(系统::故障 错, const char* 路径);
/// The text of a string value up to its first zero byte, NUL-terminated.
inline const char* 路径之(琪语值 串) { return 琪语值转字符串(串); }

}  // namespace 琪::运行时
