// The expression parser on a realistic file and on the nestings that would make an all-readings parser
// exponential or quadratic. Each family doubles its size along its range: the time should double too.

#include "编译器核心/编译步骤/语法分析/表达式解析.h"

#include <benchmark/benchmark.h>

#include <string>

#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译步骤/语法分析/词法分析.h"
#include "编译器核心/编译步骤/语法分析/语句切分.h"

namespace 琪 {
namespace {

// Statements of the kinds a library holds: declarations, lambdas, lets, conditions, matches, lists, string
// concatenation, calls and external calls.
std::string 生成文件(int 个数) {
  std::string 文;
  for (int 序 = 0; 序 < 个数; ++序) {
    std::string 名 = "「函" + std::to_string(序) + "」";
    switch (序 % 6) {
      case 0:
        文 += 名 + "乃化「整数」而化「列」于「整数」而「整数」也。\n";
        文 += 名 + "者会「甲」而会「乙」而若「大于」于「甲」于「乙」则「甲」否则「乙」也。\n";
        break;
      case 1:
        文 += 名 + "者遇「整数」者「甲」而虑「乙」者「加」于「甲」于「1」而「乘」于「乙」于「乙」也。\n";
        break;
      case 2:
        文 += 名 + "者会「列甲」而鉴「列甲」而有「罄」则「0」或有「缀」于「头」于「尾」则「加」于「头」于（";
        文 += 名 + "于「尾」）也。\n";
        break;
      case 3:
        文 += 名 + "者（「列」【「1」，「2」，「3」，「4」，「5」，「6」，「7」，「8」】）也。\n";
        break;
      case 4: 文 += 名 + "者会「甲」而（『前缀：』附「甲」附『。』）；「打印」于「甲」也。\n"; break;
      default:
        文 += 名 +
              "者递归虑「环」其化「整数」而「整数」者会「甲」而若「等于」于「甲」于「0」则「1」否则「环」于（"
              "「减」于「甲」于「1」）而「环」于「10」也。\n";
        文 += "「函" + std::to_string(序) +
              "甲」者会「甲」而《《C调用》》名『qy_print』【「甲」，「甲」】也。\n";
        break;
    }
  }
  return 文;
}

void 解析全部(上下文& 境, const 表达式列& 词元) {
  for (表达式段 句 : 切分顶层语句(词元)) benchmark::DoNotOptimize(进行解析(境, 境.名("甲。琪"), 句));
}

void 解析实际文件(benchmark::State& 态) {
  上下文 境;
  std::string 源码 = 生成文件(int(态.range(0)));
  表达式列 词元 = 词法解析顶层(境, 源码);
  try {
    解析全部(境, 词元);
  } catch (const 事故& 误) {
    return 态.SkipWithError(误.消息.c_str());
  }
  for (auto _ : 态) 解析全部(境, 词元);
  态.SetBytesProcessed(int64_t(态.iterations()) * int64_t(源码.size()));
}
BENCHMARK(解析实际文件)->RangeMultiplier(2)->Range(64, 512)->Unit(benchmark::kMillisecond);

void 解析一句(benchmark::State& 态, const std::string& 源码) {
  上下文 境;
  表达式列 词元 = 词法解析顶层(境, 源码);
  try {
    进行解析(境, 境.名(""), 词元);
  } catch (const 事故& 误) {
    return 态.SkipWithError(误.消息.substr(0, 2000).c_str());
  }
  for (auto _ : 态) benchmark::DoNotOptimize(进行解析(境, 境.名(""), 词元));
  态.SetComplexityN(态.range(0));
}

// 「子」者递归虑「甲1」其「整数」者递归虑「甲2」其… 「值」而「甲2」而「甲1」也
void 解析嵌套递归虑(benchmark::State& 态) {
  std::string 源码 = "「子」者";
  for (int64_t 层 = 0; 层 < 态.range(0); ++层) 源码 += "递归虑「甲" + std::to_string(层) + "」其「整数」者";
  源码 += "「值」";
  for (int64_t 层 = 态.range(0); 层-- > 0;) 源码 += "而「甲" + std::to_string(层) + "」";
  源码 += "也";
  解析一句(态, 源码);
}
BENCHMARK(解析嵌套递归虑)->RangeMultiplier(2)->Range(8, 64)->Complexity();

// Bracketed C calls nested in the arguments of one another.
void 解析嵌套外部调用(benchmark::State& 态) {
  std::string 源码;
  for (int64_t 层 = 0; 层 < 态.range(0); ++层) 源码 += "《《C调用》》名『f』【「甲」，";
  源码 += "「乙」";
  for (int64_t 层 = 0; 层 < 态.range(0); ++层) 源码 += "】";
  解析一句(态, 源码);
}
BENCHMARK(解析嵌套外部调用)->RangeMultiplier(2)->Range(8, 64)->Complexity();

void 解析顺序执行链(benchmark::State& 态) {
  std::string 源码 = "「甲0」";
  for (int64_t 序 = 1; 序 < 态.range(0); ++序) 源码 += "；「甲" + std::to_string(序) + "」";
  解析一句(态, 源码);
}
BENCHMARK(解析顺序执行链)
    ->Arg(1250)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

void 解析列字面量(benchmark::State& 态) {
  std::string 源码 = "（「列」【「0」";
  for (int64_t 序 = 1; 序 < 态.range(0); ++序) 源码 += "，「" + std::to_string(序) + "」";
  源码 += "】）";
  解析一句(态, 源码);
}
BENCHMARK(解析列字面量)
    ->Arg(1250)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace 琪
