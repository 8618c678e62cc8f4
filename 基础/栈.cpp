#include "基础/栈.h"

#include <sys/mman.h>
#include <ucontext.h>

#include <exception>
#include <utility>

#include "基础/错误.h"

// Present only under AddressSanitizer, which must be told when the stack changes.
extern "C" {
// NOLINTBEGIN(bugprone-reserved-identifier)
[[gnu::weak]] void __sanitizer_start_switch_fiber(void**, const void*, size_t);
[[gnu::weak]] void __sanitizer_finish_switch_fiber(void*, const void**, size_t*);
// NOLINTEND(bugprone-reserved-identifier)
}

namespace 琪 {
namespace {

constexpr size_t 栈大小 = size_t{1} << 30;
// Room for the calls between two checks, and for unwinding.
constexpr size_t 余量 = size_t{1} << 20;

struct 切换 {
  函数引用<void()> 任务;
  std::exception_ptr 异常;
  const void* 原栈 = nullptr;
  size_t 原栈大小 = 0;
};

// makecontext passes only ints, so the pointer comes in halves.
void 大栈入口(unsigned 高位, unsigned 低位) {
  auto& 态 = *reinterpret_cast<切换*>(std::uintptr_t{高位} << 32 | 低位);
  if (__sanitizer_finish_switch_fiber) __sanitizer_finish_switch_fiber(nullptr, &态.原栈, &态.原栈大小);
  try {
    态.任务();
  } catch (...) {
    态.异常 = std::current_exception();
  }
  if (__sanitizer_start_switch_fiber) __sanitizer_start_switch_fiber(nullptr, 态.原栈, 态.原栈大小);
}

void 切换并运行(void* 栈, 切换& 态) {
  ucontext_t 原处, 新处;
  getcontext(&新处);
  新处.uc_stack = {.ss_sp = 栈, .ss_size = 栈大小};
  新处.uc_link = &原处;
  auto 址 = reinterpret_cast<std::uintptr_t>(&态);
  makecontext(&新处, reinterpret_cast<void (*)()>(大栈入口), 2, unsigned(址 >> 32), unsigned(址));

  void* 暂存 = nullptr;
  if (__sanitizer_start_switch_fiber) __sanitizer_start_switch_fiber(&暂存, 栈, 栈大小);
  // What swapcontext does, without swapcontext: AddressSanitizer's wrapper of it warns on standard error,
  // which is the programs' own output, although the switches above tell it all that it needs.
  volatile bool 已回 = false;
  getcontext(&原处);
  if (!已回) {
    已回 = true;
    setcontext(&新处);
  }
  if (__sanitizer_finish_switch_fiber) __sanitizer_finish_switch_fiber(暂存, nullptr, nullptr);
}

}  // namespace

void 在大栈上运行(函数引用<void()> 任务) {
  void* 栈 =
      mmap(nullptr, 栈大小, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (栈 == MAP_FAILED) 发生致命错误("无法分配编译器的栈");

  切换 态{任务};
  auto 原警戒线 = std::exchange(栈警戒线, reinterpret_cast<std::uintptr_t>(栈) + 余量);
  切换并运行(栈, 态);
  栈警戒线 = 原警戒线;
  munmap(栈, 栈大小);
  if (态.异常) std::rethrow_exception(态.异常);
}

void 栈已用尽() { 发生致命错误("源码嵌套过深，编译器的栈已用尽"); }

}  // namespace 琪
