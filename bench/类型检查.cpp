#include "编译器核心/编译步骤/类型检查/类型检查.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <string>

#include "基础/文件.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"
#include "编译器核心/编译数据/语言服务信息/语言服务信息.h"
#include "编译器核心/编译步骤/名称解析/名称解析.h"
#include "编译器核心/编译步骤/语法分析/编译单元解析.h"

namespace 琪 {
namespace {

const char* const 序言 =
    "「类型」即《《内建类型：元类型》》也。\n"
    "「整数」即《《内建类型：整数》》也。\n"
    "「列」立化「类型」而「类型」也。\n"
    "「空」立承「甲」而「列」于「甲」也。\n"
    "「缀」立承「甲」而化「甲」而化「列」于「甲」而「列」于「甲」也。\n"
    "「恒」乃承「甲」而化「甲」而「甲」也。\n"
    "「恒」者会「x」而「x」也。\n";

// Functions that each apply a polymorphic function, match a list, bind a let and call the one before.
std::string 生成定义(int64_t 个数) {
  std::string 源 = 序言;
  for (int64_t 序 = 0; 序 < 个数; ++序) {
    const int64_t 号 = 序, 前号 = 序 == 0 ? 0 : 序 - 1;
    源 += fmt::format("「函数{0}」乃化「列」于「整数」而「整数」也。\n", 号);
    源 += fmt::format(
        "「函数{0}」者会「表」而鉴「表」而有「缀」于「头」于「尾」则（虑「甲」者「恒」于「头」而「函数{1}"
        "」于「尾」）"
        "或有「空」则「{0}」也。\n",
        号, 前号);
  }
  return 源;
}

// One definition whose value is a list literal of `个数` items, nested as deep.
std::string 生成列(int64_t 个数) {
  std::string 源 = 序言;
  源 += "「表」乃「列」于「整数」也。\n「表」者";
  for (int64_t 序 = 0; 序 < 个数; ++序) 源 += "「缀」于「" + std::to_string(序) + "」于（\n";
  源 += "「空」";
  for (int64_t 序 = 0; 序 < 个数; ++序) 源 += "）";
  return 源 + "也。\n";
}

// A let chain of `个数` bindings, each using the one before.
std::string 生成虑链(int64_t 个数) {
  std::string 源 = 序言;
  源 += "「链」乃「整数」也。\n「链」者虑「甲0」者「0」而";
  for (int64_t 序 = 1; 序 < 个数; ++序) {
    源 += "虑「甲" + std::to_string(序) + "」者「恒」于「甲" + std::to_string(序 - 1) + "」而";
  }
  return 源 + "「甲" + std::to_string(个数 - 1) + "」也。\n";
}

void 检查生成源码(benchmark::State& 状态, std::string (*生成)(int64_t), int64_t 计数) {
  const std::string 路径 = std::filesystem::temp_directory_path() / "类型检查基准。琪";
  写文件(路径, 生成(状态.range(0)));
  上下文 境;
  境.部件<树组缓存表>().设定输出路径([](std::string_view 源) { return std::string(源); });
  const 名称 文件 = 境.名(路径);
  准备语言服务信息(境, 文件);
  const 文件定义列 定义列 = 进行文件名称解析顶层(境, 文件, 抽象语法解析源文件及语义标记(境, 文件).定义列);
  for (auto _ : 状态) benchmark::DoNotOptimize(进行文件结构检查顶层(境, 文件, 定义列));
  状态.SetItemsProcessed(int64_t(状态.iterations()) * 计数);
  std::filesystem::remove(路径);
}

// Items are definitions: the rate should not fall as the file grows.
void 检查定义(benchmark::State& 状态) { 检查生成源码(状态, 生成定义, 状态.range(0)); }
BENCHMARK(检查定义)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// Items are list elements.
void 检查列字面量(benchmark::State& 状态) { 检查生成源码(状态, 生成列, 状态.range(0)); }
BENCHMARK(检查列字面量)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// Items are bindings.
void 检查虑链(benchmark::State& 状态) { 检查生成源码(状态, 生成虑链, 状态.range(0)); }
BENCHMARK(检查虑链)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace 琪
