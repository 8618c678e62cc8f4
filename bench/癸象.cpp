#include <benchmark/benchmark.h>

#include <string>

#include "基础/癸象写者.h"
#include "基础/癸象读者.h"

namespace 琪 {
namespace {

// About 4 MB shaped like a cache file: nested nodes with a kind, a name and source positions.
std::string 生成癸象(癸象写者& 写者) {
  写者.开数组();
  for (int 序 = 0; 写者.文本().size() < 4 << 20; ++序) {
    写者.开对象().键("类型").字符串("式节点").键("名").字符串("「函数" + std::to_string(序 % 997) + "」");
    写者.键("范围").开数组().整数(序).整数(序 % 80).整数(序 + 1).小数(0.5).关数组();
    写者.键("子").开数组().空().爻(序 % 2 == 0).字符串("行\n尾\"引号\"").关数组().关对象();
  }
  return std::string(写者.关数组().文本());
}

void 写癸象(benchmark::State& 状态) {
  for (auto _ : 状态) {
    癸象写者 写者;
    benchmark::DoNotOptimize(生成癸象(写者));
  }
  癸象写者 写者;
  状态.SetBytesProcessed(int64_t(状态.iterations()) * int64_t(生成癸象(写者).size()));
}
BENCHMARK(写癸象)->Unit(benchmark::kMillisecond);

// The shift-reduce reading that checks a whole text and words its errors.
void 规范癸象(benchmark::State& 状态) {
  癸象写者 写者;
  const std::string 文本 = 生成癸象(写者);
  for (auto _ : 状态) benchmark::DoNotOptimize(癸象规范文本(文本));
  状态.SetBytesProcessed(int64_t(状态.iterations()) * int64_t(文本.size()));
}
BENCHMARK(规范癸象)->Unit(benchmark::kMillisecond);

// The token reading with which the stages read caches of a known shape.
void 逐词读癸象(benchmark::State& 状态) {
  癸象写者 写者;
  const std::string 文本 = 生成癸象(写者);
  for (auto _ : 状态) {
    癸象读者 读者(文本);
    size_t 个数 = 0;
    while (!读者.已结束()) {
      if (读者.取字符串() || 读者.取整数() || 读者.取小数() || 读者.取爻()) {
        ++个数;
      } else if (!(读者.取("[") || 读者.取("]") || 读者.取("{") || 读者.取("}") || 读者.取(",") ||
                   读者.取(":") || 读者.取("null"))) {
        读者.拒绝("意外");
      }
    }
    benchmark::DoNotOptimize(个数);
  }
  状态.SetBytesProcessed(int64_t(状态.iterations()) * int64_t(文本.size()));
}
BENCHMARK(逐词读癸象)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace 琪
