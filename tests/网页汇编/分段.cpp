// A function of many blocks is written as several pieces, and every way back into it (a return, an escape
// through a captured continuation, a caught exception, a collection during a call) must reach the piece that
// holds the block it resumes, natively and as WebAssembly, optimised and not.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/支持/测试包.h"
#include "tests/支持/环境.h"
#include "tests/网页汇编/支持.h"
#include "编译器核心/编译数据/文件管理/输出路径.h"

namespace 琪::测试 {
namespace {

constexpr std::string_view 前言 =
    "「字符串」即《《内建类型：字符串》》也。\n「整数」即《《内建类型：整数》》也。\n"
    "「有」即《《内建类型：有》》也。\n「爻」即《《内建类型：爻》》也。\n「类型」即《《内建类型：元类型》》也"
    "。\n"
    "「打印行」乃化「字符串」而「有」也。\n「打印行」者会「x」而《《C调用》》名『琪语_打印行』传「x」也。\n"
    "「数文」乃化「整数」而「字符串」也。\n「数文」者会「x」而《《C调用》》名『琪语_"
    "整数转字符串』传「x」也。\n"
    "「加」乃化「整数」而化「整数」而「整数」也。\n"
    "「加」者会「a」而会「b」而《《C调用》》名『琪语_整数加』【「a」，「b」】也。\n"
    "「大于」乃化「整数」而化「整数」而「爻」也。\n"
    "「大于」者会「a」而会「b」而《《内建函数：整数：大于》》于「a」于「b」也。\n"
    "「减」乃化「整数」而化「整数」而「整数」也。\n"
    "「减」者会「a」而会「b」而《《内建函数：整数：减》》于「a」于「b」也。\n"
    // Each helper calls itself on a branch that is never taken, so that it stays a call.
    "「同」乃化「整数」而「整数」也。\n"
    "「同」者会「x」而若「大于」于「x」于「100000」则「同」于（「减」于「x」于「1」）否则「x」也。\n"
    "「用」乃化（化「整数」而「整数」）而化「整数」而「整数」也。\n"
    "「用」者会「f」而会「n」而若「大于」于「n」于「100000」则「用」于「f」于（「减」于「n」于「1」）否则「f"
    "」于"
    "「n」也。\n"
    "「抛」乃化「整数」而「字符串」也。\n"
    "「抛」者会「n」而若「大于」于「n」于「100000」则「抛」于（「减」于「n」于「1」）否则"
    "《《内建函数：抛出异常字符串》》于（「数文」于「n」）也。\n"
    // The first multiple of 7 above m, found deep in a recursion that the continuation leaves at once.
    "「寻」乃化（化「整数」而「整数」）而化「整数」而化「整数」而「整数」也。\n"
    "「寻」者会「k」而会「m」而会「x」而若「大于」于「x」于「m」则「k」于「x」否则「加」于「1」于（「寻」于「"
    "k」"
    "于「m」于（「加」于「x」于「7」））也。\n"
    "「首大」乃化「整数」而「整数」也。\n"
    "「首大」者会「m」而《《内建函数：以当前续延调用》》于（会「k」而「寻」于「k」于「m」于「0」）也。\n"
    "「数链」立「类型」也。\n「空链」立「数链」也。\n「接」立化「整数」而化「数链」而「数链」也。\n"
    "「建链」乃化「整数」而化「数链」而「数链」也。\n"
    "「建链」者会「n」而会「acc」而若「大于」于「n」于「0」则「建链」于（「减」于「n」于「1」）于（「接」于「"
    "n」于"
    "「acc」）否则「acc」也。\n"
    "「链和」乃化「数链」而化「整数」而「整数」也。\n"
    "「链和」者会「l」而会「s」而鉴「l」而有「空链」则「s」或有「接」于「x」于「r」则「链和」于「r」于（「加"
    "」于"
    "「s」于「x」）也。\n";

struct 程序 {
  std::string 源码, 期望;
};

// Statements of six kinds in turn, enough of them that the module's function is split into several pieces
// and each kind lies in early and late ones. The last kind holds a list in its frame across calls that
// collect in a heap of 1 MiB.
程序 分段程序() {
  程序 果{std::string(前言), ""};
  for (int 序 = 0; 序 < 240; ++序) {
    std::string 句;
    switch (序 % 6) {
      case 0:
        句 = fmt::format("「打印行」于（「数文」于（「同」于「{}」））", 序);
        果.期望 += fmt::format("{}\n", 序);
        break;
      case 1:
        句 = fmt::format(
            "虑「c」者「同」于「{}"
            "」而「打印行」于（「数文」于（「用」于（会「x」而「加」于「x」于「c」）于「1」））",
            序);
        果.期望 += fmt::format("{}\n", 序 + 1);
        break;
      case 2:
        句 = fmt::format(
            "「打印行」于（《《内建函数：尝试运行字符串》》于（（会「u」而「抛」于（「同」于「{}"
            "」））与（会「e」而"
            "『接住』附「e」）））",
            序);
        果.期望 += fmt::format("接住{}\n", 序);
        break;
      case 3:
        句 = fmt::format(
            "「打印行」于（《《内建函数：尝试运行字符串》》于（（会「u」而「数文」于（「同」于「{}"
            "」））与（会「e」而"
            "『不该』）））",
            序);
        果.期望 += fmt::format("{}\n", 序);
        break;
      case 4:
        句 = fmt::format("「打印行」于（「数文」于（「首大」于（「同」于「{}」）））", 序);
        果.期望 += fmt::format("{}\n", (序 / 7 + 1) * 7);
        break;
      default:
        句 = fmt::format(
            "虑「l」者「建链」于「1000」于「空链」而「打印行」于（「数文」于（「加」于（「链和」于「l」于「0"
            "」）于（"
            "「链和」于（「建链」于「1000」于「空链」）于（「同」于「{}」））））",
            序);
        果.期望 += fmt::format("{}\n", 2 * 500500 + 序);
        break;
    }
    果.源码 += fmt::format("「印{0}」乃「有」也。\n「印{0}」者{1}也。\n", 序, 句);
  }
  return 果;
}

struct 函数规模 {
  size_t 函数数 = 0, 分段数 = 0, 最多块数 = 0;
};

// Counts the functions of an IR file, the pieces among them, and the most blocks that one function holds.
函数规模 量函数(const std::string& 文) {
  函数规模 规模;
  size_t 块数 = 0;
  for (size_t 起 = 0; 起 < 文.size();) {
    size_t 止 = std::min(文.find('\n', 起), 文.size());
    std::string_view 行(文.data() + 起, 止 - 起);
    if (行.starts_with("define ")) {
      ++规模.函数数;
      if (行.find("_分段") != std::string_view::npos) ++规模.分段数;
      块数 = 0;
    } else if (行.ends_with("_进入标签\":")) {
      规模.最多块数 = std::max(规模.最多块数, ++块数);
    }
    起 = 止 + 1;
  }
  return 规模;
}

// What LLVM meets of a file: the instructions of its largest function and of its largest basic block, and the
// most loads and stores that come one after another with no call or label between them.
struct 直线规模 {
  size_t 最大函数 = 0, 最长块 = 0, 最长访存段 = 0;
};

直线规模 量直线(const std::string& 文) {
  直线规模 规模;
  size_t 函数 = 0, 块 = 0, 访存 = 0;
  for (size_t 起 = 0; 起 < 文.size();) {
    size_t 止 = std::min(文.find('\n', 起), 文.size());
    std::string_view 行(文.data() + 起, 止 - 起);
    起 = 止 + 1;
    if (行.empty() || 行.starts_with(";")) continue;
    if (行.starts_with("define ")) {
      函数 = 块 = 访存 = 0;
    } else if (行.ends_with(":")) {
      块 = 访存 = 0;
    } else if (行.find(" call ") != std::string_view::npos || 行.starts_with("call ")) {
      访存 = 0;
    } else if (行.find("= load ") != std::string_view::npos || 行.starts_with("store ")) {
      规模.最长访存段 = std::max(规模.最长访存段, ++访存);
    }
    规模.最大函数 = std::max(规模.最大函数, ++函数);
    规模.最长块 = std::max(规模.最长块, ++块);
  }
  return 规模;
}

// The functions of an IR file that call the function that long blocks are cut by, each by the end of its
// name after the last "_".
std::vector<std::string> 切分之函数(const std::string& 文) {
  std::vector<std::string> 名们;
  std::string 当前;
  for (size_t 起 = 0; 起 < 文.size();) {
    size_t 止 = std::min(文.find('\n', 起), 文.size());
    std::string_view 行(文.data() + 起, 止 - 起);
    起 = 止 + 1;
    if (行.starts_with("define ")) {
      const size_t 名起 = 行.find('@') + 2, 名止 = 行.find('"', 名起);
      const std::string_view 名 = 行.substr(名起, 名止 - 名起);
      当前 = std::string(名.substr(名.rfind('_') + 1));
    } else if (行.find("_长块切分\" to i128") != std::string_view::npos &&
               (名们.empty() || 名们.back() != 当前)) {
      名们.push_back(当前);
    }
  }
  return 名们;
}

struct 构建 {
  std::string 文件;
  bool 网页汇编, 不优化;
};
const 构建 各构建[] = {{"原生。琪", false, false},
                       {"原生不优化。琪", false, true},
                       {"网页。琪", true, false},
                       {"网页不优化。琪", true, true}};

struct 构建结果 {
  函数规模 规模;
  直线规模 直线, 优化后直线;  ///< Of the IR that the build writes, and natively of what `opt` makes of it.
  std::string 输出;
};

// Builds the program as `建` says and runs it in a heap of 1 MiB, so that its calls collect.
构建结果 构建并运行(const 构建& 建, const std::string& 源码) {
  写入(建.文件, 源码);
  上下文 境;
  境.配置.生成网页汇编 = 建.网页汇编;
  境.配置.不进行优化 = 建.不优化;
  if (建.网页汇编) 境.配置.网页汇编工具链目录 = 测试工具链();
  构建程序(境, 建.文件);
  const std::string 基 = 获取输出文件路径(境, 建.文件);
  const std::string 中间代码 = 读取(基 + ".ll");
  构建结果 果{量函数(中间代码), 量直线(中间代码), {}, ""};
  if (!建.网页汇编) 果.优化后直线 = 量直线(运行程序("llvm-dis", {"-o", "-", 基 + ".opt.bc"}));
  const std::vector<std::string> 小堆{"QY_GC_INITIAL_HEAP_SIZE_MB=1"};
  果.输出 = 建.网页汇编 ? 运行网页汇编(程序输出(境, 建.文件, ".wasm"), {}, 小堆)
                        : 运行程序(程序输出(境, 建.文件, ".exe"), {}, 小堆);
  return 果;
}

TEST(SplitFunctions, EveryWayBackIntoASplitFunctionReachesThePieceOfItsBlock) {
  临时目录 目录;
  准备构建目录();
  const bool 有工具链 = !测试工具链().empty();
  const 程序 例 = 分段程序();
  for (const 构建& 建 : 各构建) {
    if (建.网页汇编 && !有工具链) continue;
    SCOPED_TRACE(建.文件);
    const 构建结果 果 = 构建并运行(建, 例.源码);
    // No function holds more than the blocks of one piece and its entry, as the dispatch over every label of
    // the function, or a block for each label of another piece, would make the first piece do.
    EXPECT_GE(果.规模.分段数, 3u);
    EXPECT_LE(果.规模.最多块数, 257u);
    EXPECT_EQ(果.输出, 例.期望);
  }
}

// A call enters a function at its top block, through the first piece. Here the top block jumps through a
// chain of 300 join points, more blocks than a piece holds, which must stay with it in the first piece.
TEST(SplitFunctions, AFunctionWhoseTopBlockJoinsMoreBlocksThanAPieceIsEnteredAtIt) {
  临时目录 目录;
  准备构建目录();
  const bool 有工具链 = !测试工具链().empty();
  std::string 虑们, 和 = "「v0」";
  for (int 序 = 0; 序 < 300; ++序) {
    虑们 += fmt::format("虑「v{0}」者若《《内建函数：整数：大于》》于「x」于「{0}」则「{0}」否则「x」而", 序);
    if (序 > 0) 和 = fmt::format("「加」于（{}）于「v{}」", 和, 序);
  }
  const std::string 源码 = fmt::format(
      "{}「长」乃化「整数」而「整数」也。\n「长」者会「x」而{}{}也。\n"
      "「印」乃「有」也。\n「印」者「打印行」于（「数文」于（「长」于「150」））也。\n",
      前言, 虑们, 和);
  for (const 构建& 建 : 各构建) {
    if (建.网页汇编 && !有工具链) continue;
    SCOPED_TRACE(建.文件);
    const 构建结果 果 = 构建并运行(建, 源码);
    EXPECT_GE(果.规模.分段数, 1u);
    // The sum of min(j, 150) for j below 300.
    EXPECT_EQ(果.输出, "33675\n");
  }
}

// Long straight-line code and deep nesting reach LLVM in pieces that do not grow with the source: a program
// twice as long gives no larger run of memory operations, and its largest function and basic block grow by no
// more than where the cuts fall, except that a tuple of n fields is one block of n stores, whose runs between
// calls stay bounded. So it is natively after `opt` too, which joins no cut block again. Each prints its
// result natively and as unoptimised WebAssembly, the builds in which LLVM met one block or one function of
// the whole.
TEST(SplitFunctions, LongStraightLineCodeAndDeepMatchesReachLLVMInBoundedPieces) {
  临时目录 目录;
  准备构建目录();
  const bool 有工具链 = !测试工具链().empty();
  // n lets whose values all go into one list at the end, which is summed.
  auto 长虑 = [](int 长) {
    std::string 虑们;
    for (int 序 = 0; 序 < 长; ++序) 虑们 += fmt::format("虑「v{0}」者「减」于「x」于「{0}」而", 序);
    std::string 链 = "「空链」";
    for (int 序 = 长; 序-- > 0;) 链 = fmt::format("「接」于「v{}」于（{}）", 序, 链);
    return std::pair{
        fmt::format("「长」乃化「整数」而「整数」也。\n「长」者会「x」而{}「链和」于（{}）于「0」也。\n"
                    "「印」乃「有」也。\n「印」者「打印行」于（「数文」于（「长」于「5」））也。\n",
                    虑们, 链),
        fmt::format("{}\n", 长 * 5 - 长 * (长 - 1) / 2)};
  };
  // A match nested n deep, each arm's body the next match.
  auto 深鉴 = [](int 深) {
    std::string 鉴 = "「0」";
    for (int 层 = 0; 层 < 深; ++层)
      鉴 = fmt::format("鉴「s」而有「子」则（{}）或有「丑」则「{}」或有「寅」则「{}」", 鉴, 层, 层 + 1);
    return std::pair{
        fmt::format(
            "「三态」立「类型」也。\n「子」立「三态」也。\n「丑」立「三态」也。\n「寅」立「三态」也。\n"
            "「号」乃化「三态」而「整数」也。\n「号」者会「s」而{}也。\n"
            "「印」乃「有」也。\n「印」者「打印行」于（「数文」于（「加」于（「号」于「丑」）于（「号」于"
            "「子」）））也。\n",
            鉴),
        fmt::format("{}\n", 深 - 1)};
  };
  // A tuple of n fields, two of which are printed.
  auto 长元组 = [](int 长) {
    std::string 类型 = "「整数」", 值 = "「0」";
    for (int 序 = 1; 序 < 长; ++序) {
      类型 += "合「整数」";
      值 += fmt::format("与「{}」", 序);
    }
    return std::pair{
        fmt::format(
            "「组」乃{}也。\n「组」者{}也。\n「印」乃「有」也。\n"
            "「印」者「打印行」于（「数文」于（「加」于（「组」中「{}」）于（「组」中「{}」）））也。\n",
            类型, 值, 长 - 1, 长 / 2),
        fmt::format("{}\n", 长 - 1 + 长 / 2)};
  };
  struct 形状 {
    const char* 名;
    std::pair<std::string, std::string> (*写)(int);
    int 长;
    bool 一块;
  };
  const 形状 形状们[] = {{"虑", 长虑, 250, false}, {"鉴", 深鉴, 150, false}, {"组", 长元组, 300, true}};
  const 构建 两构建[] = {{"原生。琪", false, false}, {"网页不优化。琪", true, true}};
  // The functions of the prelude, branches and calls of ordinary size, are not cut; only the module's
  // initialisation, a straight line of their definitions, may be.
  构建并运行(两构建[0], std::string(前言) +
                            "「印」乃「有」也。\n「印」者「打印行」于（「数文」于（「同」于「1」））也。\n");
  上下文 境;
  for (const std::string& 名 : 切分之函数(读取(获取输出文件路径(境, 两构建[0].文件) + ".ll")))
    EXPECT_EQ(名, "计算函数");
  for (const 构建& 建 : 两构建) {
    if (建.网页汇编 && !有工具链) continue;
    for (const 形状& 状 : 形状们) {
      SCOPED_TRACE(fmt::format("{} {}", 建.文件, 状.名));
      直线规模 规模们[2], 优化后[2];
      for (int 倍 = 0; 倍 < 2; ++倍) {
        const auto [源码, 期望] = 状.写(状.长 << 倍);
        const 构建结果 果 = 构建并运行(建, std::string(前言) + 源码);
        EXPECT_EQ(果.输出, 期望);
        规模们[倍] = 果.直线;
        优化后[倍] = 果.优化后直线;
      }
      const auto 不随长增长 = [&](const 直线规模(&两)[2]) {
        EXPECT_LE(两[1].最长访存段, 两[0].最长访存段);
        if (状.一块) return;
        EXPECT_LE(两[1].最大函数, 两[0].最大函数 + 两[0].最大函数 / 4);
        EXPECT_LE(两[1].最长块, 两[0].最长块 + 两[0].最长块 / 4);
      };
      不随长增长(规模们);
      if (!建.网页汇编) 不随长增长(优化后);
    }
  }
}

}  // namespace
}  // namespace 琪::测试
