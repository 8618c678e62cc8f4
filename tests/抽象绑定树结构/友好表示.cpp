/*
 * Checks the indented printer, which renders expression trees as source-like text over several
 * lines. The fixture builds small trees and passes them to the printer with two controls: whether
 * the text starts on a new line, and the indent level. Special forms have layouts of their own,
 * while other nodes stay on one line until their complexity passes a limit. The last tests cover
 * binders without a usable name and whole groups of definitions.
 */
#include "tests/抽象绑定树结构/辅助.h"

namespace 琪::测试 {
namespace {

class IndentedPrinter : public 树测试 {
 protected:
  static 表达式 节(节点名称 名, std::initializer_list<表达式> 子 = {}) { return 式节点(名, 子); }
  static 表达式 λ(参数形式 参式, 表达式 体) { return 式节点({节点::拉姆达抽象, 参式}, {std::move(体)}); }
  std::string 印(const 表达式& 式, bool 另起一行 = true, int 层级 = 0) {
    return 抽象语法友好表示(境, 另起一行, 层级, 式);
  }
  /// A tuple of `个数` integer leaves, whose complexity is one more.
  static 表达式 宽(int 个数) {
    表达式列 子;
    for (int 序 = 0; 序 < 个数; ++序) 子.push_back(整(序));
    return 式节点(节点::元组构造节点, 子);
  }
};

TEST_F(IndentedPrinter, LineBreaksIndentByPairsOfSpaces) {
  EXPECT_EQ(换行(0), "\n");
  // A negative level counts as zero; otherwise each level is two spaces, so level 2 gives four.
  EXPECT_EQ(换行(-3), "\n");
  EXPECT_EQ(换行(2), "\n    ");
  EXPECT_EQ(缩进长度, 2);
}

TEST_F(IndentedPrinter, SpecialFormsReadLikeSource) {
  表达式 分支们 = 节(节点::模式匹配, {自("s"), 节(节点::常量模式匹配分支, {整(1), 自("r")}),
                                      节(节点::变量模式匹配分支, {绑("y", 变(1))}),
                                      节({节点::唯一构造器模式匹配分支, 2}, {绑("z", 自("q"))})});
  // The flag drops the leading line break for most forms, but 续延调用 and 若 begin with one even when
  // it is false. Bound variables count from the innermost binder: under a and then b, 变(2) prints
  // as a and 变(1) as b.
  const std::tuple<表达式, bool, std::string_view> 诸例[] = {
      {自("x"), true, "\n「 x 」"},
      {自("x"), false, "「 x 」"},
      {λ(显式, 绑("x", 变(1))), true, "λx.\n    「 x 」"},
      {λ(隐式, 绑("x", 变(1))), true, "λx（隐式）.\n    「 x 」"},
      {λ(合并式, 绑("x", 变(1))), true, "λx.\n    「 x 」"},
      {λ(尾多参数形(3), 绑("x", 变(1))), true, "λx（尾多参数,3）.\n    「 x 」"},
      {λ(多参数形(2), 绑("a", 绑("b", 元组({变(2), 变(1)})))), true,
       "λa.b.（多参数,2）\n    元组[「 a 」；「 b 」]"},
      {λ(多参数形(0), 自("t")), true, "λ（多参数,0）\n    「 t 」"},
      {节({节点::拉姆达抽象续延, 名("k")}, {绑("x", 变(1))}), true, "λₖ(k)x.\n    「 x 」"},
      {节({节点::拉姆达抽象续延无绑定, 名("k")}, {自("y")}), false, "λₖ(k)\n    「 y 」"},
      {节(节点::续延调用节点, {绑("x", 变(1))}), false, "\n续延调用  x.\n    「 x 」"},
      {节(节点::爻分支节点, {自("c"), 自("t"), 自("e")}), false,
       "\n若  「 c 」\n  则  \n    「 t 」\n 否则 \n    「 e 」"},
      {节(节点::内联虑, {整(1), 绑("x", 变(1))}), true, "\n虑 x  者  (int:1)[]  而 \n「 x 」"},
      {节(节点::内联虑带类型, {整数类型(), 整(1), 绑("x", 变(1))}), true,
       "\n虑  x  者  \n        (int:1)[]  而 \n    \n    「 x 」"},
      {节(节点::顺序执行节点, {自("a"), 自("b")}), true, "\n虑 __ 者  「 a 」  而 \n「 b 」"},
      {节(节点::顺序执行节点, {自("a"), 自("b"), 自("c")}), false, "顺序执行[「 a 」；「 b 」；「 c 」]"},
      {分支们, true,
       "\n鉴  「 s 」  而  \n    有  (int:1)[]  则  \n        「 r 」\n    有  y  则  \n        「 y 」"
       "\n    有  ⌂(2)  z  则  \n        「 q 」"},
      {节({节点::拉姆达抽象, 显式}, {自("x"), 自("y")}), true, "\nλ[「 x 」；「 y 」]"},
  };
  for (const auto& [式, 另起一行, 文] : 诸例) EXPECT_EQ(印(式, 另起一行), 文) << 示(式);
}

TEST_F(IndentedPrinter, LargeNodesSpreadOverLines) {
  // The limit lies between these two sizes: eight leaves have complexity 9 and stay on one line,
  // nine have 10 and spread.
  EXPECT_EQ(印(宽(8)), "\n" + 示(宽(8)));
  EXPECT_EQ(印(宽(8), false, 3), 示(宽(8)));
  std::string 期望 = "\n元组[\n        (int:0)[]";
  for (int 序 = 1; 序 < 9; ++序) 期望 += fmt::format("\n        ;\n        (int:{})[]", 序);
  EXPECT_EQ(印(宽(9)), 期望 + "\n]");
  表达式 带λ = 元组({λ(显式, 绑("x", 变(1))), 绑("y", 宽(8))});
  // Elements stand four levels deeper than their bracket: 8 spaces at level 0 above, 10 at level 1
  // here. The outer tuple spreads, yet the inner one of complexity 9 remains on one line.
  EXPECT_EQ(印(带λ, false, 1),
            "元组[λx.\n              「 x 」\n          ;\n          y." + 示(宽(8)) + "\n  ]");
}

TEST_F(IndentedPrinter, HintlessBindersAreOpenedUnderFreshNames) {
  EXPECT_EQ(遮蔽序数(印(λ(显式, 绑("", 变(1))))), "λ绑#.\n    「 绑# 」");
  // The form announces two parameters but only one binder is there, so opening the second meets
  // the integer and throws.
  EXPECT_EQ(事故消息([&] { 印(λ(多参数形(2), 绑("a", 整(1)))); }), "23不可解构非绑定式：(int:1)[]");
}

TEST_F(IndentedPrinter, DefinitionGroupsShowNameAndVisibility) {
  文件定义列 定义列{{名("名"), true, 自("x")}, {名("b"), false, 整(1)}};
  EXPECT_EQ(表达式树组友好表示(境, 定义列), "名（阳）的定义是：\n「 x 」\nb（阴）的定义是：\n(int:1)[]");
  // Definitions are separated by a line break with none at the end, and an empty group gives empty
  // text.
  EXPECT_EQ(表达式树组友好表示(境, {}), "");
}

}  // namespace
}  // namespace 琪::测试
