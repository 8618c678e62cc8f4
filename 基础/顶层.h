#pragma once

#include "基础/函数引用.h"

namespace 琪 {

/// Runs the whole of a program on the large stack and gives its exit status: 0, or 1 after an uncaught
/// `事故` or a `致命错误`, which it reports on standard error as the runtime of 琪语 programs does.
int 运行顶层(函数引用<void()> 程序);

}  // namespace 琪
