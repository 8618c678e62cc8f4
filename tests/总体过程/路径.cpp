// Where a source file's outputs go, whatever path names it, and the names derived from paths.

#include "基础/路径.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/总体过程/支持.h"
#include "tests/支持/环境.h"
#include "基础/文件.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译数据/文件管理/输出路径.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"
#include "编译器核心/编译步骤/总体过程/编译过程.h"

namespace 琪::测试 {
namespace {

namespace fs = std::filesystem;

TEST(OutputNames, EscapeAndGlobalNames) {
  // Each separator becomes exactly one underscore, even the full-width 。, which takes three bytes
  // in UTF-8.
  EXPECT_EQ(标识符转义("a-b。c.d/e*f%g+h"), "a_b_c_d_e_f_g_h");
  EXPECT_EQ(标识符转义("已_转义甲"), "已_转义甲");
  EXPECT_EQ(标识符转义(""), "");
  // The leading slash of an absolute path is escaped too, hence two underscores after 琪语模块.
  EXPECT_EQ(当前路径转模块全局名("/w/src/列。琪"), "琪语模块__w_src_列_琪");
  EXPECT_EQ(文件定义转全局名("标准库/语言核心/引用。琪", "读引用", 3),
            "琪语模块_标准库_语言核心_引用_琪_定义_读引用_3");
  EXPECT_EQ(文件定义转函数全局名("a。琪", "x.y-z", 0), "琪语模块_a_琪_函数_x_y_z_0");
  EXPECT_EQ(当前路径转全局函数名("a.qiyu"), "琪语模块_a_qiyu_计算函数");
}

TEST(OutputNames, OnlyTheTwoSourceSuffixesAreStripped) {
  EXPECT_EQ(去除路径结尾琪语拓展名("/a/b。琪"), "/a/b");
  EXPECT_EQ(去除路径结尾琪语拓展名("b.qiyu"), "b");
  EXPECT_EQ(去除路径结尾琪语拓展名("甲。包。琪"), "甲。包");
  // An ending that mixes the ASCII dot with 琪 is refused like a missing one: the call throws with
  // the whole path and does not return it unchanged.
  for (std::string_view 路径 : {"b.琪", "b。包", "b"})
    EXPECT_EQ(事故消息([&] { 去除路径结尾琪语拓展名(路径); }), fmt::format("路径结尾不认识：{}", 路径));
}

TEST(CompilerIdentity, IsTheEscapedPathAndTimeAndFitsAFolderName) {
  EXPECT_EQ(编译器可执行文件标识("./qy文档网站生成器", 7), "__qy文档网站生成器+7");
  EXPECT_EQ(编译器可执行文件标识("/opt/tool-1.2/qy文档网站生成器", 1), "_opt_tool_1_2_qy文档网站生成器+1");
  // The longest folder named by the identity adds ".其余.nosync", 14 bytes.
  const std::string 刚好(255 - 14 - 2, 'a');
  // The largest name kept whole: 239 letters and "+7" make 241 bytes, and the 14 of the longest
  // ending bring the folder name to exactly 255.
  EXPECT_EQ(编译器可执行文件标识(刚好, 7), 刚好 + "+7");
  const std::string 长 = "/" + std::string(100, 'a') + std::string(60, 'b') + "甲";
  const std::string 标识 = 编译器可执行文件标识(长 + "甲", 7), 另一 = 编译器可执行文件标识(长 + "乙", 7);
  EXPECT_LE(标识.size() + 14, 255u);
  EXPECT_TRUE(标识.ends_with("+7"));
  EXPECT_TRUE(标识.starts_with("_aaaa"));
  EXPECT_NE(标识, 另一);
  EXPECT_EQ(标识.size(), 另一.size());
}

TEST(CompilerIdentity, ComesFromTheRunningExecutable) {
  临时目录 目录;
  上下文 境;
  const std::string 程序 = 真实路径("/proc/self/exe");
  // The modification time is part of the folder name, so a program rebuilt at another time looks
  // in another cache folder.
  EXPECT_EQ(编译器缓存目录名称(境),
            ".qybuild/" + 编译器可执行文件标识(程序, 获得文件修改时间(程序)) + ".nosync");
}

TEST(CompilerIdentity, AProgramStartedThroughThePathFindsItself) {
  临时目录 目录;
  const std::string 程序 = 真实路径("/proc/self/exe");
  // Starts this test program again by its bare file name, with its folder put first in PATH, so
  // the shell has to search for it. The filter names a test defined further down: it keeps the
  // child from running this test again, and renaming that test breaks the "1 test." check below.
  const 命令结果 果 =
      运行命令(fmt::format("PATH={}:\"$PATH\" {} --gtest_filter=Programs.TheStopSettingsEndTheChain",
                           加引号(std::string(获取文件夹名(程序))), 加引号(获取文件名(程序))));
  EXPECT_EQ(果.状态, 0) << 果.输出 << 果.错误;
  EXPECT_NE(果.输出.find("[  PASSED  ] 1 test."), std::string::npos) << 果.输出;
}

// Works in a subfolder "w" of the temporary directory, so that a test can also name sources beside
// the working directory and still stay inside the temporary one.
class OutputPaths : public testing::Test {
 protected:
  OutputPaths() {
    fs::create_directories("w/src");
    fs::current_path("w");
  }
  // Leaves "w" first: this body runs before the member 目录_ is destroyed.
  ~OutputPaths() override { fs::current_path(目录_.路径()); }

  // The real cache folder name depends on the running program, so the expected paths show it
  // masked as K.
  std::string 输出(std::string_view 源文件) { return 遮蔽缓存目录(境_, 获取输出文件路径(境_, 源文件)); }

  临时目录 目录_;
  上下文 境_;
  // Initialized from 目录_, which therefore has to be declared before it.
  const std::string 工作 = 目录_.路径() + "/w";
};

TEST_F(OutputPaths, ASourceInsideTheWorkingDirectoryKeepsItsPath) {
  EXPECT_EQ(输出(工作 + "/src/a。琪"), 工作 + "/K.nosync/src/a");
  EXPECT_EQ(输出("src/a。琪"), 工作 + "/K.nosync/src/a");
  EXPECT_EQ(获取输出代码文件路径(境_, "src/a。琪"), 获取输出文件路径(境_, "src/a。琪") + ".ll");
  EXPECT_EQ(事故消息([&] { 获取输出文件路径(境_, "src/a.琪"); }), "路径结尾不认识：src/a.琪");
}

TEST_F(OutputPaths, EveryOtherSourceKeepsItsWholePathBesideThem) {
  EXPECT_EQ(输出("src/a.qiyu"), 工作 + "/K.其余.nosync" + 工作 + "/src/a.qiyu");
  // "/w2" begins with the text of the working directory "/w" but is not inside it. Cutting off
  // that text would leave "2/x。琪", the same output as the genuine inner file "2/x。琪" checked last.
  EXPECT_EQ(输出(目录_.路径() + "/w2/x。琪"), 工作 + "/K.其余.nosync" + 目录_.路径() + "/w2/x。琪");
  EXPECT_EQ(输出("../w/src/a。琪"), 工作 + "/K.nosync/src/a");
  EXPECT_EQ(输出("2/x。琪"), 工作 + "/K.nosync/2/x");
}

// Links are resolved before a source is judged inside or outside: a link in the working directory
// that leads out counts as outside, and one that leads to "src" shares the outputs of "src".
TEST_F(OutputPaths, ALinkedFolderLeadsToTheRealPlace) {
  fs::create_directories(目录_.路径() + "/外");
  fs::create_directory_symlink(目录_.路径() + "/外", "链");
  fs::create_directory_symlink("src", "内链");
  EXPECT_EQ(输出("链/b。琪"), 工作 + "/K.其余.nosync" + 目录_.路径() + "/外/b。琪");
  EXPECT_EQ(输出("内链/b。琪"), 工作 + "/K.nosync/src/b");
}

// Each setting adds its own part to the folder name, so outputs of different modes do not
// overwrite each other. The toolchain path appears escaped, while of the bundle path only the fact
// that it is set shows.
TEST_F(OutputPaths, ModesGetFoldersOfTheirOwn) {
  境_.配置.生成网页汇编 = true;
  境_.配置.网页汇编工具链目录 = "/opt/wasi-sdk";
  境_.配置.可移植自举包输出路径 = "包";
  EXPECT_EQ(输出("src/a。琪"), 工作 + "/K.nosync.wasm-wasip1-tail-call._opt_wasi_sdk.portable-bundle/src/a");
}

class Programs : public testing::Test {
 protected:
  临时目录 目录_;
};

TEST_F(Programs, AnEntryIsCompiledUnderItsRealPathAndShownAsGiven) {
  写入("w/入口。琪", "「一」者「1」也。\n");
  fs::create_directory_symlink("w", "链");
  // The folder has to exist, or the path "w/子/../入口。琪" could not be opened.
  fs::create_directories("w/子");
  for (std::string 入口 : {"w/子/../入口。琪", "链/入口。琪", "./w/入口。琪"}) {
    上下文 境;
    编译程序(境, 入口);
    EXPECT_EQ(境.配置.文件编译顺序, std::vector<std::string>{目录_.路径() + "/w/入口。琪"}) << 入口;
    EXPECT_EQ(源文件显示路径(境, 境.名(境.配置.文件编译顺序[0])), 入口);
  }
  std::vector<std::string> 缓存们;
  for (const auto& 项 : fs::recursive_directory_iterator(".qybuild")) {
    if (项.is_regular_file()) 缓存们.push_back(fs::relative(项.path(), ".qybuild").filename().string());
  }
  // Directory iteration has no fixed order. The three runs above leave only one set of six files,
  // since every spelling led to the same real path.
  std::sort(缓存们.begin(), 缓存们.end());
  EXPECT_EQ(缓存们,
            (std::vector<std::string>{"入口.抽象语法.json", "入口.擦除后形式.json", "入口.文件依赖.json",
                                      "入口.检查后定义.json", "入口.语义标记.json", "入口.语言服务.json"}));
  上下文 境;
  EXPECT_TRUE(fs::exists(fs::path(编译器缓存目录名称(境)) / "w/入口.检查后定义.json"));
}

TEST_F(Programs, ACycleShowsTheEntryAsGiven) {
  写入("甲。琪", "寻「甲」之书。\n");
  写入("子/乙。琪", "寻「甲」之书。\n");
  // The entry 乙 only leads to the cycle and is not shown in it. In the second case the entry is
  // itself the cycle, so its first mention keeps the "./" it was given with and the import does
  // not.
  EXPECT_EQ(事故消息([] { 编译程序("子/../子/乙。琪"); }), "模块导入成环：甲。琪 → 甲。琪");
  写入("丙。琪", "寻「丙」之书。\n");
  EXPECT_EQ(事故消息([] { 编译程序("./丙。琪"); }), "模块导入成环：./丙。琪 → 丙。琪");
}

// The entry a.qiyu imports 「a」, which is found as a。琪. If both used one cache path, the entry's 乙
// would replace the 甲 that is read back here.
TEST_F(Programs, TwoSuffixesOfOneNameKeepTheirOwnDefinitions) {
  写入("a。琪", "「甲」者「1」也。\n");
  写入("a.qiyu", "寻「a」之书。\n「乙」者「2」也。\n");
  编译程序("a.qiyu");
  上下文 境;
  确认编译缓存输出路径(境);
  EXPECT_EQ(树组表示(读检查后定义(境, 境.名("a。琪")).组()),
            "[甲 := 类型判断[内建：《《内建类型：整数》》[]；(int:1)[]]]");
  EXPECT_NE(获取输出文件路径(境, "a。琪"), 获取输出文件路径(境, "a.qiyu"));
}

TEST_F(Programs, ANulInACommentOrAStringSurvivesTheCaches) {
  using namespace std::string_literals;
  // The s suffix keeps the bytes after each NUL; a plain literal converted to a string would end
  // at the first one.
  写入("入口。琪", "「：注\0释：」。\n「甲」者『前\0后』也。\n「乙」者「甲」也。\n"s);
  std::string 首次;
  {
    上下文 境;
    编译程序(境, "入口。琪");
    首次 = 树组表示(读检查后定义(境, 境.名(境.配置.文件编译顺序[0])).组());
  }
  上下文 境;
  确认编译缓存输出路径(境);
  EXPECT_EQ(树组表示(读检查后定义(境, 境.名(真实路径("入口。琪"))).组()), 首次);
  EXPECT_NE(首次.find("乙"), std::string::npos);
  EXPECT_NE(首次.find("前\0后"s), std::string::npos);
}

TEST_F(Programs, AColdCompileReadsItsSourceOnce) {
  写入("甲。琪", "「一」者「1」也。\n「二」者「一」也。\n");
  上下文 境;
  境.配置.仅执行类型检查 = true;
  所有依赖分析(境, "甲。琪");
  // With the source gone before compiling starts, the later steps must work from what the analysis
  // kept in the context; all six stages are still written.
  fs::remove("甲。琪");
  进行编译(境, 境.配置.文件编译顺序[0]);
  EXPECT_EQ(缓存阶段们(境, 境.配置.文件编译顺序[0]).size(), 6u);
}

TEST_F(Programs, OnlyTheLastCompileOrderIsKept) {
  写入("甲。琪", "「一」者「1」也。\n");
  写入("乙。琪", "寻「甲」之书。\n");
  写入("丙。琪", "「二」者「2」也。\n");
  上下文 境;
  所有依赖分析(境, "乙。琪");
  // An import comes before the file that needs it, and only the entry is listed by its real path.
  // The second analysis replaces this list and does not add to it.
  EXPECT_EQ(境.配置.文件编译顺序, (std::vector<std::string>{"甲。琪", 目录_.路径() + "/乙。琪"}));
  所有依赖分析(境, "丙。琪");
  EXPECT_EQ(境.配置.文件编译顺序, std::vector<std::string>{目录_.路径() + "/丙。琪"});
}

// Stopping after syntax leaves three of the six stages. The test that starts this program through
// PATH runs this one by name.
TEST_F(Programs, TheStopSettingsEndTheChain) {
  写入("甲。琪", "「一」者「1」也。\n");
  上下文 境;
  境.配置.仅执行语法分析 = true;
  境.配置.打印非常粗略调试信息 = false;
  所有依赖分析(境, "甲。琪");
  进行编译(境, 境.配置.文件编译顺序[0]);
  EXPECT_EQ(缓存阶段们(境, "甲。琪"), (std::vector<std::string>{"抽象语法", "文件依赖", "语义标记"}));
}

}  // namespace
}  // namespace 琪::测试
