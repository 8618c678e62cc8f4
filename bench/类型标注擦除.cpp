#include "编译器核心/编译步骤/类型标注擦除/类型标注擦除.h"

#include <benchmark/benchmark.h>

#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/总集.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"

namespace 琪 {
namespace {

// A file of `个数` definitions, each a function of n that matches a pair of n and a boolean against
// integers, booleans and a wildcard, and calls the definition before it.
文件定义列 定义们(上下文& 境, int64_t 个数) {
  名称 文件 = 境.名("甲。琪"), n = 境.名("n"), m = 境.名("m");
  auto 整 = [](int64_t 数) { return 式节点({节点::整数节点, 数}); };
  auto 新 = [&](名称 名) { return 式节点({节点::模式匹配新变量, 名}, {式节点(节点::待定节点)}); };
  auto 分支 = [](表达式 模式, 表达式 体) {
    return 式节点(节点::模式匹配分支, {std::move(模式), std::move(体)});
  };
  auto 对 = [](表达式 甲, 表达式 乙) { return 式节点(节点::元组构造节点, {std::move(甲), std::move(乙)}); };
  文件定义列 果;
  for (int64_t 序 = 0; 序 < 个数; ++序) {
    表达式 前 = 序 == 0 ? 整(0) : 文件定义引用式(文件, 果.back().名, 序 - 1);
    表达式 调前 = 添加函数调用参数(前, 显式, 自由变量(m));
    表达式 匹配 =
        式节点(节点::模式匹配, {对(自由变量(n), 内建(内建爻阳)), 分支(对(整(1), 内建(内建爻阳)), 整(序)),
                                分支(对(整(2), 新(境.名("b"))), 整(2)), 分支(对(新(m), 内建(内建爻阴)), 调前),
                                分支(新(境.名("w")), 整(3))});
    表达式 函数 = 式节点({节点::拉姆达抽象带类型, 显式}, {整数类型(), 进行抽象(n, 匹配)});
    果.push_back({境.下个字符序数("定义"), true, 函数});
  }
  return 果;
}

void 擦除定义(benchmark::State& 状态) {
  上下文 境;
  境.配置.打印非常粗略调试信息 = false;
  名称 文件 = 境.名("甲。琪");
  文件定义列 定义列 = 定义们(境, 状态.range(0));
  文件定义列 检查后;
  for (const 文件定义& 项 : 定义列)
    检查后.push_back({项.名, true, 构造检查后普通定义项(式节点(节点::待定节点), 项.式)});
  auto& 缓存 = 境.部件<树组缓存表>();
  缓存.设定输出路径([](std::string_view 源) { return std::string(源); });
  缓存.记下(文件, "检查后定义", std::move(检查后));
  for (auto _ : 状态) benchmark::DoNotOptimize(进行类型标注擦除顶层(境, 文件, 定义列));
  状态.SetItemsProcessed(int64_t(状态.iterations()) * 状态.range(0));
}
BENCHMARK(擦除定义)->Arg(1'000)->Arg(4'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace 琪
