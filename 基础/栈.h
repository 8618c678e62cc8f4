#pragma once

#include <cstdint>

#include "基础/函数引用.h"

namespace 琪 {

/// Runs `任务` on a large, lazily mapped stack. Whatever it throws is thrown again here.
void 在大栈上运行(函数引用<void()> 任务);

/// The address below which the running stack counts as full; 0 outside `在大栈上运行`.
inline constinit thread_local std::uintptr_t 栈警戒线 = 0;

[[noreturn]] void 栈已用尽();

/// Ends the run with a clear message when the stack is nearly full. Every unbounded recursion calls it.
inline void 检查栈深() {
  if (reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) < 栈警戒线) [[unlikely]]
    栈已用尽();
}

}  // namespace 琪
