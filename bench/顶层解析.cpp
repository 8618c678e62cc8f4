/*
 * Times the parsing of one generated module from its tokens; lexing happens once, before the timed
 * loop.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译步骤/语法分析/编译单元解析.h"
#include "编译器核心/编译步骤/语法分析/词法分析.h"

namespace 琪 {
namespace {

// A module of 1000 declared functions with their comments and a few imports.
std::string 生成模块() {
  std::string 源 =
      "寻「标准库」之「数据结构」之「多态列」之书。\n观「标准库」之「数据结构」之「多态列」之书。\n";
  for (int 序 = 0; 序 < 1000; ++序) {
    const std::string 号 = std::to_string(序);
    源.append("「：第").append(号).append("个函数，说明它做什么。：」\n");
    源.append("「函数").append(号).append("」乃 化「整数」而「字符串」也。\n");
    源.append("「函数").append(号).append("」者 会「甲」而「显示」于「加」于「甲」于「").append(号);
    源.append("」也。「：尾注：」\n");
  }
  return 源;
}

void 编译单元解析(benchmark::State& 状态) {
  上下文 境;
  const 表达式列 词元 = 词法解析顶层(境, 生成模块());
  名称 路径 = 境.名("模块。琪");
  for (auto _ : 状态) benchmark::DoNotOptimize(抽象语法解析编译单元(境, 路径, 词元));
  // Items are statements: 2 imports plus a declaration and a definition for each of 1000
  // functions, so this count must change with the generator.
  状态.SetItemsProcessed(int64_t(状态.iterations()) * 2002);
}
BENCHMARK(编译单元解析)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace 琪
