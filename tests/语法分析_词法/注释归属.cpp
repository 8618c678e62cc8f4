/*
 * Checks how comments in a statement find their owners. Tokens made by hand or by the lexer go
 * through 分离语句注释, which takes the comments out, and 包装语句注释, which puts those without an owner back
 * around the parsed expression. Results are compared as the text from 词元表示, where {前|后} marks a
 * comment wrapper and ⟪前|后⟫ a top-level one. The remaining tests call the single steps directly:
 * joining wrappers, finding a carrier, removing comments and raising on misuse.
 */
#include "编译器核心/编译步骤/语法分析/注释归属.h"

#include <gmock/gmock.h>

#include "tests/支持/环境.h"
#include "tests/语法分析_词法/词元表示.h"
#include "基础/文本.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译步骤/语法分析/表达式解析.h"
#include "编译器核心/编译步骤/语法分析/词法分析.h"
#include "编译器核心/编译步骤/语法分析/语句切分.h"

namespace 琪 {
namespace {

using 测试::事故消息;

// Each test gets a fresh fixture, so names and tokens made in one test's context do not reach
// another. Expressions compared by identity must come from the same 境.
class CommentAttachment : public testing::Test {
 protected:
  表达式 前(std::string_view 文) { return 式节点({节点::词法注释节点, 境.名(文), 前置注释}); }
  表达式 后(std::string_view 文) { return 式节点({节点::词法注释节点, 境.名(文), 后置注释}); }
  // The text need not be a single character: "k1" stands for a keyword token, which cannot carry a
  // comment.
  表达式 字(std::string_view 文) { return 式节点({节点::具体字符节点, 境.名(文)}); }
  表达式 名(std::string_view 文) { return 自由变量(境.名(文)); }
  表达式 串(std::string_view 文) { return 式节点({节点::字符串节点, 境.名(文)}); }
  std::vector<名称> 文字(std::initializer_list<std::string_view> 诸文) {
    std::vector<名称> 列;
    for (std::string_view 文 : 诸文) 列.push_back(境.名(文));
    return 列;
  }

  /// The statement's parts: start comments, body, unowned leading, unowned trailing, end comments.
  std::string 分离表示(表达式段 语句) {
    const 分离后语句 分 = 分离语句注释(境, 语句);
    return fmt::format("{} / {} / {} / {} / {}", 名称间合(",", 分.开头), 词元表示(分.主体.元素),
                       名称间合(",", 分.主体.无归属前置), 名称间合(",", 分.主体.无归属后置),
                       名称间合(",", 分.末尾));
  }

  /// The unit of a source whose statements parse as their first token, built as the compile-unit parse builds
  /// it: from the last statement to the first.
  带注释编译单元 单元(std::string_view 源) {
    词元 = 词法解析顶层(境, 源);
    std::vector<分离后语句> 诸语句;
    for (表达式段 语句 : 切分顶层语句(词元)) 诸语句.push_back(分离语句注释(境, 语句));
    带注释编译单元 元;
    // A statement of comments alone gives them to the declaration after it, so that declaration
    // must already be in 元. With none there yet they join the end-of-file comments: for
    // 「：甲：」。「：乙：」 the walk stores 乙 first and then puts 甲 before it.
    for (auto 处 = 诸语句.rbegin(); 处 != 诸语句.rend(); ++处) {
      // Passing on 开头 is enough, because a statement without a body keeps all its comments there,
      // whatever their side.
      if (处->主体.元素.empty()) {
        带注释编译单元添加待定顶层注释(境, 元, 处->开头);
      } else {
        // Inserting at the front restores source order. Only the first body token stands for the
        // parsed expression, so 「甲」者「乙」也 shows up as 「甲」.
        元.声明列.insert(元.声明列.begin(), 包装语句注释(境, 处->主体.元素[0], *处));
      }
    }
    return 元;
  }

  std::string 单元表示(std::string_view 源) {
    const 带注释编译单元 元 = 单元(源);
    return 词元表示(元.声明列) + " / " + 名称间合(",", 元.文件尾注释);
  }

  上下文 境;
  表达式列 词元;
};

TEST_F(CommentAttachment, WorkedStatementGivesEachCommentItsOwner) {
  // A and B precede the first real token and G and H follow the last, so their side does not
  // matter. D goes back to 甲, while E skips k2 and lands on 文. C has no carrier before it and F
  // none after it, so both stay unowned.
  const 表达式列 语句 = {前("A"),  后("B"),  字("k1"), 后("C"),  名("甲"), 后("D"), 前("E"),
                         字("k2"), 串("文"), 前("F"),  字("k3"), 后("G"),  前("H")};
  EXPECT_EQ(分离表示(语句), "A,B / k1 「甲」{|D} k2 『文』{E|} k3 / F / C / G,H");
  // Unowned F and C form the inner wrapper around the expression; the start and end comments form
  // the outer, top-level one.
  EXPECT_EQ(词元表示(包装语句注释(境, 字("P"), 分离语句注释(境, 语句))), "P{F|C}⟪A,B|G,H⟫");
}

TEST_F(CommentAttachment, StatementsFromSource) {
  // A trailing comment looks only backwards and a leading one only forwards, past characters that
  // cannot carry. In 甲「：注：」「乙」 the comment therefore stays unowned although 「乙」 follows it.
  const std::pair<std::string_view, std::string_view> 诸例[] = {
      // A comment inside a keyword leaves the keyword's characters next to each other.
      {"「甲」【「：注：」】", " / 「甲」{|注} 【 】 /  /  / "},
      {"【「：注：」】", " / 【 】 /  / 注 / "},
      {"【\n「：注：」】", " / 【 】 / 注 /  / "},
      {"，「：注：」】", " / ， 】 /  / 注 / "},
      {"乙「甲」「：一：」「：二：」乙", " / 乙 「甲」{|一,二} 乙 /  /  / "},
      {"乙\n「：前：」「甲」「：后：」乙", " / 乙 「甲」{前|后} 乙 /  /  / "},
      {"乙\n「：一：」\n「：二：」「甲」", " / 乙 「甲」{一,二|} /  /  / "},
      {"「甲」者「：注：」乙", " / 「甲」{|注} 者 乙 /  /  / "},
      {"甲「：注：」「乙」", " / 甲 「乙」 /  / 注 / "},
      {"『文』「：注：」甲", " / 『文』{|注} 甲 /  /  / "},
      {"甲\n「：注：」乙", " / 甲 乙 / 注 /  / "},
      {"甲\n「：注：」", " / 甲 /  /  / 注"},
      {"「：一：」「：二：」甲「：三：」", "一,二 / 甲 /  /  / 三"},
      {"「：一：」「：二：」", "一,二 /  /  /  / "},
  };
  for (const auto& [源, 分离] : 诸例) {
    词元 = 词法解析顶层(境, 源);
    EXPECT_EQ(分离表示(词元), 分离) << 源;
  }
}

TEST_F(CommentAttachment, CommentsBetweenStatementsGoToTheNextDeclaration) {
  // In the row with 一, 二 and 三, the last is a start comment of 甲's own statement. The backward
  // walk then puts 二 before it and 一 before that, which gives 一,二,三.
  const std::pair<std::string_view, std::string_view> 诸例[] = {
      {"", " / "},
      {"「：甲：」。「：乙：」", " / 甲,乙"},
      {"「：Z：」。「甲」者「乙」也「：尾：」。「：Y：」", "「甲」⟪Z|尾⟫ / Y"},
      {"「：一：」。「：二：」。「：三：」甲。乙。", "甲⟪一,二,三|⟫ 乙 / "},
      // A comment after a full stop on its line starts the next statement.
      {"甲。「：注：」\n乙。", "甲 乙⟪注|⟫ / "},
      {"甲。「：注：」", "甲 / 注"},
      {"「：甲：」「甲」「：乙：」。", "「甲」⟪甲|乙⟫ / "},
  };
  for (const auto& [源, 单元] : 诸例) EXPECT_EQ(单元表示(源), 单元) << 源;
}

TEST_F(CommentAttachment, TopLevelCommentsJoinTheWrapperThatIsThere) {
  const 表达式 式 = 添加顶层注释到表达式(境, 字("P"), 文字({"一"}), 文字({"二"}));
  // New leading comments go before those already there and new trailing ones after them, so the
  // later call adds the outer pair: 三,一 and 二,四.
  EXPECT_EQ(词元表示(添加顶层注释到表达式(境, 式, 文字({"三"}), 文字({"四"}))), "P⟪三,一|二,四⟫");
  // With nothing to add the same node comes back, not an equal copy or an empty wrapper.
  EXPECT_TRUE(添加顶层注释到表达式(境, 式, {}, {}).同一(式));
  // A comment wrapper under it is wrapped, not joined.
  const 表达式 带注释 = 添加单个注释到表达式(境, 字("P"), 境.名("一"), 前置注释);
  EXPECT_EQ(词元表示(添加顶层注释到表达式(境, 带注释, 文字({"二"}), {})), "P{一|}⟪二|⟫");
  // A wrapper of the same kind is joined, so 一 and 二 share one pair of braces.
  EXPECT_EQ(词元表示(添加单个注释到表达式(境, 带注释, 境.名("二"), 后置注释)), "P{一|二}");

  带注释编译单元 元{{式}, 文字({"尾"})};
  带注释编译单元添加待定顶层注释(境, 元, 文字({"五"}));
  EXPECT_EQ(词元表示(元.声明列), "P⟪五,一|二⟫");
  // Without a declaration the pending comments take the other path, to the front of the
  // end-of-file comments.
  元.声明列.clear();
  带注释编译单元添加待定顶层注释(境, 元, 文字({"六"}));
  EXPECT_THAT(元.文件尾注释, testing::ElementsAre("六", "尾"));
}

TEST_F(CommentAttachment, NearestCarrierSkipsWhatCannotCarry) {
  const 表达式列 式们 = {字("甲"), 前("注"), 名("乙"), 串("丙")};
  // The search runs from the front and stops at the first carrier. The character and the raw
  // comment are passed over, 乙 takes 一, and 丙 is left alone although it could carry too.
  auto [找到, 新列] = 向词法列最近承载元素添加注释(境, 式们, 境.名("一"), 后置注释);
  EXPECT_TRUE(找到);
  EXPECT_EQ(词元表示(新列), "甲 前「：注：」 「乙」{|一} 『丙』");
  auto [未找到, 原列] = 向词法列最近承载元素添加注释(境, 表达式段(式们).first(2), 境.名("一"), 后置注释);
  EXPECT_FALSE(未找到);
  EXPECT_EQ(词元表示(原列), "甲 前「：注：」");
  const 表达式 顶层 = 添加顶层注释到表达式(境, 名("乙"), 文字({"一"}), {});
  EXPECT_TRUE(表达式可承载词法注释(顶层));
  EXPECT_FALSE(表达式可承载词法注释(字("甲")));
  // A string node with a child is not a string token and cannot carry a comment.
  EXPECT_FALSE(表达式可承载词法注释(式节点({节点::字符串节点, 境.名("丙")}, {字("甲")})));
}

TEST_F(CommentAttachment, RemovingCommentsLeavesTheTree) {
  const 表达式 乙 = 添加单个注释到表达式(境, 名("乙"), 境.名("注"), 前置注释);
  // The two kinds of wrapper sit at different depths, one at the top and one inside a call under a
  // binder, so removal has to walk the whole tree.
  const 表达式 式 = 添加顶层注释到表达式(境, 绑定(境.名("甲"), 式节点(节点::函数调用, {乙, 绑定变量(1)})),
                                         文字({"一"}), {});
  EXPECT_EQ(表达式表示(去除表达式注释(式)), "甲.ap[「 乙 」；1]");
  const 表达式 无注释 = 式节点(节点::函数调用, {名("乙")});
  EXPECT_TRUE(去除表达式注释(无注释).同一(无注释));
  // Only wrappers can be removed from a tree. A raw comment token inside one raises, while the
  // token list function below simply drops such tokens.
  EXPECT_EQ(事故消息([&] { 去除表达式注释(式节点(节点::函数调用, {前("注")})); }), "词法注释尚未归属表达式");
  EXPECT_EQ(词元表示(去除词法注释列(表达式列{前("一"), 字("甲"), 后("二"), 名("乙")})), "甲 「乙」");
}

TEST_F(CommentAttachment, MisusedCommentsRaise) {
  EXPECT_EQ(词法注释文字(后("一")), "一");
  EXPECT_EQ(词法注释方向(后("一")), 后置注释);
  EXPECT_EQ(事故消息([&] { 词法注释文字(字("甲")); }), "期待词法注释节点");
  EXPECT_EQ(事故消息([&] { 词法注释方向(名("甲")); }), "期待词法注释节点");
  // Attaching leading comments expects the trailing ones to be gone from the list already, so the
  // order of the two steps is fixed.
  EXPECT_EQ(事故消息([&] {
              附着前置词法注释(境, 表达式列{名("甲"), 后("一")});
            }),
            "后置词法注释未在前一步处理");
}

// A comment or a blank between the characters of a keyword leaves a statement that parses as the one without
// it, and the comment is kept with its own text.
TEST_F(CommentAttachment, CommentInsideAKeywordIsAttachedAndTheStatementParses) {
  const std::tuple<std::string_view, std::string_view, std::string_view> 诸例[] = {
      {"「甲」者「列」【「：注：」】也", "「甲」者「列」【】也", "「列」{|注}"},
      {"「甲」者「列」【\n「：注：」\n】也", "「甲」者「列」【】也", "{注|}"},
      {"（「列」【「1」，「：注：」】）", "（「列」【「1」，】）", "「1」{|注}"},
      {"（「列」【「1」，\n「：注：」】）", "（「列」【「1」，】）", "{注|}"},
      {"「甲」者「列」【 \n】也", "「甲」者「列」【】也", ""},
  };
  for (const auto& [源, 无注释源, 注释] : 诸例) {
    词元 = 词法解析顶层(境, 源);
    const 分离后语句 语句 = 分离语句注释(境, 词元);
    // The parser sees only the body tokens, without raw comments. Wrapping comes after it because
    // unowned comments belong to the whole expression.
    const 表达式 声明 = 包装语句注释(境, 进行解析(境, 境.名("甲。琪"), 语句.主体.元素), 语句);
    EXPECT_EQ(表达式表示(去除表达式注释(声明)),
              表达式表示(进行解析(境, 境.名("甲。琪"), 词法解析顶层(境, 无注释源))))
        << 源;
    // Both texts are searched because an owned comment shows on its token, as in 「列」{|注}, and an
    // unowned one shows only in the wrapper around the declaration.
    EXPECT_THAT(词元表示(声明) + 词元表示(语句.主体.元素), testing::HasSubstr(注释)) << 源;
  }
}

}  // namespace
}  // namespace 琪
