// The pages of a large site: every module page carries the whole sidebar, so the cost of a site grows with
// the square of its module count, and the rest must stay small beside it.

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "工具/文档网站生成器/网页.h"

namespace 琪 {
namespace {

std::vector<文档模块> 模块们(int64_t 模块数, int64_t 名称数) {
  std::vector<文档模块> 果;
  for (int64_t 甲 = 0; 甲 < 模块数; ++甲) {
    文档模块 模块{fmt::format("库/模块{}。琪", 甲), fmt::format("/项目/库/模块{}。琪", 甲), {}};
    for (int64_t 乙 = 0; 乙 < 名称数; ++乙) {
      模块.名称们.push_back({fmt::format("名称{}", 乙), "承「甲」而化（「列」于「甲」）而「甲」",
                             "取列之首 <若空则抛出异常> & 返回。\n\n另起一段。"});
    }
    果.push_back(std::move(模块));
  }
  return 果;
}

void 全部页面(benchmark::State& 状态) {
  const std::vector<文档模块> 所有模块 = 模块们(状态.range(0), 40);
  int64_t 字节 = 0;
  for (auto _ : 状态) {
    网页编制器 编制器("工具组 / 标准库 @ 0.1.0", "包说明.html", 所有模块);
    std::string 首页 = 编制器.索引网页();
    字节 += int64_t(首页.size());
    for (size_t 序 = 1; 序 <= 所有模块.size(); ++序) 字节 += int64_t(编制器.模块网页(int64_t(序)).size());
  }
  状态.SetBytesProcessed(字节);
}
BENCHMARK(全部页面)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace 琪
