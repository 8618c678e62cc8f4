// What the built programs promise beyond their output: the stack they run in, the work a second build
// does, and the memory that a small program holds.

#include <fcntl.h>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "tests/支持/测试包.h"
#include "tests/支持/环境.h"
#include "tests/程序/支持.h"
#include "基础/文件.h"

extern char** environ;

namespace 琪::测试 {
namespace {

namespace fs = std::filesystem;

// Builds the program whose entry is tests/程序/源码/`名`, and runs it with these variables.
std::string 构建并运行(std::string_view 名, std::string_view 环境 = "") {
  准备程序包();
  写入("入口。琪", 读取(源码路径(fmt::format("tests/程序/源码/{}", 名))));
  构建程序("入口。琪");
  命令结果 果 = 运行命令(fmt::format("{} {}", 环境, 加引号(程序路径("入口。琪"))));
  return 输出错误与状态(果);
}

TEST(Programs, TheDriverRunsTheProgramAndEndsWithItsStatus) {
  临时目录 目录;
  准备程序包();
  写入("入口。琪", 读取(源码路径("tests/程序/源码/以三退出。琪")));
  const 命令结果 果 = 运行命令(fmt::format("{} --仅执行编译不运行=阴 --打印非常粗略调试信息=阴 入口。琪",
                                           加引号(构建路径("qy编译驱动"))));
  EXPECT_EQ(果.输出, "将以三退出\n");
  EXPECT_EQ(果.状态, 3);
}

// A module initialisation of many statements is written as several functions: blocks that jump to a shared
// join point stay in one, and a call's return comes back into the one that holds its continuation.
TEST(Programs, AModuleOfManyStatementsWithBranchesPrintsEveryLineInOrder) {
  临时目录 目录;
  准备程序包();
  std::string 源码 = "观「测试」之「基础」之书。\n", 期望;
  for (int 序 = 0; 序 < 400; ++序) {
    源码 += fmt::format(
        "「印{0}」乃「有」也。\n「印{0}」者「打印行」于（若「大于」于「{0}"
        "」于「200」则『大』否则（「数文」于（"
        "「加」于「{0}」于「1」）））也。\n",
        序);
    期望 += 序 > 200 ? std::string("大\n") : fmt::format("{}\n", 序 + 1);
  }
  写入("入口。琪", 源码);
  构建程序("入口。琪");
  const 命令结果 果 = 运行命令(加引号(程序路径("入口。琪")));
  EXPECT_EQ(果.输出, 期望);
  EXPECT_EQ(果.状态, 0);
}

// Both arms of the last statement's branch make hundreds of calls and meet at a join point after which
// nothing is called. The join point is the function's last block, yet it stays in the piece of the first
// block that jumps to it, and the blocks of the other arm fill the pieces after that one, which must be
// written as well.
TEST(Programs, AFunctionWhoseLastBlockLiesInAnEarlyPieceKeepsEveryPiece) {
  临时目录 目录;
  准备程序包();
  auto 链 = [](int 起) {
    std::string 式 = fmt::format("「{}」", 起);
    for (int 层 = 0; 层 < 300; ++层) 式 = "「同」于（" + 式 + "）";
    return 式;
  };
  // 「同」 prints its argument and returns it; it calls itself, so that it stays a call.
  const std::string 源码 =
      "观「测试」之「基础」之书。\n「同」乃化「整数」而「整数」也。\n"
      "「同」者会「x」而若「大于」于「x」于「100000」则「同」于（「减」于「x」于「1」）"
      "否则（虑「u」者「印数」于「x」而「x」）也。\n"
      "「末」乃「整数」也。\n「末」者若「大于」于（「同」于「2」）于「0」则" +
      链(1) + "否则" + 链(3) + "也。\n";
  写入("入口。琪", 源码);
  构建程序("入口。琪");
  const 命令结果 果 = 运行命令(加引号(程序路径("入口。琪")));
  std::string 期望 = "2\n";
  for (int 次 = 0; 次 < 300; ++次) 期望 += "1\n";
  EXPECT_EQ(果.输出, 期望);
  EXPECT_EQ(果.状态, 0);
}

// A long expression is one long block of lets, whose values are used at its end. Its IR is written in memory
// and time that grow with its length: under this limit, of which the compiler's own stack takes 1 GiB, a
// list of 1600 constants and 6400 nested calls each needed more than the system granted, when each let was
// opened or closed over the rest of its block, and the nested calls still did when each continuation listed
// all the callees read before the innermost call. A match nested 3200 deep, each arm's body the next match,
// did too when the inliner walked every reduced arm again and so every level below it. The bundle stops after
// the IR.
TEST(Programs, LongExpressionsAreWrittenInLittleMemory) {
  临时目录 目录;
  准备程序包();
  const std::string 前言 =
      "观「测试」之「基础」之书。\n「列」立化「类型」而「类型」也。\n「罄」立承「甲」而「列」于「甲」也。\n"
      "「缀」立承「甲」而化「甲」而化「列」于「甲」而「列」于「甲」也。\n"
      "「降」乃化「整数」而「整数」也。\n「降」者会「x」而「减」于「x」于「1」也。\n";
  std::string 项们, 套 = "「x」";
  for (int 序 = 0; 序 < 1600; ++序) 项们 += fmt::format("{}「{}」", 序 == 0 ? "" : "，", 序);
  for (int 层 = 0; 层 < 6400; ++层) 套 = "「降」于（" + 套 + "）";
  std::string 鉴 = "「0」";
  for (int 层 = 0; 层 < 3200; ++层)
    鉴 = fmt::format("鉴「s」而有「子」则（{}）或有「丑」则「{}」或有「寅」则「{}」", 鉴, 层, 层 + 1);
  const std::pair<std::string_view, std::string> 例们[] = {
      {"列", "「表」乃「列」于「整数」也。\n「表」者「列」【" + 项们 + "】也。\n"},
      {"套", "「深」乃化「整数」而「整数」也。\n「深」者会「x」而" + 套 + "也。\n"},
      {"鉴",
       "「三态」立「类型」也。\n「子」立「三态」也。\n「丑」立「三态」也。\n「寅」立「三态」也。\n"
       "「号」乃化「三态」而「整数」也。\n「号」者会「s」而" +
           鉴 + "也。\n"},
  };
  for (const auto& [名, 源码] : 例们) {
    写入(fmt::format("{}。琪", 名), 前言 + 源码);
    const 命令结果 果 = 运行命令(fmt::format(
        "ulimit -v 2000000; timeout 120 {} --打印非常粗略调试信息=阴 --可移植自举包输出路径={}包 {}。琪",
        加引号(构建路径("qy编译驱动")), 名, 名));
    EXPECT_EQ(果.状态, 0) << 名 << 果.输出 << 果.错误;
    EXPECT_TRUE(fs::exists(fmt::format("{}包/构建.sh", 名))) << 名;
  }
}

bool 有缓存(std::string_view 结尾) {
  for (const auto& 项 : fs::recursive_directory_iterator(".qybuild")) {
    if (项.path().filename().string().ends_with(结尾)) return true;
  }
  return false;
}

TEST(Programs, ThePreparedFunctionsAreKeptOnlyWhenAsked) {
  临时目录 目录;
  准备程序包();
  写入("入口。琪", 读取(源码路径("tests/程序/源码/一行。琪")));
  构建程序("入口。琪");
  EXPECT_FALSE(有缓存("入口.代码生成前形式.json"));
  EXPECT_TRUE(有缓存("入口.代码生成形式.json"));
  清空缓存();
  const 命令结果 果 =
      运行命令(fmt::format("{} --仅执行编译不运行=阳 --打印非常粗略调试信息=阴 --打印粗略调试信息=阳 "
                           "--保存编译期中间产物=阳 入口。琪",
                           加引号(构建路径("qy编译驱动"))));
  ASSERT_EQ(果.状态, 0) << 果.错误;
  EXPECT_TRUE(有缓存("入口.代码生成前形式.json"));
  // The module has only its initialisation function.
  EXPECT_NE(果.错误.find(fmt::format("| 代码生成准备完成： {}/入口。琪 共1个函数\n", 获取当前路径())),
            std::string::npos)
      << 果.错误;
}

TEST(Programs, ATailLoopThroughASharedBranchRunsInASmallStack) {
  临时目录 目录;
  EXPECT_EQ(构建并运行("尾循环。琪", "QY_GC_INITIAL_STACK_SIZE_MB=1"), "0\n琪语初始栈已设为 1 MB\n状态 0");
}

TEST(Programs, EndlessRecursionReportsTheOverflow) {
  临时目录 目录;
  EXPECT_EQ(构建并运行("无尽递归。琪"), "琪语栈已溢出，请增大栈空间后重试\n状态 1");
}

TEST(Programs, TheHeapEndsAProgramOnlyWhenItsMaximumIsReached) {
  临时目录 目录;
  写依赖标准库的包();
  准备运行时工作目录();
  for (const char* 名 : {"长文", "留", "范围", "对列", "少留", "倍接"}) {
    写入(fmt::format("用/{}。琪", 名), 读取(源码路径(fmt::format("tests/程序/源码/{}。琪", 名))));
    构建程序(fmt::format("用/{}。琪", 名));
  }
  struct 情形 {
    const char* 程序;
    const char* 参数;
    const char* 环境;
    int 时限秒;
    std::string 期望;
  };
  const 情形 情形们[] = {
      // A primitive needs more than the first space has left; the space grows under it.
      {"长文", "", "", 60, "1000000\n状态 0"},
      {"长文", "", "QY_GC_MAX_HEAP_SIZE_MB=64", 60,
       fmt::format("琪语最大堆已设为 64.00 MB\n{}", 掩去的堆报告)},
      // The system grants less than the maximum; the space grows as far as it does.
      {"长文", "", "ulimit -v 8000000;", 60, "1000000\n状态 0"},
      // The list is built as the calls return, with no call between its cells: compiled code runs past
      // the end of the space, which grows under it, whatever the first space's size.
      {"范围", "2000000", "", 60, "1999999000000\n状态 0"},
      {"范围", "2000000", "ulimit -v 8000000;", 60, "1999999000000\n状态 0"},
      {"范围", "500000", "QY_GC_INITIAL_HEAP_SIZE_MB=16", 60,
       "124999750000\n琪语初始堆已设为 16.00 MB\n状态 0"},
      {"范围", "2000000", "QY_GC_MAX_HEAP_SIZE_MB=64", 60,
       fmt::format("琪语最大堆已设为 64.00 MB\n{}", 掩去的堆报告)},
      // Under the limit the space cannot double to 512 MiB when it is 48 % live, but takes what the system
      // grants above its 256 MiB.
      {"对列", "2000000", "ulimit -v 1300000;", 60, "6000003000000\n状态 0"},
      // Each space leaves room beside it for a next space of its size: the first space is cut to that
      // share, and so is a doubled space that the system would grant alone.
      {"对列", "2000000", "ulimit -v 900000;", 30, "6000003000000\n状态 0"},
      {"对列", "2000000", "ulimit -v 1000000; QY_GC_INITIAL_HEAP_SIZE_MB=1024", 30,
       "6000003000000\n琪语初始堆已设为 1024.00 MB\n状态 0"},
      {"对列", "200000", "ulimit -v 135000; QY_GC_INITIAL_HEAP_SIZE_MB=1 QY_GC_INITIAL_STACK_SIZE_MB=64", 30,
       "60000300000\n琪语初始堆已设为 1.00 MB\n琪语初始栈已设为 64 MB\n状态 0"},
      {"少留", "1000000", "ulimit -v 460000; QY_GC_MAX_HEAP_SIZE_MB=259 QY_GC_INITIAL_STACK_SIZE_MB=186", 30,
       "5000000\n琪语最大堆已设为 259.00 MB\n琪语初始栈已设为 186 MB\n状态 0"},
      // The live data fill a space that the system lets grow no further: the program ends at once.
      {"对列", "200000", "ulimit -v 92000; QY_GC_INITIAL_HEAP_SIZE_MB=1 QY_GC_INITIAL_STACK_SIZE_MB=64", 30,
       fmt::format("琪语初始堆已设为 1.00 MB\n琪语初始栈已设为 64 MB\n{}", 掩去的堆报告)},
      // A string of 32 MiB does not fit in what a space at its maximum has left, and grows it past the
      // maximum; the live data then fit in a space within the maximum.
      {"倍接", "16777216 60000", "QY_GC_INITIAL_HEAP_SIZE_MB=90 QY_GC_MAX_HEAP_SIZE_MB=90", 30,
       "33854432\n琪语初始堆已设为 90.00 MB\n琪语最大堆已设为 90.00 MB\n状态 0"},
      // The live data stay above the threshold of the largest space, where every call would collect.
      {"留", "", "QY_GC_MAX_HEAP_SIZE_MB=2", 2, fmt::format("琪语最大堆已设为 2.00 MB\n{}", 掩去的堆报告)},
  };
  for (const 情形& 例 : 情形们) {
    const 命令结果 果 = 运行命令(fmt::format("{} timeout {} {} {}", 例.环境, 例.时限秒,
                                             加引号(程序路径(fmt::format("{}。琪", 例.程序))), 例.参数));
    EXPECT_EQ(掩去堆状态(输出错误与状态(果)), 例.期望) << 例.程序 << " " << 例.参数 << " " << 例.环境;
  }
}

TEST(Programs, UnderAnAddressSpaceLimitMoreRoomNeverFailsWhereLessRuns) {
  临时目录 目录;
  写依赖标准库的包();
  准备运行时工作目录();
  写入("用/对列。琪", 读取(源码路径("tests/程序/源码/对列。琪")));
  构建程序("用/对列。琪");
  // From a limit where the stack leaves no room to one where the list fits with room to spare, every run
  // ends soon, with the sum or with one of the messages of a heap or stack that cannot be had; once the sum
  // comes, it comes under every larger limit.
  const std::string 消息们[] = {"无法初始化琪语栈", "无法初始化主堆", "无法分配新的主堆",
                                "主堆空间已经用尽；请降低垃圾回收阈值，使回收更早发生"};
  std::string 首个运行的限;
  for (int 限 = 70000; 限 <= 150000; 限 += 4000) {
    const 命令结果 果 = 运行命令(fmt::format(
        "ulimit -v {}; QY_GC_INITIAL_HEAP_SIZE_MB=1 QY_GC_INITIAL_STACK_SIZE_MB=64 timeout 30 {} 200000", 限,
        加引号(程序路径("对列。琪"))));
    if (果.状态 == 0 && 果.输出 == "60000300000\n") {
      if (首个运行的限.empty()) 首个运行的限 = std::to_string(限);
      continue;
    }
    EXPECT_TRUE(首个运行的限.empty()) << 限 << " fails above " << 首个运行的限 << ":\n" << 果.错误;
    EXPECT_EQ(果.状态, 1) << 限;
    EXPECT_TRUE(std::any_of(std::begin(消息们), std::end(消息们),
                            [&](const std::string& 消息) { return 果.错误.ends_with(消息 + "\n"); }))
        << 限 << ":\n"
        << 果.错误;
  }
  EXPECT_FALSE(首个运行的限.empty());
}

TEST(Programs, AStackThatLeavesNoRoomForTheSmallestHeapIsNamedAfterEverySettingLine) {
  临时目录 目录;
  EXPECT_EQ(构建并运行("一行。琪",
                       "ulimit -v 600000; QY_GC_INITIAL_HEAP_SIZE_MB=1 QY_GC_INITIAL_STACK_SIZE_MB=1024"),
            "琪语初始堆已设为 1.00 MB\n琪语初始栈已设为 1024 MB\n无法初始化琪语栈\n状态 1");
  EXPECT_EQ(构建并运行("一行。琪", "ulimit -v 300000; QY_GC_INITIAL_HEAP_SIZE_MB=1 QY_GC_MAX_HEAP_SIZE_MB=1"),
            "琪语初始堆已设为 1.00 MB\n琪语最大堆已设为 1.00 MB\n无法初始化琪语栈\n状态 1");
  // Where the stack leaves room, a first space larger than the limit allows is cut to fit beside it.
  EXPECT_EQ(构建并运行("一行。琪",
                       "ulimit -v 300000; QY_GC_INITIAL_HEAP_SIZE_MB=1024 QY_GC_INITIAL_STACK_SIZE_MB=1"),
            "一行\n琪语初始堆已设为 1024.00 MB\n琪语初始栈已设为 1 MB\n状态 0");
}

TEST(Programs, AStandardOutputThatCannotBeWrittenTurnsSuccessIntoStatusOne) {
  临时目录 目录;
  准备程序包();
  constexpr std::string_view 印你好 =
      "「有」即《《内建类型：有》》也。\n「印」乃「有」也。\n"
      "「印」者虑「行」者『你好』而《《C调用》》名『琪语_打印行』传「行」也。\n";
  const auto 以码退出 = [&](int 码) {
    return fmt::format(
        "{}「完」乃「有」也。\n「完」者虑「码」者「{}」而《《C调用》》名『琪语_退出进程』传「码」也。\n",
        印你好, 码);
  };
  写入("返回。琪", std::string(印你好));
  写入("以零退出。琪", 以码退出(0));
  写入("以三退出。琪", 以码退出(3));
  for (const char* 入口 : {"返回。琪", "以零退出。琪", "以三退出。琪"}) 构建程序(入口);
  struct 情形 {
    const char* 程序;
    标准输出去处 去处;
    const char* 期望;
  };
  const 情形 情形们[] = {
      {"返回", 标准输出去处::捕获, "你好\n状态 0"},
      {"返回", 标准输出去处::空设备, "状态 0"},
      {"返回", 标准输出去处::满设备, "写入标准输出失败：No space left on device\n状态 1"},
      {"返回", 标准输出去处::关闭, "写入标准输出失败：Bad file descriptor\n状态 1"},
      // The broken-pipe signal ends the program at its write, as it always has.
      {"返回", 标准输出去处::读者已走的管道, "状态 141"},
      {"以零退出", 标准输出去处::满设备, "写入标准输出失败：No space left on device\n状态 1"},
      // A status that reports a failure already is kept.
      {"以三退出", 标准输出去处::满设备, "状态 3"},
  };
  for (const 情形& 例 : 情形们) {
    const 命令结果 果 = 运行进程({程序路径(fmt::format("{}。琪", 例.程序))}, {}, 例.去处);
    EXPECT_EQ(输出错误与状态(果), 例.期望) << 例.程序 << " " << static_cast<int>(例.去处);
  }
}

std::map<std::string, fs::file_time_type> 缓存时间们() {
  std::map<std::string, fs::file_time_type> 时间们;
  for (const auto& 项 : fs::recursive_directory_iterator(".qybuild")) {
    if (项.is_regular_file()) 时间们.emplace(项.path().string(), 项.last_write_time());
  }
  return 时间们;
}

TEST(Programs, ASecondBuildRebuildsOnlyTheEntryModule) {
  临时目录 目录;
  准备程序包();
  写入("乙。琪", "观「测试」之「基础」之书。\n「乙」乃「有」也。\n「乙」者「打印行」于『乙』也。\n");
  写入("入口。琪",
       "观「测试」之「基础」之书。\n观「测试」之「乙」之书。\n「甲」乃「有」也。\n「甲」者「打印行」于『甲』"
       "也。\n");
  构建程序("入口。琪");
  const auto 之前 = 缓存时间们();
  构建程序("入口。琪");
  // What the entry module and the program are made of is made again, and nothing else.
  bool 入口重建 = false;
  for (const auto& [路径, 时间] : 缓存时间们()) {
    if (之前.at(路径) == 时间) continue;
    const std::string 名 = fs::path(路径).filename().string();
    入口重建 |= 名 == "qy_入口_琪语编译器默认入口文件.o";
    EXPECT_TRUE(名.starts_with("qy_入口_")) << 名;
  }
  EXPECT_TRUE(入口重建);
  EXPECT_EQ(运行命令(加引号(程序路径("入口。琪"))).输出, "乙\n甲\n");
}

TEST(Programs, BuildsOfOneProgramAtOnceInOneFolderTakeTurns) {
  临时目录 目录;
  准备程序包();
  // A module large enough that the tools of one build are still writing while another build reads.
  std::string 大 = "观「测试」之「基础」之书。\n";
  for (int 号 = 0; 号 < 400; ++号) {
    大 += fmt::format("「函{0}」乃化「整数」而「整数」也。\n「函{0}」者会「x」而「加」于「x」于「{0}」也。\n",
                      号);
  }
  写入("大。琪", 大 + "「报」乃「有」也。\n「报」者「印数」于（「函399」于「1」）也。\n");
  写入("入口。琪", "观「测试」之「基础」之书。\n观「测试」之「大」之书。\n");
  const std::string 驱动 = 加引号(构建路径("qy编译驱动"));
  for (int 轮 = 0; 轮 < 2; ++轮) {
    清空缓存();
    const 命令结果 果 = 运行命令(fmt::format(
        "for i in 1 2 3 4; do ({} --仅执行编译不运行=阳 --打印非常粗略调试信息=阴 入口。琪 >输出$i 2>&1; "
        "echo $? >状态$i) & done; wait",
        驱动));
    ASSERT_EQ(果.状态, 0);
    for (int 号 = 1; 号 <= 4; ++号) {
      EXPECT_EQ(读取(fmt::format("状态{}", 号)), "0\n") << 读取(fmt::format("输出{}", 号));
    }
    EXPECT_EQ(运行命令(加引号(程序路径("入口。琪"))).输出, "400\n");
  }
}

TEST(Programs, AProgramThatPrintsOneLineStaysSmall) {
  临时目录 目录;
  准备程序包();
  写入("入口。琪", 读取(源码路径("tests/程序/源码/一行。琪")));
  构建程序("入口。琪");
  const std::string 程序 = 程序路径("入口。琪");
  char* 参数[] = {const_cast<char*>(程序.c_str()), nullptr};
  posix_spawn_file_actions_t 动作;
  posix_spawn_file_actions_init(&动作);
  posix_spawn_file_actions_addopen(&动作, 1, "/dev/null", O_WRONLY, 0);
  pid_t 号;
  ASSERT_EQ(posix_spawn(&号, 程序.c_str(), &动作, nullptr, 参数, environ), 0);
  posix_spawn_file_actions_destroy(&动作);
  int 状态 = 0;
  rusage 用量{};
  ASSERT_EQ(wait4(号, &状态, 0, &用量), 号);
  EXPECT_EQ(状态, 0);
  // ru_maxrss counts kibibytes.
  EXPECT_LT(用量.ru_maxrss, 20 * 1024);
}

}  // namespace
}  // namespace 琪::测试
