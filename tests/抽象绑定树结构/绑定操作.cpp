/*
 * Checks the operations that turn names into binder indices and back, and those built on them:
 * substitution, shifting, renaming and drawing fresh names. Index 1 means the nearest enclosing
 * binder and larger indices count outward, while a binder's own name is just a hint. Opening
 * replaces the index with a free name, choosing another name on a clash, and closing reverses
 * this. Fresh names take numbers from the context's counter, so tests predict the next number or
 * mask it. Identity checks hold the operations to sharing subtrees they did not change.
 */
#include <functional>

#include "tests/抽象绑定树结构/辅助.h"
#include "编译器核心/编译数据/抽象绑定树结构/命名环境.h"

namespace 琪::测试 {
namespace {

class Binders : public 树测试 {
 protected:
  /// The name that the next fresh draw from `基名` would give, were it free.
  std::string 下一名(std::string_view 基名) {
    // Reading the counter advances it, so a reading of 7 predicts x8 for the base x. Call this
    // directly before the operation under test, because a draw in between would make the
    // prediction stale.
    int64_t 序 = 境.下个序数();
    return fmt::format("{}{}", 基名, 序 + 1);
  }
  表达式 节(std::initializer_list<表达式> 子) { return 式节点(节点::元组构造节点, 子); }
};

TEST_F(Binders, ClosingTurnsTheNameIntoIndicesCountedOutward) {
  EXPECT_EQ(示(进行抽象(名("x"), 节({自("x"), 绑("", 自("x"))}))), "x.元组[1；_.2]");
  // The last name listed becomes the innermost binder, so b is 1 and a is 2; inside c both rise by
  // one. With a repeated name the innermost binder takes the occurrence.
  EXPECT_EQ(示(进行多抽象(名们({"a", "b"}), 节({自("a"), 自("b"), 绑("c", 节({自("a"), 自("b")}))}))),
            "a.b.元组[2；1；c.元组[3；2]]");
  EXPECT_EQ(示(进行多抽象(名们({"a", "a"}), 自("a"))), "a.a.1");
  EXPECT_EQ(示(进行无名抽象(变(1))), "_.1");
  表达式 体 = 节({自("y"), 变(1)});
  EXPECT_TRUE(进行多抽象({}, 体).同一(体));
  EXPECT_TRUE(进行抽象(名("x"), 体).绑定体().同一(体));
}

TEST_F(Binders, OpeningWithATreeReplacesOnlyItsOwnIndex) {
  // The target 1 is written 2 below one more binder, so that 2 is replaced, while the 2 at the top
  // belongs further out and stays unchanged.
  EXPECT_EQ(示(解构替换绑定变量(1, 自("r"), 节({变(1), 变(2), 绑("", 变(2))}))),
            "元组[「 r 」；2；_.「 r 」]");
  EXPECT_EQ(示(式替换(整(7), 绑("h", 绑("h2", 变(2))))), "h2.(int:7)[]");
  表达式 值 = 节({整(1)});
  EXPECT_TRUE(式替换(值, 绑("h", 变(1))).同一(值));
}

TEST_F(Binders, UnchangedSubtreesAreSharedNotCopied) {
  表达式 闭 = 节({绑("z", 变(1)), 自("y")});
  表达式 式 = 绑("x", 节({闭, 变(1)}));
  表达式 开 = 解构抽象(境, 式).体;
  EXPECT_EQ(示(开), "元组[元组[z.1；「 y 」]；「 x 」]");
  EXPECT_TRUE(开[0].同一(闭));
  // None of these operations finds anything to replace in the closed tree, so each must return the
  // same node and not an equal copy.
  EXPECT_TRUE(式替换(整(1), 绑("x", 闭)).同一(闭));
  EXPECT_TRUE(式有名替换(整(1), 名("q"), 闭).同一(闭));
  EXPECT_TRUE(同时式替换({}, {}, 闭).同一(闭));
  EXPECT_TRUE(解构替换绑定变量(1, 整(1), 闭).同一(闭));
}

TEST_F(Binders, OpenCloseRoundTripsGiveTheSameTree) {
  表达式 式 = 绑("x", 节({变(1), 绑("y", 节({变(1), 变(2), 自("z")})), 整(3)}));
  auto [名, 体] = 解构抽象(境, 式);
  EXPECT_EQ(名, "x");
  EXPECT_EQ(示(体), "元组[「 x 」；y.元组[1；「 x 」；「 z 」]；(int:3)[]]");
  EXPECT_TRUE(结构相同(进行抽象(名, 体), 式));
  EXPECT_EQ(示(进行抽象(名, 体)), 示(式));
  // Closing without a name changes only the hint, so the notation differs in its first character
  // and the body is shared.
  表达式 无名 = 进行无名抽象(解构无名抽象(式));
  EXPECT_EQ(示(无名), "_" + 示(式).substr(1));
  EXPECT_TRUE(无名.绑定体().同一(式.绑定体()));
}

TEST_F(Binders, AHintlessBinderOpensUnderAFreshName) {
  std::string 新名 = 下一名("绑");
  auto 开 = 解构抽象(境, 绑("", 变(1)));
  EXPECT_EQ(开.名, 新名);
  EXPECT_EQ(示(开.体), "「 " + 新名 + " 」");
}

TEST_F(Binders, AHintThatIsFreeInTheBodyIsRenamed) {
  std::string 新名 = 下一名("x");
  // Opening under x would merge the bound variable with the free x already in the body, so a fresh
  // name is drawn.
  auto 开 = 解构抽象(境, 绑("x", 节({变(1), 自("x")})));
  EXPECT_EQ(开.名, 新名);
  EXPECT_EQ(示(开.体), "元组[「 " + 新名 + " 」；「 x 」]");
  // Here the caller fixes the name, which leaves no room to choose another, so the clash raises.
  EXPECT_EQ(事故消息([&] { 解构替换绑定名非重复(境, 1, 名("x"), 节({变(1), 自("x")})); }), "名称重复");
}

TEST_F(Binders, OpeningRenamesInnerBindersOfTheSameHintEvenWhenClosed) {
  std::string 新名 = 下一名("x");
  EXPECT_EQ(示(解构替换绑定名非重复(境, 1, 名("x"), 绑("x", 变(2)))), 新名 + ".「 x 」");
  // The inner body holds only y, so nothing could be captured, yet the inner binder is renamed
  // because its hint equals the name being opened.
  auto 开 = 解构抽象(境, 绑("x", 节({绑("x", 自("y")), 变(1)})));
  EXPECT_EQ(遮蔽序数(示(开.体)), "元组[x#.「 y 」；「 x 」]");
}

// A fresh name is its base and a number, so it could be a name the program already uses; it never is.
TEST_F(Binders, FreshNamesNeverCaptureAUsersNameThatLooksFresh) {
  // Putting the predicted text into the tree makes it an existing name before the draw, so the
  // draw has to pass over it. The blocks below repeat this for the other bases and operations.
  std::string 撞 = 下一名("x");
  auto 开 = 解构抽象(境, 绑("x", 节({变(1), 自("x"), 自(撞)})));
  EXPECT_NE(开.名, 撞);
  EXPECT_THAT(示(开.体), testing::EndsWith("；「 x 」；「 " + 撞 + " 」]"));
  EXPECT_TRUE(开.名.文本().starts_with("x"));

  撞 = 下一名("绑");
  EXPECT_NE(解构抽象(境, 绑("", 自(撞))).名, 撞);

  撞 = 下一名("变_");
  表达式 虑式 = 简单内联虑变换(境, 自(撞), [&](名称 名) { return 节({自由变量(名), 自(撞)}); });
  EXPECT_NE(虑式[1].可能名(), 撞);
  // The name handed to the callback is closed to index 1, while the user's similar name stays free
  // beside it.
  EXPECT_EQ(示(虑式[1]), std::string(虑式[1].可能名().文本()) + ".元组[1；「 " + 撞 + " 」]");

  撞 = 下一名("x");
  EXPECT_NE(解构替换绑定名非重复(境, 1, 名("x"), 绑("x", 自(撞))).可能名(), 撞);

  撞 = 下一名("x_更新_");
  EXPECT_NE(更新可能绑定名(境, 绑("x", 自(撞))).可能名(), 撞);

  撞 = 下一名("y");
  // Both y and the name predicted after it are already declared, so the new declaration must avoid
  // the two of them.
  命名环境 环境 = 命名环境().前加(本地条目(名("y"), 整(1))).前加(本地条目(名(撞), 整(2)));
  EXPECT_NE(添加声明(境, 环境, 名("y"), 整(3)).名, 撞);
}

TEST_F(Binders, AFreshNameIsItsBaseAndTheNextOrdinalUnlessThatIsTaken) {
  // If this reads 10, the draws give 11 and x112. Then y13 exists, so that number is spent and y14
  // results; with the suffix, 15 is taken and 16 is used, which leaves 17 for the last read.
  int64_t 序 = 境.下个序数();
  EXPECT_EQ(境.下个字符序数(""), std::to_string(序 + 1));
  EXPECT_EQ(境.下个字符序数("x1"), fmt::format("x1{}", 序 + 2));
  名("y" + std::to_string(序 + 3));
  名(fmt::format("《《y{}》》", 序 + 5));
  EXPECT_EQ(境.下个字符序数("y"), fmt::format("y{}", 序 + 4));
  EXPECT_EQ(境.下个字符序数("《《y", "》》"), fmt::format("《《y{}》》", 序 + 6));
  EXPECT_EQ(境.下个序数(), 序 + 7);
}

TEST_F(Binders, TheNameTestRejectsCandidatesThatAccumulateNumbers) {
  std::vector<std::string> 问过;
  // A rejected candidate becomes the base of the next one, so the sequence may run x, x8, x89. The
  // condition is asked about the plain hint first.
  auto 开 = 解构抽象名称条件(境, 绑("x", 变(1)), [&](名称 名) {
    问过.emplace_back(名.文本());
    return 问过.size() == 3;
  });
  EXPECT_THAT(问过, testing::ElementsAre("x", testing::_, testing::_));
  EXPECT_EQ(遮蔽序数(问过[1]), "x#");
  EXPECT_TRUE(问过[2].starts_with(问过[1]));
  EXPECT_EQ(开.名, 问过[2]);

  auto 避 = 名们({"x", "y"});
  auto 不重 = 解构抽象不重复名并继续(境, 避, 绑("x", 变(1)));
  EXPECT_EQ(遮蔽序数(std::string(不重.名.文本())), "x#");
  EXPECT_EQ(示(不重.体), "「 " + std::string(不重.名.文本()) + " 」");
}

TEST_F(Binders, TheNamedOperationNeverSeesANameToAvoid) {
  auto 避 = 名们({"x"});
  std::vector<std::string> 见名;
  // The callback gets a body already opened under the substitute for x, and its result is closed
  // again over that name, so both copies become index 1.
  表达式 果 = 抽象表达式带名操作条件(境, 避, 绑("x", 节({变(1), 整(1)})), [&](名称 名, const 表达式& 体) {
    见名.emplace_back(名.文本());
    return 节({体[0], 体[0]});
  });
  ASSERT_EQ(见名.size(), 1u);
  EXPECT_EQ(遮蔽序数(见名[0]), "x#");
  EXPECT_EQ(示(果), 见名[0] + ".元组[1；1]");
}

TEST_F(Binders, AClashInTheOperationEarnsOneMoreTry) {
  std::vector<std::string> 见名;
  // A name clash raised inside the operation makes it run again under another name, so side
  // effects of the callback can happen twice. Other failures pass through unchanged, as the last
  // case shows.
  表达式 果 = 抽象表达式带名操作(境, 绑("x", 变(1)), [&](名称 名, const 表达式& 体) -> 表达式 {
    见名.emplace_back(名.文本());
    if (见名.size() == 1) throw 名称重复();
    return 体;
  });
  ASSERT_EQ(见名.size(), 2u);
  EXPECT_EQ(见名[0], "x");
  EXPECT_EQ(示(果), 见名[1] + ".1");
  EXPECT_EQ(事故消息([&] {
              抽象表达式操作(境, 绑("x", 变(1)), [](const 表达式&) -> 表达式 { 发生事故("别的"); });
            }),
            "别的");
}

TEST_F(Binders, OpeningANonBinderRaisesItsOwnMessageAndDrawsNothing) {
  const std::pair<std::function<void(const 表达式&)>, std::string_view> 诸例[] = {
      {[&](const 表达式& 式) { 解构抽象(境, 式); }, "23不可解构非绑定式："},
      {[&](const 表达式& 式) { 解构无名抽象(式); }, "206不可解构非绑定式："},
      {[&](const 表达式& 式) { 抽象表达式操作(境, 式, [](const 表达式& 体) { return 体; }); },
       "43不可解构非绑定式："},
      {[&](const 表达式& 式) { 解构抽象名称条件(境, 式, [](名称) { return true; }); },
       "262不可解构非绑定式："},
      {[&](const 表达式& 式) { 解构无绑定抽象("场合", 式); }, "267不可解构非绑定式："},
      {[&](const 表达式& 式) { 获取可能绑定名(境, 式); }, "不可读取非绑定式"},
      {[&](const 表达式& 式) { 更新可能绑定名(境, 式); }, "不可读取非绑定式"},
      {[&](const 表达式& 式) { 抽象是有名的(境, 式); }, "不可解构非抽象式："},
  };
  for (const 表达式& 式 : {自("x"), 变(1), 节({整(1)})}) {
    for (const auto& [动作, 前缀] : 诸例) {
      // Two readings differ by exactly one when nothing was drawn between them, which proves that
      // the operation failed before taking a fresh name.
      int64_t 前 = 境.下个序数();
      EXPECT_EQ(事故消息([&] { 动作(式); }), std::string(前缀) + 示(式));
      EXPECT_EQ(境.下个序数(), 前 + 1);
    }
  }
  EXPECT_EQ(事故消息([&] { 替换抽象名称(名("x"), 变(1)); }), "不可替换抽象于非绑定式");
}

TEST_F(Binders, SubstitutionOfANonBinderShowsWhatWasTried) {
  EXPECT_EQ(事故消息([&] { 式替换(整(1), 自("f")); }),
            "不可替换非绑定式：\n试图用(int:1)[]对「 f 」进行替换");
  EXPECT_EQ(事故消息([&] { 式替换不重复名(境, 名("n"), 变(1)); }), "不可替换非绑定式：\n试图用n对1进行替换");
}

TEST_F(Binders, SimultaneousSubstitutionReplacesEveryNameOnce) {
  表达式 式 = 节({自("a"), 绑("a", 节({自("b"), 变(1)}))});
  // Replacements are not searched again, so a and b swap instead of collapsing into one. The hint
  // a of the inner binder plays no part, since its variable is an index.
  EXPECT_EQ(示(同时式替换(表达式列{自("b"), 自("a")}, 名们({"a", "b"}), 式)),
            "元组[「 b 」；a.元组[「 a 」；1]]");
  // When a name is listed twice the later value wins, here 2.
  EXPECT_EQ(示(同时式替换(表达式列{整(1), 整(2)}, 名们({"a", "a"}), 自("a"))), "(int:2)[]");
  EXPECT_EQ(示(式有名替换(节({自("a")}), 名("a"), 自("a"))), "元组[「 a 」]");
  EXPECT_EQ(事故消息([&] { 同时式替换(表达式列{整(1)}, {}, 式); }), "同时替换，长度不同");
}

TEST_F(Binders, DottedNamesBecomeProjections) {
  // The last component becomes the outermost projection: c is taken from the result of taking b
  // from a.
  EXPECT_EQ(示(结构名称转表达式(名们({"a", "b", "c"}))), "↘c↙[↘b↙[「 a 」]]");
  EXPECT_EQ(示(结构名称转表达式(名们({"a"}))), "「 a 」");
  EXPECT_EQ(事故消息([&] { 结构名称转表达式({}); }), "不可为空");
}

TEST_F(Binders, DroppingAUsedBinderNamesEveryNodeOnTheWay) {
  表达式 内 = 绑("", 变(1));
  EXPECT_TRUE(绑定变量少一(1, 内).同一(内));
  // Going below a binder raises the ordinal sought from 1 to 2. The message gains a line at each
  // level as the failure travels outward, so the innermost expression comes first.
  EXPECT_EQ(事故消息([&] { 绑定变量少一(1, 绑("", 变(2))); }),
            "无法减少绑定变量=》在试图减少序数为2的变量，于表达式：2时\n"
            "=》在试图减少序数为1的变量，于表达式：_.2时\n");
  // A loose index above the dropped one fails as well: the 3 is reported and not lowered to 2.
  EXPECT_EQ(事故消息([&] {
              绑定变量少一(1, 节({整(1), 变(3)}));
            }),
            "无法减少绑定变量=》在试图减少序数为1的变量，于表达式：3时\n"
            "=》在试图减少序数为1的变量，于表达式：元组[(int:1)[]；3]时\n");
  EXPECT_EQ(示(解构无绑定抽象("c", 绑("x", 自("y")))), "「 y 」");
  EXPECT_EQ(事故消息([&] { 解构无绑定抽象("c", 绑("x", 变(1))); }),
            "无法减少绑定变量=》在试图减少序数为1的变量，于表达式：1时\n，在解构无绑定抽象时，c：x.1");
}

TEST_F(Binders, MovingUnderBindersShiftsOnlyTheLooseIndices) {
  // Below x, index 1 belongs to x and stays, while 2 and 3 are loose and become 4 and 5. At the
  // top the loose 1 becomes 3.
  EXPECT_EQ(示(绑定变量移入(节({变(1), 绑("x", 节({变(1), 变(2), 变(3)}))}), 2)), "元组[3；x.元组[1；4；5]]");
  表达式 闭 = 绑("x", 变(1));
  EXPECT_TRUE(绑定变量移入(闭, 3).同一(闭));
  表达式 开 = 节({变(1)});
  EXPECT_TRUE(绑定变量移入(开, 0).同一(开));
}

// A walk that keeps the names of the binders it entered names a piece's loose indices, counted from the
// piece's top, and leaves alone those that binders inside the piece own.
TEST_F(Binders, NamingLooseIndicesCountsFromThePiecesTop) {
  auto 按序 = [&](int64_t 序) { return 自(fmt::format("v{}", 序)); };
  // Below x one level is subtracted: index 2 is the piece's loose 1, giving v1, and index 4 is its
  // loose 3, giving v3.
  EXPECT_EQ(示(代入松散变量(节({变(1), 绑("x", 节({变(1), 变(2), 变(4)}))}), 按序)),
            "元组[「 v1 」；x.元组[1；「 v1 」；「 v3 」]]");
  表达式 闭 = 节({绑("x", 变(1)), 自("y")});
  EXPECT_TRUE(代入松散变量(闭, 按序).同一(闭));
}

// Binders made with their names still free are closed in one walk, each name by the nearest binder that has
// it, around binders that were closed already.
TEST_F(Binders, DeferredBindersAreClosedByTheNearestOfTheirName) {
  // The inner a closes over its own occurrence. The hintless binder was closed already, so its
  // index 1 stays and the a inside becomes 2, while b has no binder and remains free.
  表达式 式 =
      延迟抽象(名("a"), 节({自("a"), 延迟抽象(名("a"), 自("a")), 绑("", 节({变(1), 自("a"), 自("b")}))}));
  EXPECT_EQ(示(闭合延迟抽象(式)), "a.元组[1；a.1；_.元组[1；2；「 b 」]]");
  表达式 闭 = 节({绑("x", 变(1)), 自("y")});
  EXPECT_TRUE(闭合延迟抽象(闭).同一(闭));
}

TEST_F(Binders, ABinderIsNamedWhenItsVariableIsUsed) {
  EXPECT_FALSE(抽象是有名的(境, 绑("x", 自("x"))));
  // Below the second binder the outer variable is written 2, so this outer binder is used; an
  // index 1 there would belong to the inner one.
  EXPECT_TRUE(抽象是有名的(境, 绑("", 绑("", 变(2)))));
  EXPECT_FALSE(抽象是有名的(境, 绑("", 绑("", 变(1)))));
  EXPECT_TRUE(绑定变量包括(境, 2, 节({变(1), 绑("", 变(3))})));
  EXPECT_FALSE(绑定变量包括(境, 2, 节({变(1), 变(3)})));
}

TEST_F(Binders, TheBinderTraceAsksEveryChild) {
  境.配置.编译调试打印标识符 = {"binder_is_named"};
  testing::internal::CaptureStderr();
  // Both children appear in the trace although the first already settles the answer, so stopping
  // early would change the expected output.
  EXPECT_TRUE(抽象是有名的(境, 绑("x", 节({变(1), 变(1)}))));
  std::string 行们 = testing::internal::GetCapturedStderr();
  EXPECT_EQ(去掉时间标记(行们),
            "检查抽象是有名的，x.元组[1；1]\n"
            "检查绑定变量包括元组[1；1]\n"
            "检查绑定变量包括1\n找到绑定变量1\n完成检查绑定变量包括阳1\n"
            "检查绑定变量包括1\n找到绑定变量1\n完成检查绑定变量包括阳1\n"
            "完成检查绑定变量包括阳元组[1；1]\n"
            "抽象是有名的，结果：阳x.元组[1；1]\n");
}

TEST_F(Binders, ACompleteTreeHasOnlyItsOwnIndicesAndBuiltinNames) {
  // The first argument is how many enclosing binders an index may refer to. Built-in names may
  // stay free, but other free names such as q are reported.
  表达式完整性检查(0, 自("《《内建类型：整数》》"));
  表达式完整性检查(1, 变(1));
  表达式完整性检查(0, 绑("", 节({变(1), 整(1)})));
  EXPECT_EQ(事故消息([&] { 表达式完整性检查(0, 变(1)); }), "表达式不完整，出现绑定变量：1");
  EXPECT_EQ(事故消息([&] {
              表达式完整性检查(0, 绑("", 节({变(1), 自("q"), 变(2)})));
            }),
            "表达式不完整，出现自由变量：q");
}

TEST_F(Binders, RenamingAHintLeavesTheBody) {
  表达式 式 = 绑("x", 变(1));
  EXPECT_EQ(示(替换抽象名称(名("q"), 式)), "q.1");
  // Each update draws a new number, so updating the same binder twice gives different hints.
  // Without a hint the base is 绑 and no update mark is added.
  名称 甲 = 更新可能绑定名(境, 式).可能名();
  名称 乙 = 更新可能绑定名(境, 式).可能名();
  EXPECT_NE(甲, 乙);
  EXPECT_EQ(遮蔽序数(std::string(甲.文本())), "x_更新_#");
  EXPECT_EQ(遮蔽序数(std::string(更新可能绑定名(境, 绑("", 变(1))).可能名().文本())), "绑#");
  // The transformation is applied to the base with its update mark, and the drawn number follows
  // the transformed text.
  表达式 变换后 = 更新可能绑定名特殊变换(
      境, [](std::string_view 名) { return "前" + std::string(名) + "后"; }, 式);
  EXPECT_EQ(遮蔽序数(示(变换后)), "前x_更新_后#.1");
}

TEST_F(Binders, DeepTreesAreOpenedPrintedAndSearched) {
  表达式 列 = 变(1);
  // With 200,000 nested levels, recursion per level could exhaust the call stack. Each level adds
  // a tuple and an integer, hence the complexity of 400,000; the variable at the bottom adds none.
  for (int 层 = 0; 层 < 200'000; ++层) 列 = 节({整(层), 列});
  auto 开 = 解构抽象(境, 绑("x", 列));
  EXPECT_EQ(读取式自由变量(开.体).size(), 1u);
  EXPECT_TRUE(结构相同(进行抽象(开.名, 开.体), 绑("x", 列)));
  EXPECT_TRUE(示(开.体).ends_with("；「 x 」" + std::string(200'000, ']')));
  EXPECT_EQ(计算表达式复杂度(开.体), 400'000);
}

// A tree made by two walks holds hints drawn in two orders: those of one walk from the inside out, those of
// the other from the outside in. Every binder of such a chain then has hints on both sides of its own below
// it, and the summary of hints cannot tell them apart. Opening every binder in turn, as a stage walks down,
// still costs the length of the chain, and an operation that changes nothing gives back the very binder.
TEST_F(Binders, AChainOfBindersWhoseHintsInterleaveOpensLevelByLevel) {
  constexpr int 臂数 = 50'000;
  std::vector<名称> 外(臂数), 内(臂数);
  // The two loops create the names in opposite orders on purpose, so along the chain the inner
  // hints grow older while the outer ones grow newer.
  for (int 臂 = 臂数; 臂-- > 0;) 内[臂] = 名(fmt::format("内{}", 臂));
  for (int 臂 = 0; 臂 < 臂数; ++臂) 外[臂] = 名(fmt::format("外{}", 臂));
  表达式 链 = 整(0);
  // Inside both binders index 2 is the outer variable and 1 the inner, and the third child carries
  // the rest of the chain.
  for (int 臂 = 臂数; 臂-- > 0;) 链 = 绑定(外[臂], 绑定(内[臂], 节({变(2), 变(1), 链})));
  EXPECT_TRUE(抽象表达式操作(境, 链, [](const 表达式& 体) { return 体; }).同一(链));
  表达式 处 = 链;
  for (int 臂 = 0; 臂 < 臂数; ++臂) {
    已开绑定 开外 = 解构抽象(境, 处);
    已开绑定 开内 = 解构抽象(境, 开外.体);
    ASSERT_EQ(开外.名, 外[臂]);
    ASSERT_EQ(开内.名, 内[臂]);
    ASSERT_EQ(示(开内.体[0]), 示(自由变量(外[臂])));
    处 = 开内.体[2];
  }
  EXPECT_EQ(示(处), 示(整(0)));
}

TEST_F(Binders, AVeryDeepTreeIsFreedWithoutRecursion) {
  表达式 式 = 整(0);
  for (int 层 = 0; 层 < 1'000'000; ++层) 式 = 节({式, 整(层)});
  // Dropping the last reference to the root releases a million nested nodes. There is nothing to
  // compare: the test passes if the process survives the release.
  式 = 表达式();
}

}  // namespace
}  // namespace 琪::测试
