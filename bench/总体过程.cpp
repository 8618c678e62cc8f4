#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <string>

#include "tests/支持/环境.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译步骤/总体过程/编译过程.h"

namespace 琪 {
namespace {

constexpr int 文件数 = 50, 定义数 = 40;

// A program of 50 files, each opening the two before it and defining 40 integers from their last ones.
void 写程序() {
  for (int 文 = 0; 文 < 文件数; ++文) {
    std::string 源 = "「整数」即《《内建类型：整数》》也。\n";
    for (int 前 = std::max(0, 文 - 2); 前 < 文; ++前) 源 += "观「模" + std::to_string(前) + "」之书。\n";
    for (int 定 = 0; 定 < 定义数; ++定) {
      const std::string 名 = "「值" + std::to_string(文) + "_" + std::to_string(定) + "」";
      源 += fmt::format("{0}乃「整数」也。\n{0}者「{1}」也。\n", 名, 定);
    }
    测试::写入("模" + std::to_string(文) + "。琪", 源);
  }
}

void 编译(std::string_view 入口) {
  上下文 境;
  境.配置.仅执行类型检查 = true;
  境.配置.打印非常粗略调试信息 = false;
  所有依赖分析(境, 入口);
  const std::vector<std::string> 顺序 = 境.配置.文件编译顺序;
  for (const std::string& 文件 : 顺序) 进行编译(境, 文件);
}

void 冷编译程序(benchmark::State& 状态) {
  测试::临时目录 目录;
  写程序();
  for (auto _ : 状态) {
    状态.PauseTiming();
    std::filesystem::remove_all(".qybuild");
    状态.ResumeTiming();
    编译("模49。琪");
  }
  状态.SetItemsProcessed(int64_t(状态.iterations()) * 文件数);
}
BENCHMARK(冷编译程序)->Unit(benchmark::kMillisecond);

// Every cache fresh: a run only tests times and reads the dependency lists.
void 热编译程序(benchmark::State& 状态) {
  测试::临时目录 目录;
  写程序();
  // The sources may bear the time of the first run's caches, which the second run then redoes.
  编译("模49。琪");
  编译("模49。琪");
  for (auto _ : 状态) 编译("模49。琪");
  状态.SetItemsProcessed(int64_t(状态.iterations()) * 文件数);
}
BENCHMARK(热编译程序)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace 琪
