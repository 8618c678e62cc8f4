/*
 * Checks the queries and generic walks over trees: free names, dependencies, folds, rewrites,
 * comparison and complexity. Most tests build a small tree with the fixture, run a query and
 * compare names or notation. Where a walk must leave a tree alone they compare identity instead,
 * because an equal copy would lose the sharing. Rewrites that open binders may draw numbered
 * names, so those numbers are masked before comparing.
 */
#include "tests/抽象绑定树结构/辅助.h"

namespace 琪::测试 {
namespace {

class Queries : public 树测试 {
 protected:
  表达式 新变量(std::string_view 名字) { return 式节点({节点::模式匹配新变量, 名(名字)}); }
  表达式 分支(std::initializer_list<表达式> 子) { return 式节点(节点::模式匹配分支, 子); }
  static std::string 列(const std::vector<名称>& 名们) { return 名称间合(",", 名们); }
};

TEST_F(Queries, FreeNamesKeepOrderAndRepeatsLessWhatABranchBinds) {
  EXPECT_EQ(列(读取式自由变量(元组({自("x"), 绑("", 元组({变(1), 自("x")})), 自("y")}))), "x,x,y");
  // With two children, the first is the pattern, and the y it introduces is removed from the
  // second's free names: p comes from the pattern and z from y, z, y. With three children nothing
  // is removed.
  表达式 两子 = 分支({元组({新变量("y"), 自("p")}), 元组({自("y"), 自("z"), 自("y")})});
  EXPECT_EQ(列(读取模式匹配新变量(两子[0])), "y");
  EXPECT_EQ(列(读取式自由变量(两子)), "p,z");
  EXPECT_EQ(列(读取式自由变量(分支({两子[0], 两子[1], 自("w")}))), "p,y,z,y,w");
  EXPECT_FALSE(自由变量在式出现(名("y"), 两子));
  EXPECT_TRUE(自由变量不在式出现(名("y"), 两子));
  EXPECT_TRUE(自由变量在式出现(名("y"), 元组({两子, 自("y")})));
  // The count does not subtract what a branch binds, so it gives 2 for the same tree in which the
  // occurrence test finds no y.
  EXPECT_EQ(自由变量在式出现次数(名("y"), 两子), 2);
  EXPECT_EQ(列(读取式自由硬性变量(两子)), "p,y,z,y");
  EXPECT_EQ(列(读取式自由硬性变量(绑("x", 变(1)))), "");
}

TEST_F(Queries, APatternVariableHidesItsChildren) {
  // The child b of the pattern variable a is not collected, while the walk does go through an
  // ordinary binder to reach c.
  表达式 模式 = 元组({式节点({节点::模式匹配新变量, 名("a")}, {新变量("b")}), 绑("", 新变量("c"))});
  EXPECT_EQ(列(读取模式匹配新变量(模式)), "a,c");
}

TEST_F(Queries, DependenciesComeFromChildlessReferencesAndStores) {
  名称 甲 = 名("甲。琪"), 乙 = 名("乙。琪"), d = 名("d");
  // The second reference has a child, so it adds no dependency. The later 乙 entries come from the
  // definition reference and from the memory reference inside the store node.
  表达式 式 = 元组({
      式节点({节点::文件引用节点, 甲}),
      式节点({节点::文件引用节点, 乙}, {整(1)}),
      绑("", 文件定义引用式(乙, d, 0)),
      式节点({节点::文件定义存储节点, 甲, d, 1}, {式节点({节点::文件定义内存引用节点, 乙, d, 2})}),
      式节点({节点::函数引用节点, 名("f")}),
      式节点({节点::函数引用节点, 名("g")}, {式节点({节点::函数引用节点, 名("h")})}),
  });
  EXPECT_EQ(列(读取文件引用依赖(式)), "甲。琪,乙。琪,甲。琪,乙。琪");
  EXPECT_EQ(列(读取函数引用依赖(式)), "f,h");
}

TEST_F(Queries, TheFoldAsksTheTestBeforeTheChildren) {
  auto 测试 = [&](const 表达式& 式) -> std::optional<int> {
    if (式.是(节点::整数节点)) return 式->数();
    if (式.是(节点::自由变量)) return 100;
    return {};
  };
  auto 求和 = [](const 节点名称&, const std::vector<int>& 子们) {
    int 和 = 0;
    for (int 子 : 子们) 和 += 子;
    return 和;
  };
  // The sum is 1 + 1000 + 5 + 100. The bound index takes the default 1000, and the integer node 5
  // is answered by the test, so its child 7 is not added.
  EXPECT_EQ(式递归不解构抽象(元组({整(1), 绑("", 变(1)), 式节点({节点::整数节点, 5}, {整(7)}), 自("x")}),
                             测试, 1000, 求和),
            1106);
  EXPECT_EQ(事故消息([&] {
              式递归不解构抽象(
                  自("x"), [](const 表达式&) { return std::optional<int>(); }, 0, 求和);
            }),
            "递归不解构抽象在自由变量获得了可无");
}

TEST_F(Queries, TopLevelOccurrenceStopsAtLambdas) {
  表达式 λ = 式节点({节点::拉姆达抽象, 显式}, {绑("a", 自("x"))});
  EXPECT_FALSE(自由变量在式顶层出现(λ, 名("x")));
  EXPECT_FALSE(自由变量在式顶层出现(元组({λ, 绑("", 变(1))}), 名("x")));
  EXPECT_TRUE(自由变量在式顶层出现(元组({λ, 绑("", 自("x"))}), 名("x")));
  // The typed lambda ends the search by its node kind, even when its child is a bare x with no
  // binder around it.
  EXPECT_FALSE(自由变量在式顶层出现(式节点({节点::拉姆达抽象带类型, 显式}, {自("x")}), 名("x")));
}

TEST_F(Queries, TheGenericRewritesOpenBindersAndSkipFreeLeaves) {
  auto 变整 = [&](const 表达式& 式) -> 表达式 { return 式.是(节点::自由变量) ? 整(9) : 式; };
  表达式 叶 = 自("x");
  // At the root a free variable comes back untouched, although the rule maps it to 9; inside a
  // tuple or an opened binder the same rule applies.
  EXPECT_TRUE(表达式统一操作(境, 变整, 叶).同一(叶));
  EXPECT_EQ(示(表达式统一操作(境, 变整, 元组({自("x"), 自("y")}))), "元组[(int:9)[]；(int:9)[]]");
  EXPECT_EQ(示(表达式统一操作(境, 变整, 绑("x", 变(1)))), "x.(int:9)[]");
  EXPECT_EQ(事故消息([&] { 表达式统一操作(境, 变整, 变(1)); }), "不应出现绑定变量443");
  auto 规则 = [&](const 表达式& 式) -> 表达式 { return 式.是(节点::自由变量) ? 整(9) : 表达式(); };
  EXPECT_EQ(示(表达式可选操作(境, 规则, 叶)), "(int:9)[]");
  // Opening x turns its index 1 into a free variable, so the rule rewrites it just as it rewrites
  // y.
  EXPECT_EQ(示(表达式可选操作(境, 规则, 元组({绑("x", 元组({变(1), 自("y")}))}))),
            "元组[x.元组[(int:9)[]；(int:9)[]]]");
  表达式 不变 = 元组({整(1), 绑("h", 元组({整(2), 变(1)}))});
  auto 换y = [&](const 表达式& 式) -> 表达式 {
    return 式.是(节点::自由变量) && 式.变量名() == "y" ? 整(9) : 表达式();
  };
  // An empty expression from the rule means no change, and the tree itself is returned. The next
  // two cases show that opening can still alter hints: a missing hint gets a drawn name, and an
  // inner x under an outer x gets a number.
  EXPECT_TRUE(表达式可选操作(境, 换y, 不变).同一(不变));
  EXPECT_EQ(遮蔽序数(示(表达式可选操作(境, 换y, 绑("", 变(1))))), "绑#.1");
  EXPECT_EQ(遮蔽序数(示(表达式可选操作(境, 换y, 绑("x", 绑("x", 变(2)))))), "x.x#.2");
}

TEST_F(Queries, DirectVariablesAndFileReferencesLookThroughAnnotations) {
  auto 标 = [&](std::initializer_list<表达式> 子) { return 式节点({节点::自由变量标注节点, 名("m")}, 子); };
  表达式 非自由 = 式节点({节点::非自由变量节点, 名("n")});
  表达式 引用 = 式节点({节点::文件引用节点, 名("f。琪")});
  EXPECT_TRUE(是直接变量(标({标({自("x")})})));
  EXPECT_EQ(读取直接变量(标({非自由})), "n");
  EXPECT_FALSE(是直接变量(变(1)));
  EXPECT_FALSE(是直接变量(标({自("x"), 自("y")})));
  // The message shows the inner annotation, where the search stopped at two children, not the
  // outer one that was passed in.
  EXPECT_EQ(事故消息([&] {
              读取直接变量(标({标({自("x"), 自("y")})}));
            }),
            "不是直接变量，而是↪m[「 x 」；「 y 」]");
  EXPECT_TRUE(是文件引用节点(标({引用})));
  EXPECT_EQ(读取文件引用节点(标({引用})), "f。琪");
  EXPECT_FALSE(是文件引用节点(自("f。琪")));
  EXPECT_FALSE(是文件引用节点(式节点({节点::文件引用节点, 名("f")}, {整(1)})));
  EXPECT_EQ(事故消息([&] { 读取文件引用节点(标({整(1)})); }), "不是文件引用节点，而是(int:1)[]");
}

TEST_F(Queries, ABinderReturnsItsVariableOnlyWhenTheBodyIsIt) {
  EXPECT_TRUE(表达式是返回自由变量(绑("x", 变(1))));
  EXPECT_FALSE(表达式是返回自由变量(绑("x", 自("y"))));
  EXPECT_FALSE(表达式是返回自由变量(绑("x", 自("x"))));
  EXPECT_FALSE(表达式是返回自由变量(自("x")));
  表达式 标 = 式节点({节点::自由变量标注节点, 名("m")}, {变(1)});
  // This query wants the bare index as the body; the one on the next line also looks through a
  // one-child annotation.
  EXPECT_FALSE(表达式是返回自由变量(绑("x", 标)));
  EXPECT_TRUE(是直接返回自由变量绑定(境, 绑("x", 标)));
  EXPECT_TRUE(是直接返回自由变量绑定(境, 绑("", 变(1))));
  EXPECT_FALSE(是直接返回自由变量绑定(境, 绑("x", 元组({变(1)}))));
  EXPECT_FALSE(是直接返回自由变量绑定(境, 变(1)));
}

TEST_F(Queries, PatternVariablesAndFileReferencesAreReplacedThroughout) {
  // Converting a keeps the name but drops its child 1, while b is converted inside the binder and
  // the index 1 there is restored on closing.
  表达式 式 = 元组({式节点({节点::模式匹配新变量, 名("a")}, {整(1)}), 绑("h", 元组({新变量("b"), 变(1)}))});
  EXPECT_EQ(示(模式匹配新变量转自由变量(境, 式)), "元组[「 a 」；h.元组[「 b 」；1]]");
  表达式 带子 = 式节点({节点::文件引用节点, 名("f")}, {式节点({节点::文件引用节点, 名("g")})});
  // An empty expression tells the walk to keep the reference and go on into its children, which is
  // how g is reached below f.
  auto 换 = [&](名称 文件) { return 文件 == "g" ? 串("G") : 表达式(); };
  EXPECT_EQ(示(式文件引用替换(境, 换, 带子)), "文件引用『f』[『G』[]]");
  auto 不换 = [](名称) { return 表达式(); };
  EXPECT_TRUE(式文件引用替换(境, 不换, 带子).同一(带子));
}

TEST_F(Queries, CollectionVisitsRootsBeforeChildrenAndOpensBinders) {
  std::vector<std::string> 见;
  表达式收集元素(
      境, [&](const 表达式& 式) { 见.push_back(示(式)); }, 元组({整(1), 绑("x", 元组({变(1)}))}));
  // The binder is reported closed first, then its body with x put in for the index, so the
  // callback meets no loose index.
  EXPECT_THAT(见, testing::ElementsAre("元组[(int:1)[]；x.元组[1]]", "(int:1)[]", "x.元组[1]",
                                       "元组[「 x 」]", "「 x 」"));
}

TEST_F(Queries, OnlyFreeVariablesCanBeCompared) {
  EXPECT_TRUE(表达式相等(自("x"), 自("x")));
  EXPECT_FALSE(表达式相等(自("x"), 自("y")));
  EXPECT_EQ(事故消息([&] { 表达式相等(变(1), 变(1)); }), "表达式相等只可判断自由变量相等，却得到了1，1");
  EXPECT_EQ(事故消息([&] { 表达式相等(自("x"), 整(1)); }),
            "表达式相等只可判断自由变量相等，却得到了「 x 」，(int:1)[]");
  EXPECT_TRUE(参式相等(显式, 显式));
  EXPECT_FALSE(参式相等(隐式, 显式));
  EXPECT_FALSE(参式相等(多参数形(2), 多参数形(2)));
  EXPECT_FALSE(参式相等(尾多参数形(1), 尾多参数形(1)));
  EXPECT_TRUE(内建常量相等(内建爻阳, 内建爻阳));
  EXPECT_FALSE(内建常量相等(内建爻阳, 内建爻阴));
}

TEST_F(Queries, StructuralSamenessIgnoresHintsButNotFields) {
  EXPECT_TRUE(结构相同(绑("x", 元组({变(1), 整(2)})), 绑("", 元组({变(1), 整(2)}))));
  EXPECT_FALSE(结构相同(整(1), 整(2)));
  EXPECT_FALSE(结构相同(元组({整(1)}), 元组({整(1), 整(1)})));
  EXPECT_FALSE(结构相同(变(1), 变(2)));
  EXPECT_FALSE(结构相同(参数节点式(多参数形(2), 整(1)), 参数节点式(多参数形(3), 整(1))));
  const auto* 甲 = 境.保管(注释组{{名("a")}, {}});
  const auto* 乙 = 境.保管(注释组{{名("a")}, {}});
  EXPECT_TRUE(结构相同(式节点({节点::带注释节点, 甲}), 式节点({节点::带注释节点, 乙})));
}

TEST_F(Queries, ComplexityCountsNodesOnly) {
  EXPECT_EQ(计算表达式复杂度(自("x")), 0);
  // Tuple, integer and string make 3 whatever the string's length. Binders and variables add
  // nothing, so the last tree counts just its tuple.
  EXPECT_EQ(计算表达式复杂度(元组({整(1), 串("长长长长")})), 3);
  EXPECT_EQ(计算表达式复杂度(绑("", 整(1))), 1);
  EXPECT_EQ(计算表达式复杂度(元组({绑("", 变(1)), 自("x")})), 1);
}

}  // namespace
}  // namespace 琪::测试
