#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <string>

#include "tests/支持/环境.h"
#include "基础/文件.h"
#include "构建基础/包上下文.h"
#include "编译器核心/编译数据/上下文.h"

namespace 琪 {
namespace {

constexpr int 包数 = 100;

// A project of `包数` libraries, each depending on the two before it, with a few folders that hold no
// package.
void 写项目() {
  for (int 序 = 0; 序 < 包数; ++序) {
    std::string 依赖;
    for (int 前 = std::max(0, 序 - 2); 前 < 序; ++前)
      依赖 += fmt::format("{}『包{}』", 依赖.empty() ? "" : "，", 前);
    测试::写入(fmt::format("包{0}/包{0}。包。琪", 序),
               fmt::format("「名称」者『包{}』也。\n「所有者」者『某』也。\n「版本」者『0.1.0』也。\n"
                           "「简介」者『基准』也。\n「说明」者「典」【「汉语」者『说明.汉语.md』也，"
                           "「文言」者『说明.文言.md』也】也。\n「类型」者「典」【「种类」者「库」也】也。\n"
                           "「依赖」者「列」【{}】也。\n",
                           序, 依赖));
    测试::写入(fmt::format("包{}/说明.汉语.md", 序), "");
    测试::写入(fmt::format("包{}/说明.文言.md", 序), "");
    测试::写入(fmt::format("包{}/源/模块。琪", 序), "");
  }
}

// What a run does before it compiles: discovery, the graph of the last package, the store and activation.
void 准备包上下文(benchmark::State& 状态) {
  测试::临时目录 目录;
  写项目();
  const std::string 入口 = fmt::format("包{}/源/模块。琪", 包数 - 1);
  for (auto _ : 状态) {
    上下文 境;
    benchmark::DoNotOptimize(准备包上下文(境, 目录.路径(), "", 入口));
  }
  状态.SetItemsProcessed(int64_t(状态.iterations()) * 包数);
}
BENCHMARK(准备包上下文)->Unit(benchmark::kMillisecond);

void 包上下文往返(benchmark::State& 状态) {
  测试::临时目录 目录;
  写项目();
  上下文 境;
  const std::string 文本 = 编码包上下文(准备包上下文(境, 目录.路径(), "", "包0/源/模块。琪").图.索引);
  for (auto _ : 状态) benchmark::DoNotOptimize(编码包上下文(解码包上下文(文本)));
  状态.SetItemsProcessed(int64_t(状态.iterations()) * 包数);
}
BENCHMARK(包上下文往返)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace 琪
