// WebAssembly overflow, refusals and standard output that cannot be written, programs linked through
// native-link manifests, and portable bundles rebuilt elsewhere with clang alone.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>

#include "tests/支持/测试包.h"
#include "tests/支持/环境.h"
#include "tests/网页汇编/支持.h"
#include "基础/文件.h"
#include "编译器核心/编译步骤/代码生成/代码生成.h"

namespace 琪::测试 {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view 前言 =
    "「字符串」即《《内建类型：字符串》》也。\n「整数」即《《内建类型：整数》》也。\n「有」即《《内建类型：有"
    "》》也。\n"
    "「类型」即《《内建类型：元类型》》也。\n"
    "「打印行」乃化「字符串」而「有」也。\n「打印行」者会「x」而《《C调用》》名『琪语_打印行』传「x」也。\n"
    "「整数转字符串」乃化「整数」而「字符串」也。\n"
    "「整数转字符串」者会「x」而《《C调用》》名『琪语_整数转字符串』传「x」也。\n"
    "「减」乃化「整数」而化「整数」而「整数」也。\n"
    "「减」者会「a」而会「b」而《《内建函数：整数：减》》于「a」于「b」也。\n";

// A program of one file that prints what `表达式` gives.
void 写程序(const std::string& 文件, std::string_view 定义, std::string_view 表达式) {
  写入(文件, fmt::format("{}{}「印」乃「有」也。\n「印」者「打印行」于（「整数转字符串」于（{}））也。\n",
                         前言, 定义, 表达式));
}

// 你好。琪, a program that prints 你好.
void 写问好程序() {
  写入("你好。琪", fmt::format("{}「印」乃「有」也。\n「印」者「打印行」于『你好』也。\n", 前言));
}

// The driver's command that builds a module to the output path which is to follow it.
std::string 模块构建命令() {
  return fmt::format("{} --生成网页汇编=阳 --网页汇编工具链目录={} --输出可执行文件路径=",
                     加引号(构建路径("qy编译驱动")), 加引号(测试工具链()));
}

std::string 网页汇编运行(const std::string& 入口) {
  上下文 境;
  境.配置.生成网页汇编 = true;
  境.配置.网页汇编工具链目录 = 测试工具链();
  构建程序(境, 入口);
  return 运行网页汇编(程序输出(境, 入口, ".wasm"), {});
}

TEST(WebAssembly, DeepRecursionStopsWithTheStackMessage) {
  临时目录 目录;
  准备构建目录();
  if (测试工具链().empty()) GTEST_SKIP() << "no WASI SDK can be laid out here";
  // Without a guard page, the frame test at each entry stops it.
  写程序("深。琪",
         "「深」乃化「整数」而「整数」也。\n「深」者会「n」而若《《内建函数：整数：大于》》于「n」于「0」则「"
         "减」于（「深」"
         "于（「减」于「n」于「1」））于「1」否则「0」也。\n",
         "「深」于「100000000」");
  const std::string 栈 = 网页汇编运行("深。琪");
  EXPECT_NE(栈.find("琪语栈已溢出，请增大栈空间后重试"), std::string::npos) << 栈;
  EXPECT_EQ(栈.find("状态 0"), std::string::npos) << 栈;
  // What WASI lacks stops the program with a message that says so.
  写入("跑。琪", fmt::format("{}「跑」乃化「字符串」而「有」也。\n「跑」者会「x」而《《C调用》》名『琪语_"
                             "同步运行子进程』【「x」，"
                             "「x」】也。\n「印」乃「有」也。\n「印」者「跑」于『ls』也。\n",
                             前言));
  const std::string 子进程 = 网页汇编运行("跑。琪");
  EXPECT_NE(子进程.find("网页汇编程序不支持子进程"), std::string::npos) << 子进程;
  EXPECT_EQ(子进程.find("状态 0"), std::string::npos) << 子进程;
}

// Unoptimised, every value of a module initialisation was a local of its own, and a hundred and some
// statements passed the engines' 50,000 locals: the driver said the module was built, and Node refused it.
TEST(WebAssembly, AnUnoptimisedModuleOfManyStatementsLoadsAndPrintsEveryLine) {
  临时目录 目录;
  准备构建目录();
  if (测试工具链().empty()) GTEST_SKIP() << "no WASI SDK can be laid out here";
  constexpr int 条数 = 150;
  std::string 源码(前言), 期望;
  for (int 序 = 0; 序 < 条数; ++序) {
    源码 += fmt::format(
        "「印{0}」乃「有」也。\n「印{0}」者「打印行」于（「整数转字符串」于（「减」于「{1}"
        "」于「1」））也。\n",
        序, 序 + 1);
    期望 += fmt::format("{}\n", 序);
  }
  写入("多。琪", 源码);
  上下文 境;
  境.配置.生成网页汇编 = true;
  境.配置.不进行优化 = true;
  境.配置.网页汇编工具链目录 = 测试工具链();
  构建程序(境, "多。琪");
  const std::string 输出 = 运行网页汇编(程序输出(境, "多。琪", ".wasm"), {});
  EXPECT_EQ(输出, 期望);
}

TEST(WebAssembly, ExhaustingTheHeapStopsWithTheHeapMessageAsNatively) {
  临时目录 目录;
  准备构建目录();
  if (测试工具链().empty()) GTEST_SKIP() << "no WASI SDK can be laid out here";
  // The cells are built as the calls return, with no call between them that could collect: only the
  // tuples' own test of the heap's end stops them before they run over what follows the heap.
  写程序(
      "满。琪",
      "「自然数」立「类型」也。\n「起」立「自然数」也。\n「续」立化「自然数」而「自然数」也。\n"
      "「造」乃化「整数」而「自然数」也。\n「造」者会「n」而若《《内建函数：整数：大于》》于「n」于「0」则「"
      "续」于（「造」于（「减」于「n」于「1」））否则「起」也。\n"
      "「数」乃化「自然数」而「整数」也。\n「数」者会「m」而鉴「m」而有「起」则「0」或有「续」于「p」则「"
      "减」于（「数」于「p」）于（「减」于「0」于「1」）也。\n",
      "「数」于（「造」于「150000」）");
  const std::vector<std::string> 小堆{"QY_GC_MAX_HEAP_SIZE_MB=1"};
  std::string 原生;
  {
    上下文 境;
    构建程序(境, "满。琪");
    原生 = 运行程序(程序输出(境, "满。琪", ".exe"), {}, 小堆);
  }
  上下文 境;
  境.配置.生成网页汇编 = true;
  境.配置.网页汇编工具链目录 = 测试工具链();
  构建程序(境, "满。琪");
  const std::string 网页 = 运行网页汇编(程序输出(境, "满。琪", ".wasm"), {}, 小堆);
  for (const std::string& 果 : {原生, 网页}) {
    EXPECT_TRUE(
        果.starts_with("琪语最大堆已设为 1.00 MB\n[运行时栈] 堆空间已经用尽，且当前尚不能执行垃圾回收。\n"))
        << 果;
    EXPECT_TRUE(果.ends_with("\n主堆空间已经用尽；请降低垃圾回收阈值，使回收更早发生\n状态 1")) << 果;
  }
  // Enough room, and the same program counts its cells.
  EXPECT_EQ(运行网页汇编(程序输出(境, "满。琪", ".wasm"), {}), "150000\n");
}

TEST(WebAssembly, TheHeapGrowsWithTheMemoryAndEndsAProgramOnlyAtItsMaximum) {
  临时目录 目录;
  准备构建目录();
  if (测试工具链().empty()) GTEST_SKIP() << "no WASI SDK can be laid out here";
  写依赖标准库的包();
  写入("用/倍长文。琪", 读取(源码路径("tests/网页汇编/倍长文。琪")));
  写入("用/留。琪", 读取(源码路径("tests/程序/源码/留。琪")));
  写入("用/范围。琪", 读取(源码路径("tests/程序/源码/范围。琪")));
  写入("用/长文。琪", 读取(源码路径("tests/程序/源码/长文。琪")));
  写入("用/拼接。琪", 读取(源码路径("tests/网页汇编/拼接。琪")));
  for (const char* 入口 : {"用/倍长文。琪", "用/留。琪", "用/范围。琪", "用/长文。琪", "用/拼接。琪"}) {
    EXPECT_EQ(
        运行程序(构建路径("qy编译驱动"), {"--仅执行编译不运行=阳", "--打印非常粗略调试信息=阴",
                                          "--生成网页汇编=阳", "--网页汇编工具链目录=" + 测试工具链(), 入口})
            .find("状态"),
        std::string::npos);
  }
  const auto 模块 = [](std::string_view 名) {
    for (const auto& 项 : fs::recursive_directory_iterator(".qybuild")) {
      if (项.path().filename() == fmt::format("qy_{}_琪语编译器默认执行包.wasm", 名))
        return 项.path().string();
    }
    return std::string();
  };
  const std::string 堆报告(掩去的堆报告);
  struct 情形 {
    const char* 程序;
    std::vector<std::string> 参数;
    std::vector<std::string> 环境;
    std::string 期望;
  };
  // Splitting a text of 2^17 characters takes 6 MiB in one primitive, three times a first space of 2 MiB.
  // The range builds its list as the calls return, with no call between its cells.
  const 情形 情形们[] = {
      {"倍长文", {}, {"QY_GC_INITIAL_HEAP_SIZE_MB=2"}, "131072\n"},
      {"倍长文",
       {},
       {"QY_GC_INITIAL_HEAP_SIZE_MB=2", "QY_GC_MAX_HEAP_SIZE_MB=4"},
       "琪语初始堆已设为 2.00 MB\n琪语最大堆已设为 4.00 MB\n" + 堆报告},
      {"留", {}, {"QY_GC_MAX_HEAP_SIZE_MB=2"}, "琪语最大堆已设为 2.00 MB\n" + 堆报告},
      {"范围", {"60000"}, {"QY_GC_INITIAL_HEAP_SIZE_MB=1"}, "1799970000\n"},
      {"范围", {"60000"}, {"QY_GC_MAX_HEAP_SIZE_MB=1"}, "琪语最大堆已设为 1.00 MB\n" + 堆报告},
      // A maximum beyond what the memory holds beside the stack and the second space acts as the largest
      // that it does.
      {"倍长文", {}, {"QY_GC_INITIAL_HEAP_SIZE_MB=2", "QY_GC_MAX_HEAP_SIZE_MB=250"}, "131072\n"},
      {"倍长文", {}, {"QY_GC_INITIAL_HEAP_SIZE_MB=2", "QY_GC_MAX_HEAP_SIZE_MB=4000"}, "131072\n"},
      {"长文", {"150000"}, {"QY_GC_MAX_HEAP_SIZE_MB=180"}, "150000\n"},
      {"长文", {"150000"}, {"QY_GC_MAX_HEAP_SIZE_MB=250"}, "150000\n"},
  };
  for (const 情形& 例 : 情形们) {
    EXPECT_EQ(掩去堆状态(运行网页汇编(模块(例.程序), 例.参数, 例.环境, 10)), 例.期望)
        << 例.程序 << " " << testing::PrintToString(例.环境);
  }

  // Every combination of the three settings fits the stack and both spaces of a collection in the memory: a
  // setting that the memory cuts short says what the program gets, and a stack that leaves no room for the
  // spaces ends the program at start. The fold collects many times.
  const auto 全部输出 = [&](std::vector<std::string> 环境) {
    return 掩去堆状态(输出错误与状态(运行进程(网页汇编命令(模块("拼接"), {"20000"}, 10), 环境)));
  };
  const auto 设为 = [](std::string_view 名, int 兆) {
    return fmt::format("琪语{}已设为 {}.00 MB\n", 名, 兆);
  };
  const auto 实为 = [](std::string_view 名, std::string_view 兆) {
    return fmt::format("琪语{}受网页汇编内存所限，实为 {} MB\n", 名, 兆);
  };
  const auto 两者实为 = [&](std::string_view 兆) { return 实为("初始堆", 兆) + 实为("最大堆", 兆); };
  struct 设置情形 {
    std::vector<std::string> 环境;
    std::string 期望;
  };
  const 设置情形 设置们[] = {
      {{"QY_GC_INITIAL_HEAP_SIZE_MB=128", "QY_GC_MAX_HEAP_SIZE_MB=128"},
       "20000\n" + 设为("初始堆", 128) + 实为("初始堆", "64.00") + 设为("最大堆", 128) +
           实为("最大堆", "64.00") + "状态 0"},
      {{"QY_GC_INITIAL_HEAP_SIZE_MB=160", "QY_GC_MAX_HEAP_SIZE_MB=1000"},
       "20000\n" + 设为("初始堆", 160) + 实为("初始堆", "64.00") + 设为("最大堆", 1000) +
           实为("最大堆", "64.00") + "状态 0"},
      {{"QY_GC_INITIAL_HEAP_SIZE_MB=256", "QY_GC_MAX_HEAP_SIZE_MB=256"},
       "20000\n" + 设为("初始堆", 256) + 实为("初始堆", "64.00") + 设为("最大堆", 256) +
           实为("最大堆", "64.00") + "状态 0"},
      // The first space is the smaller setting, which the memory holds.
      {{"QY_GC_INITIAL_HEAP_SIZE_MB=300", "QY_GC_MAX_HEAP_SIZE_MB=40"},
       "20000\n" + 设为("初始堆", 300) + 设为("最大堆", 40) + "状态 0"},
      {{"QY_GC_MAX_HEAP_SIZE_MB=250"}, "20000\n" + 设为("最大堆", 250) + 实为("最大堆", "64.00") + "状态 0"},
      {{"QY_GC_INITIAL_STACK_SIZE_MB=224"}, "20000\n" + 两者实为("9.14") + "琪语初始栈已设为 224 MB\n状态 0"},
      {{"QY_GC_INITIAL_STACK_SIZE_MB=230"}, "20000\n" + 两者实为("7.43") + "琪语初始栈已设为 230 MB\n状态 0"},
      {{"QY_GC_INITIAL_STACK_SIZE_MB=256"}, "琪语初始栈已设为 256 MB\n无法初始化琪语栈\n状态 1"},
      // A stack that fills the memory is named whatever the heap settings.
      {{"QY_GC_INITIAL_HEAP_SIZE_MB=260", "QY_GC_MAX_HEAP_SIZE_MB=260", "QY_GC_INITIAL_STACK_SIZE_MB=300"},
       设为("初始堆", 260) + 设为("最大堆", 260) + "琪语初始栈已设为 300 MB\n无法初始化琪语栈\n状态 1"},
      {{"QY_GC_INITIAL_HEAP_SIZE_MB=255", "QY_GC_MAX_HEAP_SIZE_MB=255", "QY_GC_INITIAL_STACK_SIZE_MB=256"},
       设为("初始堆", 255) + 设为("最大堆", 255) + "琪语初始栈已设为 256 MB\n无法初始化琪语栈\n状态 1"},
  };
  for (const 设置情形& 例 : 设置们) EXPECT_EQ(全部输出(例.环境), 例.期望) << testing::PrintToString(例.环境);
  // Stacks that leave ever less room: the program runs, or ends at the maximum of its small spaces, or ends
  // at start with the stack's message; never at a collection that finds no second space.
  for (int 栈兆 = 224; 栈兆 <= 255; ++栈兆) {
    const std::string 果 =
        全部输出({"QY_GC_DEBUG_FLAG=1", fmt::format("QY_GC_INITIAL_STACK_SIZE_MB={}", 栈兆)});
    const bool 运行 = 果.starts_with("20000\n") && 果.ends_with("状态 0");
    const bool 满 = 果.ends_with(掩去的堆报告);
    const bool 开始时止 =
        果.ends_with("无法初始化琪语栈\n状态 1") && 果.find("次垃圾回收") == std::string::npos;
    EXPECT_TRUE(运行 || 满 || 开始时止) << 栈兆 << " MiB:\n" << 果;
  }
}

TEST(WebAssembly, AStandardOutputThatCannotBeWrittenTurnsSuccessIntoStatusOneAsNatively) {
  临时目录 目录;
  准备构建目录();
  if (测试工具链().empty()) GTEST_SKIP() << "no WASI SDK can be laid out here";
  写问好程序();
  上下文 境;
  境.配置.生成网页汇编 = true;
  境.配置.网页汇编工具链目录 = 测试工具链();
  构建程序(境, "你好。琪");
  const std::vector<std::string> 命令 = 网页汇编命令(程序输出(境, "你好。琪", ".wasm"), {});
  struct 情形 {
    标准输出去处 去处;
    const char* 期望;
  };
  // Node puts /dev/null in place of a closed standard output before the module starts, so a closed one is
  // the native test's case alone.
  const 情形 情形们[] = {
      {标准输出去处::捕获, "你好\n状态 0"},
      {标准输出去处::空设备, "状态 0"},
      {标准输出去处::满设备, "写入标准输出失败：No space left on device\n状态 1"},
      // Node ignores the broken-pipe signal: the write fails quietly and the program ends as it always has.
      {标准输出去处::读者已走的管道, "状态 0"},
  };
  for (const 情形& 例 : 情形们) {
    const 命令结果 果 = 运行进程(命令, {}, 例.去处);
    EXPECT_EQ(输出错误与状态(果), 例.期望) << static_cast<int>(例.去处);
  }
}

// The module is checked among the caches and then written through what is not a regular file: neither a
// device nor a link to one is removed, and a FIFO's reader gets the whole module, after which the build ends.
TEST(WebAssembly, AModuleIsWrittenThroughADeviceOrAFifo) {
  临时目录 目录;
  准备构建目录();
  if (测试工具链().empty()) GTEST_SKIP() << "no WASI SDK can be laid out here";
  写包描述();
  写问好程序();
  const std::string 构建 = 模块构建命令();
  fs::create_symlink("/dev/null", "空链");
  // A device node of its own where the tests may make one, so that no fault can take the system's.
  const bool 有设备 = mknod("设备", S_IFCHR | 0600, makedev(1, 3)) == 0;
  ASSERT_EQ(mkfifo("管道", 0600), 0);
  for (const char* 输出 : {"空链", "设备"}) {
    if (std::string_view(输出) == "设备" && !有设备) continue;
    const 命令结果 果 = 运行命令(构建 + 输出 + " 你好。琪");
    EXPECT_EQ(果.状态, 0) << 果.错误;
    EXPECT_EQ(果.输出, fmt::format("已生成网页汇编：{}\n", 输出));
  }
  EXPECT_TRUE(fs::is_symlink("空链"));
  if (有设备) {
    EXPECT_EQ(fs::status("设备").type(), fs::file_type::character);
  }
  const 命令结果 果 = 运行命令(
      fmt::format("timeout 60 cat 管道 > 模块 & timeout 300 {}管道 你好。琪; s=$?; wait; exit $s", 构建));
  EXPECT_EQ(果.状态, 0) << 果.错误;
  EXPECT_EQ(fs::status("管道").type(), fs::file_type::fifo);
  EXPECT_EQ(运行网页汇编("模块", {}), "你好\n");
  // Written to standard output, the module comes alone: the line that names it goes to standard error.
  const 命令结果 经管道 = 运行命令(构建 + "/dev/stdout 你好。琪 | cat > 标准输出模块");
  EXPECT_EQ(经管道.状态, 0) << 经管道.错误;
  EXPECT_TRUE(经管道.错误.ends_with("已生成网页汇编：/dev/stdout\n")) << 经管道.错误;
  EXPECT_EQ(运行网页汇编("标准输出模块", {}), "你好\n");
}

// As for a native program: a file with no name left, reached through a descriptor, gets the module; one that
// still has a name elsewhere, and a pipe that the build reads itself, are refused before the build.
TEST(WebAssembly, AModuleGoesThroughADescriptorOnlyOntoAFileWithoutAName) {
  临时目录 目录;
  准备构建目录();
  if (测试工具链().empty()) GTEST_SKIP() << "no WASI SDK can be laid out here";
  写包描述();
  写问好程序();
  const std::string 构建 = 模块构建命令();
  const std::string 原 = 读取("makefile");
  for (const auto& [命令, 消息] : {
           std::pair<std::string, std::string>{"yes | timeout 60 " + 构建 + "/dev/stdin 你好。琪",
                                               "输出可执行文件路径是本次构建读取着的管道：/dev/stdin"},
           {"ln makefile 链; exec 3>>链; rm 链; " + 构建 + "/dev/fd/3 你好。琪",
            "输出可执行文件路径所指的文件另有名字，无从查明它在何处：/dev/fd/3"},
       }) {
    const 命令结果 果 = 运行命令(命令);
    EXPECT_EQ(果.状态, 1) << 命令;
    EXPECT_TRUE(果.错误.ends_with("\n" + 消息 + "\n")) << 果.错误;
  }
  EXPECT_EQ(读取("makefile"), 原);
  const 命令结果 果 =
      运行命令("echo 旧 >删; exec 3<>删; rm 删; " + 构建 + "/dev/fd/3 你好。琪 && cat /dev/fd/3 >模块");
  EXPECT_EQ(果.状态, 0) << 果.错误;
  EXPECT_EQ(运行网页汇编("模块", {}), "你好\n");
}

TEST(WebAssembly, AMissingSdkOrAManifestIsRefusedBeforeTheBuild) {
  临时目录 目录;
  上下文 境;
  境.配置.生成网页汇编 = true;
  EXPECT_EQ(事故消息([&] { 网页汇编工具链路径(境); }),
            "未找到 WASI SDK，请用 --wasi-sdk 指定目录：" + 目录.路径() + "/qy_wasi_sdk");
  境.配置.网页汇编工具链目录 = "/没有/工具链";
  EXPECT_EQ(事故消息([&] { 网页汇编工具链路径(境); }),
            "未找到 WASI SDK，请用 --wasi-sdk 指定目录：/没有/工具链");
  境.配置.原生链接清单路径 = "清单";
  for (bool 网页汇编 : {true, false}) {
    境.配置.生成网页汇编 = 网页汇编;
    境.配置.使用静态链接 = 网页汇编;
    EXPECT_EQ(事故消息([&] { 低级虚拟机生成可执行程序并执行(境, "甲。琪"); }),
              "包原生清单目前只支持宿主静态链接，不支持动态运行时或 WASI");
  }
  EXPECT_FALSE(路径存在(".qybuild"));
}

struct 原生目录 {
  原生目录() {
    准备构建目录();
    写入("七倍.c",
         "__int128 测试_七倍(__int128 x) {\n  return ((__int128)2 << 64) | (__int128)((long long)x * "
         "7);\n}\n");
    EXPECT_EQ(运行程序("clang", {"-c", "-O2", "七倍.c", "-o", "七倍.o"}), "");
    EXPECT_EQ(运行程序("llvm-ar", {"rcs", "lib七倍.a", "七倍.o"}), "");
    归档 = 目录.路径() + "/lib七倍.a";
    核心 = 目录.路径() + "/运行时支持库/lib琪语运行时包优化" + std::string(当前琪语版本) + ".a";
  }

  临时目录 目录;
  std::string 归档, 核心;
};

TEST(NativeLink, AProgramLinksWithTheArchiveOfItsManifest) {
  原生目录 原;
  写入("清单", "琪构原生链接二\n\n-lm\n" + 原.归档 + "\n");
  写程序("七。琪",
         "「七倍」乃化「整数」而「整数」也。\n「七倍」者会「x」而《《C调用》》名『测试_七倍』传「x」也。\n",
         "「七倍」于「6」");
  上下文 境;
  境.配置.原生链接清单路径 = 原.目录.路径() + "/清单";
  EXPECT_EQ(包原生链接参数(境), (std::vector<std::string>{"-lm", 原.归档, 原.核心}));
  构建程序(境, "七。琪");
  EXPECT_EQ(运行程序(程序输出(境, "七。琪", ".exe"), {}), "42\n");
}

TEST(NativeLink, BadManifestsAreRefused) {
  原生目录 原;
  fs::create_symlink(原.归档, "链接.a");
  const std::string& 档 = 原.归档;
  const std::string 目 = 原.目录.路径();
  struct 例 {
    std::string 内容, 消息;
  };
  for (const 例& 例 :
       {例{"", "不支持的原生链接清单格式"}, 例{"琪构原生链接三\n", "不支持的原生链接清单格式"},
        例{"琪构原生链接一\r\n-lm\r\n", "不支持的原生链接清单格式"},
        例{"琪构原生链接二\n-l m", "系统库名只接受 ASCII 字母、数字及 _ + - ."},
        例{"琪构原生链接二\n-lm\r", "系统库名只接受 ASCII 字母、数字及 _ + - ."},
        例{"琪构原生链接二\n-l", "包或模块名称不可为空、点或双点"},
        例{"琪构原生链接二\nlib七倍.a", "原生链接清单只接受绝对归档路径"},
        例{"琪构原生链接二\n" + 档 + ".so", "原生链接清单只接受绝对归档路径"},
        例{"琪构原生链接二\n" + 目 + "/没有.a", "原生归档不存在：" + 目 + "/没有.a"},
        例{"琪构原生链接二\n" + 目 + "/链接.a", "原生归档必须为非链接的普通文件"},
        例{"琪构原生链接二\n" + 目 + "/./lib七倍.a", "原生归档必须为非链接的普通文件"},
        例{"琪构原生链接二\n" + 目 + "//lib七倍.a", "原生归档必须为非链接的普通文件"},
        例{"琪构原生链接二\n-lm\n相对.a\n" + 目 + "/没有.a", "原生链接清单只接受绝对归档路径"}}) {
    写入("清单", 例.内容);
    上下文 境;
    境.配置.原生链接清单路径 = "清单";
    EXPECT_EQ(事故消息([&] { 包原生链接参数(境); }), 例.消息) << 例.内容;
  }
  写入("清单", "琪构原生链接一");
  上下文 境;
  境.配置.原生链接清单路径 = "清单";
  EXPECT_EQ(包原生链接参数(境), std::vector<std::string>{原.核心});
  境.配置.不进行优化 = true;
  fs::remove(目 + "/运行时支持库/lib琪语运行时包调试" + std::string(当前琪语版本) + ".a");
  EXPECT_EQ(事故消息([&] { 包原生链接参数(境); }),
            "缺少预构建的包模式核心运行时，请先在工具链目录运行 make 运行时：" + 目 +
                "/运行时支持库/lib琪语运行时包调试" + std::string(当前琪语版本) + ".a");
}

TEST(Bundle, ACopyInAFolderWithASpaceBuildsWithClangAloneAndRuns) {
  临时目录 目录;
  准备构建目录();
  写入("乙。琪", fmt::format("{}「乙」乃「整数」也。\n「乙」者「减」于「50」于「8」也。\n", 前言));
  写入("甲。琪",
       "观「乙」之书。\n「印甲」乃「有」也。\n「印甲」者「打印行」于（「整数转字符串」于「乙」）也。\n");
  {
    上下文 境;
    境.配置.可移植自举包输出路径 = "自举包";
    构建程序(境, "甲。琪");
    EXPECT_EQ(事故消息([&] { 生成可移植自举包(境, "自举包", "入口。琪"); }),
              "自举包输出目录已存在，拒绝混入旧模块");
  }
  for (std::string_view 文件 : {"llvm/0.ll", "llvm/1.ll", "llvm/2.ll", "运行时/原生/值布局.h",
                                "运行时/原生/运行时/堆.cpp", "自述.md", "清单.txt"})
    EXPECT_TRUE(路径存在("自举包/" + std::string(文件))) << 文件;
  EXPECT_FALSE(路径存在("自举包/llvm/3.ll"));
  EXPECT_FALSE(路径存在("自举包/LICENSE"));
  EXPECT_TRUE(fs::status("自举包/构建.sh").permissions() ==
              (fs::status("自举包/构建.sh").permissions() | fs::perms::owner_exec));
  fs::create_directories("有 空格/的目录");
  EXPECT_EQ(运行程序("cp", {"-R", "自举包/.", "有 空格/的目录"}), "");
  fs::remove_all("自举包");
  EXPECT_EQ(运行程序("有 空格/的目录/构建.sh", {}), "");
  EXPECT_EQ(运行程序("有 空格/的目录/qy种子", {}), "42\n");
}

}  // namespace
}  // namespace 琪::测试
