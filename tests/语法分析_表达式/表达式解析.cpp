/*
 * Checks the expression parser from its parts upward: the kind given to a keyword, the notation of
 * the parser stack, one step of input analysis, and then whole parses by tree, drafts or message.
 * The small tests build tokens and stacks by hand, while the whole parses mostly lex statement
 * text. Trees are compared as one-line text, so a change of notation fails these tests too. The
 * last test puts random statements through the pruned and the unpruned parse and needs equal
 * outcomes.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/支持/环境.h"
#include "tests/支持/用例.h"
#include "tests/语法分析_表达式/支持.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/抽象绑定树结构/注释附加.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译数据/操作符/内建操作符/总集.h"
#include "编译器核心/编译数据/操作符/操作符操作.h"
#include "编译器核心/编译步骤/语法分析/表达式解析内部.h"
#include "编译器核心/编译步骤/语法分析/表达式解析操作符分类.h"

namespace 琪::测试 {
namespace {

// The name must be that of a default operator to the character, 〇 and □ included. The result
// refers to the operator itself, not to an element of the local set.
const 操作符& 按符名(上下文& 境, std::string_view 符名) {
  操作符集 集 = 默认操作符(境);
  auto 处 = std::find_if(集.begin(), 集.end(), [&](const 操作符* 符) { return 符->符名 == 符名; });
  EXPECT_NE(处, 集.end()) << 符名;
  return **处;
}

TEST(TokenKinds, ClassDecidesBeforeTheBuiltinPrefixes) {
  上下文 境;
  const std::pair<std::string_view, 语义标记种类> 诸例[] = {
      {"寻观诵〇之书", 结构操作符标记}, {"〇立〇也", 结构操作符标记},   {"〇即〇也", 结构操作符标记},
      {"化〇者□而〇", 类型操作符标记},  {"〇也〇", 类型操作符标记},     {"〇合〇", 类型操作符标记},
      {"〇与〇", 普通操作符标记},       {"〇或〇", 控制操作符标记},     {"有〇则〇", 控制操作符标记},
      {"虑□者〇而〇", 控制操作符标记},  {"〇；〇", 普通操作符标记},     {"〇于〇", 普通操作符标记},
      {"（〇）", 普通操作符标记},       {"〇【〇，】", 普通操作符标记}, {"《《C调用》》名〇", 普通操作符标记},
  };
  for (const auto& [符名, 种类] : 诸例) {
    const 操作符& 符 = 按符名(境, 符名);
    // Each literal part of a template must get the kind of its operator: 化〇者□而〇 is checked for 化,
    // 者 and 而.
    for (const 组件& 件 : 符.组) {
      if (件.是字符串组件()) {
        EXPECT_EQ(操作符标记种类(境, 符, 件.串), 种类) << 件.串;
      }
    }
  }
  const std::pair<std::string_view, 语义标记种类> 内建例[] = {
      {"《《内建类型：动态分类值》》", 内建类型标记},
      {"《《内建函数：以当前续延调用》》", 内建函数标记},
      {"《《内建有：元》》", 内建常量标记},
      {"《《内建爻：阳》》", 内建常量标记},
  };
  for (const auto& [符名, 种类] : 内建例) EXPECT_EQ(操作符标记种类(境, 按符名(境, 符名), 符名), 种类) << 符名;
}

TEST(TokenKinds, SetsCompareNumbersAndTheRestReadsTheText) {
  上下文 境;
  EXPECT_EQ(结构操作符们(境).size(), 11u);
  EXPECT_EQ(类型操作符们(境).size(), 6u);
  EXPECT_EQ(控制操作符们(境).size(), 10u);
  // An impostor with the text of a builtin type but the number of 〇者〇也: the number is looked up
  // first, so it counts as structural.
  操作符 冒名{{{组件::形::字符串组件, "《《内建类型：甲》》"}}, 按符名(境, "〇者〇也").标号, nullptr, "甲"};
  EXPECT_EQ(操作符标记种类(境, 冒名, "《《内建类型：甲》》"), 结构操作符标记);
  // With -1 the number is in none of the sets and the text decides. A text cut off after 《《内建
  // matches neither the type nor the function prefix and falls to constant; an empty one is
  // ordinary.
  冒名.标号 = -1;
  EXPECT_EQ(操作符标记种类(境, 冒名, "《《内建类型：甲》》"), 内建类型标记);
  EXPECT_EQ(操作符标记种类(境, 冒名, "《《内建"), 内建常量标记);
  EXPECT_EQ(操作符标记种类(境, 冒名, ""), 普通操作符标记);
  EXPECT_FALSE(操作符在集合中(冒名, {}));
}

TEST(ParserStack, NotationShowsTheElementsFromTheBottomUp) {
  上下文 境;
  const 操作符& 于 = 按符名(境, "〇于〇");
  栈 空;
  EXPECT_EQ(栈表示(空), "（已反转）");
  栈 三 = 空.压入(栈素::栈式(自由变量(境.名("甲")), {}))
              .压入(栈素::栈操作符({{&于, 1}}, 境.名("于")))
              .压入(栈素::栈绑定(境.名("乙"), {境.名("注")}, {}));
  // The 1 after the operator is the place of 于 in 〇于〇, where the hole before it is 0. The binder's
  // comment 注 does not appear in this notation.
  EXPECT_EQ(栈表示(三), fmt::format("（已反转）式：「 甲 」|··操作符({}.1)：于|··绑定：乙|", 操作符表示(于)));
  EXPECT_EQ(栈素表示(栈素::栈操作符({}, 境.名("于"))), "操作符()：|");
  EXPECT_EQ(栈素表示(栈素::栈文件结尾()), "EOF");
  EXPECT_EQ(三.长度(), 3u);
  // Popping two takes off the binder and the operator, which leaves the expression pushed first on
  // top.
  EXPECT_EQ(三.弹出(2).顶().式.变量名(), "甲");
}

// Input analysis is asked about one position of a stack built by hand.
class InputAnalysis : public testing::Test {
 protected:
  // Makes a bare keyword token, whereas 变 makes an operand; the parser tells them apart by node,
  // not by their characters.
  表达式 字(std::string_view 文) { return 式节点({节点::具体字符节点, 境.名(文)}); }
  表达式 变(std::string_view 名) { return 自由变量(境.名(名)); }
  // The number beside each name is the index of the keyword among the template's parts, holes
  // counted: 者 is 1 in 〇者〇也 but 2 in 化〇者□而〇.
  栈素 操作符素(std::initializer_list<std::pair<std::string_view, int>> 候选们, std::string_view 关键词) {
    符序列 符序们;
    for (auto [符名, 序] : 候选们) 符序们.push_back({&按符名(境, 符名), 序});
    return 栈素::栈操作符(std::move(符序们), 境.名(关键词));
  }
  std::vector<std::string> 分析(const 栈& 栈, const 表达式列& 词元) {
    解析过程 过(境, 境.名(""), 词元);
    std::vector<备选> 备选们;
    // Position 0 is the one asked about. Each alternative lists what it would push, not the whole
    // stack, and 余 is the count of tokens it leaves: 4 tokens with 后位置 2 give 余2.
    过.分析输入(栈, 0, 备选们);
    std::vector<std::string> 出;
    出.reserve(备选们.size());
    for (const 备选& 选 : 备选们)
      出.push_back(fmt::format("{} 余{}", 栈表示(选.待压()), 词元.size() - 选.后位置));
    return 出;
  }

  上下文 境;
};

// 化 opens both 化〇而〇 and 化〇者□而〇. One element carries both candidates, so the choice can wait for a
// later keyword instead of doubling the readings here.
TEST_F(InputAnalysis, AKeywordSharedByTwoOperatorsIsOneElement) {
  auto 出 = 分析(栈(), {字("化"), 变("甲")});
  ASSERT_EQ(出.size(), 1u);
  EXPECT_EQ(出[0], fmt::format("（已反转）操作符({}.0,{}.0)：化| 余1", 操作符表示(按符名(境, "化〇而〇")),
                               操作符表示(按符名(境, "化〇者□而〇"))));
}

// The longest match does not win: 寻, 寻观 and 寻观诵 are offered in that order, leaving 3, 2 and 1 of
// the four tokens.
TEST_F(InputAnalysis, EveryMatchingKeywordLengthIsAnAlternative) {
  auto 出 = 分析(栈(), {字("寻"), 字("观"), 字("诵"), 变("甲")});
  ASSERT_EQ(出.size(), 3u);
  EXPECT_TRUE(出[0].ends_with("：寻| 余3"));
  EXPECT_TRUE(出[1].ends_with("：寻观| 余2"));
  EXPECT_TRUE(出[2].ends_with("：寻观诵| 余1"));
}

TEST_F(InputAnalysis, AContinuingKeywordComesBeforeTheSameInfixKeyword) {
  // After 化「甲」, 者 may continue 化〇者□而〇 as part 2 or take 「甲」 as the left operand of 〇者〇也 as part 1.
  // 化〇而〇 drops out, as it wants 而 next.
  栈 起 = 栈().压入(操作符素({{"化〇而〇", 0}, {"化〇者□而〇", 0}}, "化")).压入(栈素::栈式(变("甲"), {}));
  auto 出 = 分析(起, {字("者"), 变("乙"), 字("而")});
  ASSERT_EQ(出.size(), 2u);
  EXPECT_EQ(出[0], fmt::format("（已反转）操作符({}.2)：者| 余2", 操作符表示(按符名(境, "化〇者□而〇"))));
  EXPECT_EQ(出[1], fmt::format("（已反转）操作符({}.1)：者| 余2", 操作符表示(按符名(境, "〇者〇也"))));
}

TEST_F(InputAnalysis, ABinderKeepsItsCommentsAndNeedsItsKeyword) {
  栈 起 = 栈().压入(操作符素({{"会□而〇", 0}}, "会"));
  表达式 带注释甲 = 添加注释列到表达式(境, 变("甲"), {境.名("前")}, {境.名("后")});
  表达式列 词元{带注释甲, 字("而"), 变("乙")};
  // Calls the parser directly because the text that 分析 returns would not show the binder's
  // comments.
  解析过程 有注释(境, 境.名(""), 词元);
  std::vector<备选> 备选们;
  有注释.分析输入(起, 0, 备选们);
  ASSERT_EQ(备选们.size(), 1u);
  // Two elements are pushed in one step, the binder and the 而 after it. That is why the wrong
  // keyword 以, or a string in place of the identifier, leaves no alternative at all below.
  ASSERT_EQ(备选们[0].待压().size(), 2u);
  EXPECT_EQ(备选们[0].待压()[0].名, "甲");
  EXPECT_EQ(备选们[0].待压()[0].前注释, std::vector<名称>{境.名("前")});
  EXPECT_EQ(备选们[0].待压()[0].后注释, std::vector<名称>{境.名("后")});
  EXPECT_TRUE(分析(起, {变("甲"), 字("以"), 变("乙")}).empty());
  EXPECT_TRUE(分析(起, {式节点({节点::字符串节点, 境.名("甲")}), 字("而")}).empty());
}

TEST_F(InputAnalysis, ACommentedOperandStaysWrapped) {
  表达式 带注释乙 = 添加注释列到表达式(境, 变("乙"), {境.名("注")}, {});
  解析结果 果 = 进行解析及语义标记(境, 境.名(""), 表达式列{变("甲"), 字("于"), 带注释乙});
  EXPECT_EQ(表达式表示(果.式), "ap[「 甲 」；arg[带注释(前1,后0)[「 乙 」]]]");
  // The wrapper stays in the tree, yet the draft is that of the plain identifier beneath it.
  EXPECT_EQ(草稿表示(果.草稿们), "引用标识符:甲 普通操作符:于 引用标识符:乙");
}

TEST_F(InputAnalysis, MalformedPositionsRaise) {
  表达式 包字 = 式节点({节点::带注释节点, 境.保管(注释组{})}, {字("者")});
  EXPECT_EQ(事故消息([&] { 分析(栈(), {包字}); }), "带注释词法元素不是字符串或标识符");
  // Two expressions with no keyword between them break the stack's own rule and raise. An operand
  // in the input after one on the stack, as below, is merely a reading that yields no alternative.
  栈 两式 = 栈().压入(操作符素({{"〇于〇", 1}}, "于"))
                .压入(栈素::栈式(变("甲"), {}))
                .压入(栈素::栈式(变("乙"), {}));
  EXPECT_EQ(事故消息([&] { 分析(两式, {字("于")}); }), "栈上不应当存在连续表达式！");
  EXPECT_TRUE(分析(栈().压入(栈素::栈式(变("甲"), {})), {变("乙")}).empty());
  EXPECT_TRUE(分析(栈(), {}).empty());
}

TEST(ExpressionParser, EntriesAgreeAndDraftsFollowTheSource) {
  上下文 境;
  表达式列 词元 = 语句词元(境, "「甲」者会「乙」而『文』附「乙」也");
  解析结果 果 = 进行解析及语义标记(境, 境.名(""), 词元);
  // Both parses share one 境 and may draw different numbers from it, so the numbers are masked
  // before comparing.
  EXPECT_EQ(遮蔽序数(表达式表示(进行解析(境, 境.名(""), 词元))), 遮蔽序数(表达式表示(果.式)));
  EXPECT_EQ(草稿表示(果.草稿们),
            "引用标识符:甲 结构操作符:者 控制操作符:会 绑定标识符:乙 控制操作符:而 字符串:文 普通操作符:附 "
            "引用标识符:乙 结构操作符:也");
}

TEST(ExpressionParser, TracingChangesNothingButStandardError) {
  上下文 境;
  表达式列 词元 = 语句词元(境, "「甲」于「乙」于「丙」者「丁」也");
  std::string 安静 = 表达式表示(进行解析(境, 境.名(""), 词元));
  境.配置.打印详细调试信息 = 境.配置.打印非常详细调试信息 = true;
  testing::internal::CaptureStderr();
  std::string 跟踪时 = 表达式表示(进行解析(境, 境.名(""), 词元));
  std::string 行们 = testing::internal::GetCapturedStderr();
  // Compared without masking, so the statement must be one whose tree holds no drawn number.
  EXPECT_EQ(跟踪时, 安静);
  for (std::string_view 片 :
       {"正在执行单一步骤，输入是：[『于』ᶜ[]；", "， 栈是（已反转）式：「 甲 」|", "移位或规约一步：",
        "[D][D]正在匹配操作符，序数：1，操作符：操作符(", "检查可以规约：阳，栈：", "参数获取成功",
        "进行操作符规约后栈之一：", "进行操作符规约中："})
    EXPECT_NE(行们.find(片), std::string::npos) << 片;
}

TEST(ExpressionParser, DeepInputsNeitherOverflowNorCrawl) {
  上下文 境;
  constexpr int 深度 = 50'000;
  std::string 括号;
  for (int 序 = 0; 序 < 深度; ++序) 括号 += "（";
  括号 += "「甲」";
  for (int 序 = 0; 序 < 深度; ++序) 括号 += "）";
  // Parentheses leave no node behind: 50,000 pairs give the bare variable.
  EXPECT_EQ(进行解析(境, 境.名(""), 语句词元(境, 括号)).变量名(), "甲");

  std::string 链 = "「甲」";
  for (int 序 = 0; 序 < 深度; ++序) 链 += "；「甲」";
  表达式 式 = 进行解析(境, 境.名(""), 语句词元(境, 链));
  int 长 = 0;
  // The chain nests to the right, so the walk follows child 1. 50,000 separators join 50,001
  // items, and the nodes counted are the separators.
  for (const 表达式* 处 = &式; 处->是(节点::顺序执行节点); 处 = &(*处)[1]) ++长;
  EXPECT_EQ(长, 深度);

  std::string 列表 = "「列」【「甲」";
  for (int 序 = 1; 序 < 深度; ++序) 列表 += "，「甲」";
  式 = 进行解析(境, 境.名(""), 语句词元(境, 列表 + "】"));
  长 = 0;
  // Each item is a call of 缀 with three children, the last wrapping the rest of the list. The walk
  // ends at 罄; as the loop above starts at 1, there are 50,000 items and as many calls.
  for (const 表达式* 处 = &式; 处->是(节点::函数调用, 3); 处 = &(*处)[2][0]) ++长;
  EXPECT_EQ(长, 深度);

  std::string 嵌套 = "「子」者";
  for (int 层 = 0; 层 < 30; ++层) 嵌套 += "递归虑「甲」其「整数」者";
  嵌套 += "「值」";
  for (int 层 = 0; 层 < 30; ++层) 嵌套 += "而「甲」";
  EXPECT_TRUE(进行解析(境, 境.名(""), 语句词元(境, 嵌套 + "也")).是(节点::定义声明近似类型节点));
}

// However the commas group and wherever the sequence goes, every operator and the parse see one comma
// sequence node whose items are those of its operands, a sequence node as operand opened one level.
TEST(ExpressionParser, EveryoneSeesTheCommaSequenceFlat) {
  上下文 境;
  const std::string 三项 = "逗号序列[「 甲 」；「 乙 」；「 丙 」]";
  const std::string 列三 =
      "ap[「 缀 」；arg[「 1 」]；arg[ap[「 缀 」；arg[「 2 」]；arg[ap[「 缀 」；arg[「 3 」]；arg[「 罄 "
      "」]]]]]]";
  // A trailing comma adds no item, and a 列 list inside a C call's arguments stays one item,
  // because just comma sequences are opened.
  const std::pair<std::string_view, std::string> 诸例[] = {
      {"「甲」，「乙」", "逗号序列[「 甲 」；「 乙 」]"},
      {"「甲」，「乙」，「丙」", 三项},
      {"（「甲」，「乙」），「丙」", 三项},
      {"「甲」，（「乙」，「丙」）", 三项},
      {"（（「甲」，「乙」），「丙」），「丁」", "逗号序列[「 甲 」；「 乙 」；「 丙 」；「 丁 」]"},
      {"「甲」与（「乙」，「丙」）", "元组[「 甲 」；逗号序列[「 乙 」；「 丙 」]]"},
      {"（「甲」，「乙」，「丙」）与「丁」", "元组[" + 三项 + "；「 丁 」]"},
      {"「列」【「1」，「2」，「3」】", 列三},
      {"「列」【（「1」，「2」），「3」】", 列三},
      {"「列」【「1」，（「2」，「3」），】", 列三},
      {"「典」【「甲」，「乙」，「丙」】", "通用序列[「 典 」；「 甲 」；「 乙 」；「 丙 」]"},
      {"《《C调用》》名「函」【「甲」，（「乙」，「丙」）】",
       "外部调用[「 函 」；元组[「 甲 」；「 乙 」；「 丙 」]]"},
      {"《《C调用》》名「函」【「列」【「甲」，「乙」】，「丙」】",
       "外部调用[「 函 」；元组[ap[「 缀 」；arg[「 甲 」]；arg[ap[「 缀 」；arg[「 乙 」]；arg[「 罄 "
       "」]]]]；「 丙 」]]"},
  };
  for (const auto& [源码, 期望] : 诸例) EXPECT_EQ(解析表示(境, 源码), 期望) << 源码;
}

// 〇与〇, 〇合〇 and 化〇而〇 group to the right and take the items of a right operand of their own kind, so
// every operator and the parse see one node per chain; a chain on the left, or in a domain, is one item.
TEST(ExpressionParser, EveryoneSeesRightChainsFlat) {
  上下文 境;
  // Flattening needs the same kind on the right: a comma sequence between two 与 stays one item,
  // and in 化化「甲」而「乙」而「丙」 the inner arrow is the domain and stays whole.
  const std::pair<std::string_view, std::string_view> 诸例[] = {
      {"「甲」与「乙」与「丙」", "元组[「 甲 」；「 乙 」；「 丙 」]"},
      {"「甲」与（「乙」与「丙」）", "元组[「 甲 」；「 乙 」；「 丙 」]"},
      {"（「甲」与「乙」）与「丙」", "元组[元组[「 甲 」；「 乙 」]；「 丙 」]"},
      {"「甲」与（「乙」，「丙」）与「丁」", "元组[「 甲 」；逗号序列[「 乙 」；「 丙 」]；「 丁 」]"},
      {"「甲」合「乙」合「丙」", "元组类型[「 甲 」；「 乙 」；「 丙 」]"},
      {"（「甲」合「乙」）合「丙」", "元组类型[元组类型[「 甲 」；「 乙 」]；「 丙 」]"},
      {"化「甲」而化「乙」而「丙」", "→[「 甲 」；「 乙 」；「 丙 」]"},
      {"化「甲」而（化「乙」而「丙」）", "→[「 甲 」；「 乙 」；「 丙 」]"},
      {"化化「甲」而「乙」而「丙」", "→[→[「 甲 」；「 乙 」]；「 丙 」]"},
      {"化「甲」合「乙」而「甲」合「乙」", "→[元组类型[「 甲 」；「 乙 」]；元组类型[「 甲 」；「 乙 」]]"},
      {"化「甲」而「乙」与「丙」", "→[「 甲 」；元组[「 乙 」；「 丙 」]]"},
      {"「列」【「甲」与「乙」，「丙」】",
       "ap[「 缀 」；arg[元组[「 甲 」；「 乙 」]]；arg[ap[「 缀 」；arg[「 丙 」]；arg[「 罄 」]]]]"},
  };
  for (const auto& [源码, 期望] : 诸例) EXPECT_EQ(解析表示(境, 源码), 期望) << 源码;
  std::string 消息 = 解析表示(境, "化「甲」合「乙」合「丙」者「甲」而「整数」");
  // This statement fails, so the text is a message showing the stack. The bars on both sides show
  // that the chain is already a single stack element before the parse has finished.
  EXPECT_NE(消息.find("|··式：元组类型[「 甲 」；「 乙 」；「 丙 」]|··"), std::string::npos) << 消息;
  EXPECT_EQ(消息.find("草稿"), std::string::npos) << 消息;
}

// A message that shows a stack with commas on it shows them as the sequence node.
TEST(ExpressionParser, StacksInMessagesShowTheCommaSequenceFlat) {
  上下文 境;
  std::string 消息 = 解析表示(境, "化「甲」，「乙」，「丙」者「甲」而「整数」");
  EXPECT_NE(消息.find("当前栈是："), std::string::npos) << 消息;
  EXPECT_NE(消息.find("|··式：逗号序列[「 甲 」；「 乙 」；「 丙 」]|··"), std::string::npos) << 消息;
  EXPECT_EQ(消息.find("草稿"), std::string::npos) << 消息;
}

// Each C call before 【 splits into two readings, and with a 「，】」 ahead neither can be dropped early. The
// statement is wrong, since a sequence headed by a string has no meaning, and the parse gives up in bounded
// time instead of following 2⁴⁰ readings.
TEST(ExpressionParser, ReadingsWithoutEndAreCutShort) {
  上下文 境;
  std::string 源码 = "（";
  for (int 层 = 0; 层 < 40; ++层) 源码 += "《《C调用》》名『f』【「甲」，";
  源码 += "「乙」";
  for (int 层 = 0; 层 < 40; ++层) 源码 += "，】";
  EXPECT_TRUE(解析表示(境, 源码 + "）").starts_with("无法解析，可能的理解：\n"));
}

// The outcome of one parse, with the counter's digits masked: readings that the pruned parse drops would
// have drawn numbers for their constructor declarations and concatenations too.
std::string 结局(bool 原样, std::span<const std::string> 片们) {
  // A fresh 境 for each call keeps one parse's names and numbers out of the next. Lexing is inside
  // the `try` too, so a refusal at any stage is an outcome to compare.
  上下文 境;
  std::string 源码;
  for (const std::string& 片 : 片们) 源码 += 片;
  try {
    表达式列 词元 = 语句词元(境, 源码);
    名称 路径 = 境.名("甲。琪");
    解析结果 果 = 原样 ? 进行原样解析(境, 路径, 词元) : 进行解析及语义标记(境, 路径, 词元);
    return 遮蔽序数(全部替换(表达式表示(果.式), "琪#", "琪") + "\n" + 草稿表示(果.草稿们));
  } catch (const 事故& 误) {
    return 遮蔽序数(全部替换(误.消息, "琪#", "琪"));
  }
}

// Random statements, half of them built from the templates of the default set and then perhaps damaged,
// half of them bare token soup. Dropping readings must never change an outcome.
TEST(ExpressionParser, DroppingReadingsNeverChangesTheOutcome) {
  上下文 境;
  操作符集 集 = 默认操作符(境);
  // The fixed seed gives the same numbers on each run, so a failing statement can be met again.
  std::mt19937 随机(20261228);
  const std::vector<std::string> 叶 = {"「甲」", "「乙」", "「1」", "『文』", "「列」", "《《内建爻：阳》》"};
  std::vector<std::string> 碎片 = 叶;
  碎片.push_back("「：注：」");
  for (const 操作符* 符 : 集) {
    for (const 组件& 件 : 符->组) {
      // Builtin names are left out of the fragments, apart from the one among the leaves, so that
      // they do not crowd out the keywords.
      if (件.是字符串组件() && !件.串.starts_with("《《内建")) 碎片.emplace_back(件.串);
    }
  }
  auto 生成 = [&](auto&& 自身, int 深, std::vector<std::string>& 出) -> void {
    // A leaf is forced at depth 0 and chosen one time in three before that, which bounds the
    // recursion. The lambda gets itself as an argument because it cannot name itself.
    if (深 == 0 || 随机() % 3 == 0) return 出.push_back(叶[随机() % 叶.size()]);
    const 操作符& 符 = *集[随机() % 集.size()];
    for (const 组件& 件 : 符.组) {
      if (件.是字符串组件())
        出.emplace_back(件.串);
      else if (件.种类 == 组件::形::绑定组件)
        出.push_back("「乙」");
      else
        自身(自身, 深 - 1, 出);
    }
  };
  int 成功数 = 0;
  for (int 例 = 0; 例 < 3000; ++例) {
    std::vector<std::string> 片们;
    if (例 % 2 == 0) {
      生成(生成, 4, 片们);
      // Erasing may leave nothing, so the insertion below divides by the size plus one: it never
      // divides by zero, and it can also append at the end.
      if (随机() % 3 == 0) 片们.erase(片们.begin() + long(随机() % 片们.size()));
      if (随机() % 3 == 0)
        片们.insert(片们.begin() + long(随机() % (片们.size() + 1)), 碎片[随机() % 碎片.size()]);
    } else {
      for (size_t 个 = 1 + 随机() % 10; 个-- > 0;) 片们.push_back(碎片[随机() % 碎片.size()]);
    }
    std::string 剪枝 = 结局(false, 片们);
    // Counts outcomes that begin with none of these three refusals.
    成功数 += !剪枝.starts_with("无法解析") && !剪枝.starts_with("未定义") && !剪枝.starts_with("多于");
    ASSERT_EQ(剪枝, 结局(true, 片们)) << fmt::format("{}", fmt::join(片们, ""));
  }
  // Without this floor the test could pass by comparing little but error messages: more than 300
  // of the 3000 statements must get past those refusals.
  EXPECT_GT(成功数, 300);
}

}  // namespace
}  // namespace 琪::测试
