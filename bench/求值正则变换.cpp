#include "编译器核心/编译步骤/求值正则变换/求值正则变换.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/总集.h"
#include "编译器核心/编译步骤/代码生成准备变换/代码生成准备变换.h"

namespace 琪 {
namespace {

// One function of `个数` calls in a row, each of the result before it and of the parameter, as a module's
// initialisation is: every call needs a continuation, each nested in the one before. The inner lets' names
// are the older ones, as after inlining, so that no binder's hint can be told apart from those below it.
表达式树组 长函数(上下文& 境, int64_t 个数) {
  名称 闭 = 境.名("闭"), n = 境.名("n"), 函 = 境.名("函");
  std::vector<名称> 结果们;
  结果们.reserve(size_t(个数));
  for (int64_t 序 = 0; 序 < 个数; ++序) 结果们.push_back(境.下个字符序数("结果"));
  std::reverse(结果们.begin(), 结果们.end());
  表达式 体 = 自由变量(结果们.back());
  for (int64_t 序 = 个数; 序-- > 0;) {
    表达式 前 = 序 == 0 ? 自由变量(n) : 自由变量(结果们[size_t(序 - 1)]);
    表达式列 参数们{式节点(节点::空值节点), 前, 自由变量(n)};
    表达式 调用 = 分组函数调用式(多参数形(3), 式节点({节点::函数引用节点, 函}), 参数们);
    体 = 式节点(节点::内联虑, {调用, 进行抽象(结果们[size_t(序)], 体)});
  }
  std::vector<名称> 参数{闭, n};
  return {{函, true, 式节点({节点::拉姆达抽象, 多参数形(2)}, {进行多抽象(参数, 体)})}};
}

void 正则变换与准备(benchmark::State& 状态) {
  上下文 境;
  境.配置.打印非常粗略调试信息 = false;
  名称 文件 = 境.名("甲。琪");
  表达式树组 组 = 长函数(境, 状态.range(0));
  for (auto _ : 状态) {
    benchmark::DoNotOptimize(代码生成准备变换顶层(境, 文件, 进行无类型求值正则变换顶层(境, 文件, 组)));
  }
  状态.SetItemsProcessed(int64_t(状态.iterations()) * 状态.range(0));
}
BENCHMARK(正则变换与准备)->Arg(1'000)->Arg(4'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace 琪
