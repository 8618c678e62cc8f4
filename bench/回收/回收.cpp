// The copying collector entered as compiled code enters it, with a heap of garbage above a live list: the
// time of one collection against the live data and against the size of the heap.

#include <benchmark/benchmark.h>

#include <cstring>

#include "运行时支持库/原生/运行时/原语.h"
#include "运行时支持库/原生/运行时/堆.h"
#include "运行时支持库/原生/运行时/运行时.h"

namespace 琪::运行时 {
namespace {

constexpr uint64_t 兆槽 = uint64_t{1} << 16;  // the slots of one MiB

// The live list, a chain of two-slot cells from a root.
琪语值 根格;

/// A fresh heap of `堆兆` MiB holding a list of `活兆` MiB of cells, and a small stack once per process.
void 布置(uint64_t 堆兆, uint64_t 活兆) {
  static bool 已启动 = false;
  if (!已启动) {
    初始化栈(兆槽);
    琪语_登记垃圾回收根(值(reinterpret_cast<uint64_t>(&根格), 元信息字(类型标记::静态指针)));
    已启动 = true;
  } else {
    解除映射(布局.堆开始, 16 * 布局.堆预留槽数);
  }
  初始化堆(堆兆 * 兆槽, 堆兆 * 兆槽);
  根格 = 空值;
  for (uint64_t 序 = 0; 序 < 活兆 * 兆槽 / 2; ++序) {
    const 琪语值 格 = 新元组(2);
    槽(格)[0] = 整数值(static_cast<int64_t>(序));
    槽(格)[1] = 根格;
    根格 = 格;
  }
}

void 一次回收(benchmark::State& 状态) {
  const auto 堆兆 = static_cast<uint64_t>(状态.range(0));
  const auto 活兆 = static_cast<uint64_t>(状态.range(1));
  布置(堆兆, 活兆);
  const 琪语值 底帧 = 值(reinterpret_cast<uint64_t>(布局.栈开始), 元信息字(类型标记::栈指针));
  for (auto _ : 状态) {
    // The mutator's part: garbage written up to the threshold, as a program would leave it.
    状态.PauseTiming();
    std::memset(琪语_当前分配指针, 0x5A, static_cast<size_t>(琪语_当前堆垃圾回收阈值 - 琪语_当前分配指针));
    琪语_当前分配指针 = 琪语_当前堆垃圾回收阈值;
    状态.ResumeTiming();
    琪语_函数调用前垃圾回收(底帧, 整数值(0));
  }
  状态.counters["活兆"] = static_cast<double>(活兆);
  状态.counters["堆兆"] = static_cast<double>(堆兆);
}
// The same live set under four heaps, then four live sets under one heap; none passes the 45 % at which
// the heap would grow.
BENCHMARK(一次回收)
    ->Args({32, 8})
    ->Args({64, 8})
    ->Args({128, 8})
    ->Args({256, 8})
    ->Args({128, 2})
    ->Args({128, 4})
    ->Args({128, 16})
    ->Args({128, 32})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace 琪::运行时

BENCHMARK_MAIN();
