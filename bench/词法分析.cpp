#include "编译器核心/编译步骤/语法分析/词法分析.h"

#include <benchmark/benchmark.h>

#include <string>

#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译步骤/语法分析/注释归属.h"
#include "编译器核心/编译步骤/语法分析/语句切分.h"

namespace 琪 {
namespace {

// About 4 MB of definitions in the usual proportions of names, keywords, strings, comments and blanks.
std::string 生成源码() {
  std::string 源;
  for (int 序 = 0; 源.size() < 4 << 20; ++序) {
    const std::string 号 = std::to_string(序 % 997);
    源 += "「：第" + 号 + "个定义，说明它做什么。\n  第二行说明：」\n";
    源 += "「函数" + 号 + "」乃「整数」→「字符串」也。\n";
    源.append("「函数").append(号).append("」者\t虑「甲」者若「甲」等于「").append(号);
    源 += "」则『相等「：换行：」』否则『不等』也。";
    源 += "「：尾注：」\n\n";
  }
  return 源;
}

void 词法解析(benchmark::State& 状态) {
  const std::string 源 = 生成源码();
  上下文 境;
  for (auto _ : 状态) benchmark::DoNotOptimize(词法解析顶层(境, 源));
  状态.SetBytesProcessed(int64_t(状态.iterations()) * int64_t(源.size()));
}
BENCHMARK(词法解析)->Unit(benchmark::kMillisecond);

// What every parse does to the tokens before the expression parser sees them.
void 切分语句并归属注释(benchmark::State& 状态) {
  const std::string 源 = 生成源码();
  上下文 境;
  const 表达式列 词元 = 词法解析顶层(境, 源);
  for (auto _ : 状态) {
    for (表达式段 语句 : 切分顶层语句(词元)) benchmark::DoNotOptimize(分离语句注释(境, 语句));
  }
  状态.SetBytesProcessed(int64_t(状态.iterations()) * int64_t(源.size()));
}
BENCHMARK(切分语句并归属注释)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace 琪
