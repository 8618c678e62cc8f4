/*
 * Checks the compiler's settings and the diagnostic output that they switch on. The first tests
 * print settings as text or set them by name; the rest capture standard error while printing under
 * chosen settings. Times are cut from captured lines so that the text can be compared exactly.
 * Tree tracing adds its own lines whenever a notation is made, ahead of the message that asked for
 * it.
 */
#include <functional>

#include "tests/抽象绑定树结构/辅助.h"
#include "基础/文本.h"

namespace 琪::测试 {
namespace {

std::string 值文(bool 值) { return 值 ? "阳" : "阴"; }
std::string 值文(int64_t 值) { return std::to_string(值); }
std::string 值文(const std::string& 值) { return "\"" + 值 + "\""; }
// Unset and set must look different even for empty text, so a present value gets a prefix and an
// absent one prints as 可无.
std::string 值文(const 全局配置::可无文本& 值) { return 值 ? "可有" + *值 : "可无"; }
std::string 值文(const 全局配置::文本列& 值) { return 值.empty() ? "罄" : 串列表示(值); }

std::string 全部设置(const 全局配置& 配置) {
  std::string 文;
// The included table expands this macro for its entries, producing one name=value line each in
// table order. A setting added to the table therefore has to be added to the expected text below
// as well.
#define 设置(类, 名, 默认值) 文 += #名 "=" + 值文(配置.名) + "\n";
#include "编译器核心/编译数据/编译配置/配置表.inc"
  return 文;
}

TEST(Settings, EveryRunStartsWithTheDefaultsInOrder) {
  EXPECT_EQ(
      全部设置(全局配置()),
      "打印详细调试信息=阴\n打印非常详细调试信息=阴\n打印粗略调试信息=阴\n打印非常粗略调试信息=阳\n"
      "仅执行语法分析=阴\n仅执行类型检查=阴\n仅生成模块=阴\n仅执行编译不运行=阳\n"
      "输出可执行文件路径=可无\n可移植自举包输出路径=可无\n原生链接清单路径=\"\"\n字节码打印调试信息=阳\n"
      "打印执行的外部指令=阴\n执行自我完整性检查=阴\n不加载缓存=阴\n不进行缓存=阴\n需要显式帮助=阴\n"
      "需要显式版本=阴\n需要显式关于=阴\n要编译的文件=罄\n运行时命令行参数=罄\n覆写目标三元组=可无\n"
      "不写目标三元组=阴\n不进行优化=阴\n进行优化=阴\n执行优化总轮数=3\n函数内联优化限制=500\n"
      "跨文件内联优化限制=500\n执行未使用式消除优化=阳\n执行常量展开优化=阳\n执行去柯里化优化=阳\n"
      "执行函数内联优化=阳\n执行尾调用优化=阳\n执行栈分配优化=阳\n执行函数参数优化=阳\n"
      "优化单一中间文件=阴\n打印优化调试信息=阴\n使用全局编译=阴\n目标平台=\"llvm\"\n打印优化警告信息=阳\n"
      "不检查依赖更新=阴\n编译调试打印标识符=罄\n编译调试条件检查标识符=罄\n当前模式=\"regular\"\n"
      "单一工作模式任务=\"to_be_set\"\n文件编译顺序=罄\n跳过编译优化诸名称=罄\n使用并行编译=阴\n"
      "并行编译上限=0\n使用静态链接=阳\n进入调试模式=阴\n写二进制文件调试标签=阳\n保存编译期中间产物=阴\n"
      "编译期属性=罄\n优化内联复杂度=12\n生成网页汇编=阴\n网页汇编工具链目录=\"./qy_wasi_sdk\"\n");
}

TEST(Settings, TheBundleQuestionFollowsItsPath) {
  全局配置 配置;
  EXPECT_FALSE(配置.正在生成可移植自举包());
  // An empty path still counts as set, because the question is whether a value is present and not
  // whether it has text.
  配置.可移植自举包输出路径 = "";
  EXPECT_TRUE(配置.正在生成可移植自举包());
  配置.可移植自举包输出路径.reset();
  EXPECT_FALSE(配置.正在生成可移植自举包());
}

TEST(Settings, SettingsAreSetByTheirOwnNames) {
  全局配置 配置;
  配置.按名设置("仅执行编译不运行", "阴");
  配置.按名设置("执行优化总轮数", "7");
  // Setting a list by name appends, so a and then b leaves both, while the scalar settings replace
  // their value.
  配置.按名设置("编译调试打印标识符", "a");
  配置.按名设置("编译调试打印标识符", "b");
  配置.按名设置("覆写目标三元组", "wasm32");
  配置.按名设置("目标平台", "js");
  EXPECT_EQ(值文(配置.仅执行编译不运行) + 值文(配置.执行优化总轮数) + 值文(配置.编译调试打印标识符) +
                值文(配置.覆写目标三元组) + 值文(配置.目标平台),
            "阴7【a，b】可有wasm32\"js\"");
  EXPECT_EQ(事故消息([&] { 配置.按名设置("没有", "阳"); }), "没有这个设置：没有");
  EXPECT_EQ(事故消息([&] { 配置.按名设置("进行优化", "是"); }), "设置进行优化的值须为阳或阴：是");
  // The whole text must be a number; a leading 3 followed by a letter is refused.
  EXPECT_EQ(事故消息([&] { 配置.按名设置("并行编译上限", "3x"); }), "设置并行编译上限的值须为整数：3x");
}

class Output : public 树测试 {
 protected:
  /// What `动作` writes on standard error, with the time prefix of each line that has one cut.
  static std::string 输出(const std::function<void()>& 动作) {
    // The action must not let an exception out, since the capture would stay open and googletest
    // allows one at a time. Tests of raising messages therefore catch inside the action.
    testing::internal::CaptureStderr();
    动作();
    return 去掉行首时间(testing::internal::GetCapturedStderr());
  }
};

TEST_F(Output, OnlyTheVeryCoarseLevelPrintsByDefaultAndSilentMessagesAreNeverBuilt) {
  int 造过 = 0;
  auto 消息 = [&](const std::string& 文) {
    // The text is wrapped in a callable that counts its runs, which shows whether a disabled level
    // still builds its message. Of the five calls below, one does.
    return [&造过, 文] {
      ++造过;
      return 文;
    };
  };
  EXPECT_EQ(输出([&] {
              非常粗略调试打印行(境, 消息("甲"));
              粗略调试打印行(境, 消息("乙"));
              详细调试打印行(境, 消息("丙"));
              非常详细调试打印行(境, 消息("丁"));
              编译调试打印行(境, "anf_info", 消息("戊"));
            }),
            "甲\n");
  EXPECT_EQ(造过, 1);
  境.配置.打印非常粗略调试信息 = false;
  境.配置.打印详细调试信息 = true;
  境.配置.编译调试打印标识符 = {"anf_info"};
  // An identifier has to match exactly, so anf_info_2 stays silent while anf_info is listed. The
  // empty message still writes its line end, which gives the blank line in the result.
  EXPECT_EQ(输出([&] {
              非常粗略调试打印行(境, 消息("甲"));
              详细调试打印行(境, "{}：{}", "丙", 整(1));
              编译调试打印行(境, "anf_info_2", 消息("己"));
              编译调试打印行(境, "anf_info", 消息(""));
            }),
            "丙：(int:1)[]\n\n");
}

TEST_F(Output, ALineIsTheLocalTimeThenTheMessage) {
  testing::internal::CaptureStderr();
  非常粗略调试打印行(境, [] { return std::string("abc"); });
  // The pattern has to match the entire capture, so the raw string includes the line end. The
  // bracketed time has 21 characters, and the following space makes the prefix 22.
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::MatchesRegex(R"(\[[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\] abc
)"));
  EXPECT_EQ(时间前缀().size(), 22u);
}

TEST_F(Output, ChecksRunOnlyWhenTheirIdentifierIsListed) {
  int 跑过 = 0;
  编译调试条件检查(境, "chk", [&] { ++跑过; });
  // Printing and checking have separate lists, so naming the identifier for printing does not run
  // the check.
  境.配置.编译调试打印标识符 = {"chk"};
  编译调试条件检查(境, "chk", [&] { ++跑过; });
  EXPECT_EQ(跑过, 0);
  境.配置.编译调试条件检查标识符 = {"chk"};
  编译调试条件检查(境, "chk", [&] { ++跑过; });
  EXPECT_EQ(跑过, 1);
  EXPECT_EQ(编译调试条件检查(境, "chk", [] { return 5; }), 5);
  // A check that is not run yields 0 for this integer result, so a caller cannot tell it from a
  // check that returned 0.
  EXPECT_EQ(编译调试条件检查(境, "other", [] { return 5; }), 0);
}

TEST_F(Output, AMessageThatRaisesPrintsNothing) {
  EXPECT_EQ(输出([&] {
              EXPECT_EQ(事故消息([&] { 非常粗略调试打印行(境, []() -> std::string { 发生事故("坏"); }); }),
                        "坏");
            }),
            "");
}

TEST_F(Output, TheTreeTraceShowsEverySubtreeAndKindBeforeTheLine) {
  境.配置.编译调试打印标识符 = {"log_print_tree"};
  境.配置.打印非常粗略调试信息 = true;
  // The dump of the whole tree comes first, then its node name, then the child. The finished line
  // follows because its arguments are turned into text before it is written.
  std::string 行们 = 输出([&] { 非常粗略调试打印行(境, "看{}", 元组({自("x")})); });
  EXPECT_EQ(
      行们,
      "[琪语通用值打印] print_log: <构造器(1)：元组(2): [<构造器(37)：元组(0): []>, <构造器(2)：元组(2): "
      "[<构造器(4)：元组(1): [堆字节串（长度：1）]>, <构造器(1)：元组(0): []>]>]>\n"
      "表达式表示\n"
      "[琪语通用值打印] print_log: <构造器(37)：元组(0): []>\n"
      "节点名表示\n"
      "[琪语通用值打印] print_log: <构造器(4)：元组(1): [堆字节串（长度：1）]>\n"
      "表达式表示\n"
      "看元组[「 x 」]\n");
  EXPECT_EQ(输出([&] { 非常粗略调试打印行(境, "{}", 节点名称(节点::整数节点, 3)); }),
            "[琪语通用值打印] print_log: <构造器(13)：元组(1): [整数：3]>\n节点名表示\n(int:3)\n");
}

// The notation reports each call itself, so a tree that an error shows is traced as well, under the settings
// of the innermost context alive.
TEST_F(Output, TheTreeTraceCoversEveryNotationUnderTheInnermostLiveContext) {
  境.配置.编译调试打印标识符 = {"log_print_tree"};
  const std::string 一的跟踪 =
      "[琪语通用值打印] print_log: <构造器(1)：元组(2): [<构造器(13)：元组(1): [整数：1]>, "
      "<构造器(1)：元组(0): []>]>\n"
      "表达式表示\n[琪语通用值打印] print_log: <构造器(13)：元组(1): [整数：1]>\n节点名表示\n";
  // Building the error text makes a notation too, so the trace appears although no debug line was
  // printed.
  EXPECT_EQ(输出([&] { EXPECT_EQ(事故消息([&] { 发生事故("坏{}", 整(1)); }), "坏(int:1)[]"); }), 一的跟踪);
  {
    // The inner context starts with default settings and governs notations while it lives, so
    // tracing stops here and resumes once the scope ends.
    上下文 内;
    EXPECT_EQ(输出([&] { 示(整(1)); }), "");
  }
  EXPECT_EQ(输出([&] { 示(整(1)); }), 一的跟踪);
}

// A notation cut short, as a match's text in the compiled program is, still traces the whole tree.
TEST_F(Output, TheTreeTraceOfACutNotationCoversTheWholeTree) {
  境.配置.编译调试打印标识符 = {"log_print_tree"};
  const 表达式 式 = 元组({整(1), 自("x")});
  const std::string 全跟踪 = 输出([&] { 示(式); });
  std::string 文;
  // The limit of 0 cuts the text short after its beginning, but the trace must equal that of the
  // full notation.
  EXPECT_EQ(输出([&] { 追加表达式表示(文, 式, 0); }), 全跟踪);
  EXPECT_TRUE(文.starts_with("元组[")) << 文;
}

}  // namespace
}  // namespace 琪::测试
