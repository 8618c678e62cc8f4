#include <benchmark/benchmark.h>

#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/总集.h"

namespace 琪 {
namespace {

// A binder over a list literal of `长度` items, nested as the parser builds it, whose variable is the last
// item or, when `用变量` is false, nowhere.
表达式 长列绑定(上下文& 境, int64_t 长度, bool 用变量) {
  表达式 列 = 用变量 ? 绑定变量(1) : 式节点({节点::整数节点, 0});
  for (int64_t 序 = 0; 序 < 长度; ++序) {
    列 = 式节点(节点::元组构造节点, {式节点({节点::整数节点, 序}), 列});
  }
  return 绑定(境.名("甲"), 列);
}

void 打开长列(benchmark::State& 状态) {
  上下文 境;
  表达式 式 = 长列绑定(境, 状态.range(0), 状态.range(1) != 0);
  for (auto _ : 状态) benchmark::DoNotOptimize(解构抽象(境, 式));
  状态.SetItemsProcessed(int64_t(状态.iterations()) * 状态.range(0));
}
BENCHMARK(打开长列)->Args({100'000, 1})->Args({100'000, 0})->Unit(benchmark::kMicrosecond);

void 关闭再打开长列(benchmark::State& 状态) {
  上下文 境;
  表达式 体 = 解构抽象(境, 长列绑定(境, 状态.range(0), true)).体;
  for (auto _ : 状态)
    benchmark::DoNotOptimize(式替换(式节点({节点::整数节点, 1}), 进行抽象(境.名("甲"), 体)));
  状态.SetItemsProcessed(int64_t(状态.iterations()) * 状态.range(0));
}
BENCHMARK(关闭再打开长列)->Arg(100'000)->Unit(benchmark::kMicrosecond);

void 释放长列(benchmark::State& 状态) {
  上下文 境;
  for (auto _ : 状态) {
    状态.PauseTiming();
    表达式 式 = 长列绑定(境, 状态.range(0), true);
    状态.ResumeTiming();
    式 = 表达式();
  }
  状态.SetItemsProcessed(int64_t(状态.iterations()) * 状态.range(0));
}
BENCHMARK(释放长列)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace 琪
