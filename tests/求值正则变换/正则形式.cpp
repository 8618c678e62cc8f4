// The normal-form passes on trees written here: what each makes of a construct, in one-line notation with
// the counter's digits masked, and the errors that well-formed input never reaches.

#include <functional>

#include "tests/求值正则变换/支持.h"
#include "编译器核心/编译步骤/求值正则变换/求值正则变换.h"
#include "编译器核心/编译步骤/求值正则变换/求值正则变换内部.h"

namespace 琪::测试 {
namespace {

// Each helper runs one pass in the fixture's context and returns the result as text, so a row can
// state a whole tree as a string. A bare number in that text is a bound variable, counted outward
// from the innermost binder, which is 1.
class 正则形式测试 : public 正则测试 {
 protected:
  struct 例 {
    const char* 说明;
    std::function<std::string()> 做;
    const char* 期望;
  };

  static void 逐一(std::initializer_list<例> 例们) {
    // A mismatch is recorded under the row's description and the later rows still run. The rows'
    // functions may capture by reference because they are called before the caller's statement
    // ends.
    for (const 例& 一例 : 例们) EXPECT_EQ(一例.做(), 一例.期望) << 一例.说明;
  }

  std::string 正则(const 表达式& 式) { return 示(求值正则变换(境, 式, std::nullopt)); }
  /// The normal form under a continuation that hands the value to `k`.
  std::string 正则有续(const 表达式& 式) {
    // `k` stays free in the result, so its call marks where the value arrives: the constant 5
    // becomes a let of 5 whose body is k applied to 1.
    return 示(求值正则变换(境, 式, 元续延([&](名称 名) { return 调(自("k"), {自由变量(名)}); })));
  }
  // This and 传递 take the tree as written, not the output of 正则, so their rows spell out the lets
  // themselves.
  std::string 消除(const 表达式& 式) { return 示(正则无副作用消除顶层(境, 式)); }
  std::string 传递(const 表达式& 式) { return 示(续延传递变换(境, 式)); }
};

TEST_F(正则形式测试, EveryValueIsBoundByALet) {
  逐一({
      {"a variable in return position", [&] { return 正则(自("x")); }, "虑[「 x 」；变_#.1]"},
      {"a constant under a continuation", [&] { return 正则有续(整(5)); },
       "虑[(int:5)[]；变_#.ap[「 k 」；arg（多参数,1）[1]]]"},
      {"an empty tuple names nothing", [&] { return 正则(元组({})); }, "虑[元组[]；变_#.1]"},
      {"a tail call keeps its form and names the head first",
       [&] {
         // The lets bind f, then a, then b, so at the call they are 3, 2 and 1, which gives
         // ap[3；arg[2；1]].
         return 正则(调(自("f"), {自("a"), 自("b")}, true));
       },
       "虑[「 f 」；变_#.虑[「 a 」；变_#.虑[「 b 」；变_#.虑[ap[3；arg（尾多参数,2）[2；1]]；变_#.1]]]]"},
      {"a sequence drops the first value's name", [&] { return 正则(顺序(调(自("f"), {}), 自("y"))); },
       "虑[「 f 」；变_#.虑[ap[1；arg（多参数,0）[]]；变_#.虑[「 y 」；变_#.1]]]"},
      {"a lambda's body is in return position",
       [&] {
         // Under both parameters a is 2 and b is 1. The let that names a pushes b out to 2, hence
         // two lets of 2 in a row; the subtraction then reads the two new names as 2 and 1.
         return 正则(λ({"a", "b"}, 减(自("a"), 自("b"))));
       },
       "虑[λ（多参数,2）[a.b.虑[2；变_#.虑[2；变_#.虑[（展开后）内建：《《内建函数：整数：减》》[2；1]；变_#."
       "1]]]]；变_#."
       "1]"},
      {"a let under a continuation", [&] { return 正则有续(虑("x", 整(1), 减(自("x"), 自("x")))); },
       "虑[(int:1)[]；变_#.虑[1；x.虑[1；变_#.虑[2；变_#.虑[（展开后）内建：《《内建函数：整数：减》》[2；1]"
       "；变_#.ap[「 k "
       "」；arg（多参数,1）[1]]]]]]]"},
      {"a tuple marked for the stack is built on the heap",
       [&] {
         return 正则(栈元组({自("a"), 整(1)}));
       },
       "虑[「 a 」；变_#.虑[(int:1)[]；变_#.虑[元组[2；1]；变_#.1]]]"},
      {"a continuation defined by a sequence is the value of an unnamed let",
       [&] { return 正则(顺序(续延("L", "p", 自("p")), 跳("L", 整(1)))); },
       "虑[λcont(L)[p.虑[1；变_#.1]]；_.虑[(int:1)[]；变_#.虑[jmp(L)[1]；变_#.1]]]"},
  });
}

// In return position each arm ends by returning its own value. Under a continuation the rest is
// bound once as a join point and both arms jump to it, so the call of `k` appears once however
// many arms there are. The inner branch's join point only passes its value on to the outer one.
TEST_F(正则形式测试, BranchesMeetAtJoinPointsOnlyUnderAContinuation) {
  逐一({
      {"in return position", [&] { return 正则(如果(自("c"), 整(1), 整(2))); },
       "虑[「 c 」；变_#.如果[1；虑[(int:1)[]；变_#.1]；虑[(int:2)[]；变_#.1]]]"},
      {"nested, each branch its own join point",
       [&] { return 正则有续(如果(自("c"), 如果(自("d"), 整(1), 整(2)), 整(3))); },
       "虑[λcont(合并点#)[变B#.ap[「 k 」；arg（多参数,1）[1]]]；变B#.虑[「 c "
       "」；变_#.如果[1；虑[λcont(合并点#)[变B#.虑["
       "jmp(合并点#)[1]；合并点最终结果无返回#.1]]；变B#.虑[「 d "
       "」；变_#.如果[1；虑[(int:1)[]；变_#.虑[jmp(合并点#)[1]；"
       "合并点最终结果无返回#.1]]；虑[(int:2)[]；变_#.虑[jmp(合并点#)[1]；合并点最终结果无返回#.1]]]]]；虑[("
       "int:3)[]；变_#"
       ".虑[jmp(合并点#)[1]；合并点最终结果无返回#.1]]]]]"},
  });
}

// A capture is accepted only when its rest returns the captured result directly, so the
// continuation that calls `k` makes it raise. Each conversion that the error passes through
// appends a line, innermost first.
TEST_F(正则形式测试, ErrorsCarryTheContextOfEveryEnclosingConversion) {
  逐一({
      {"a capture whose rest does more than return",
       [&] { return 错误([&] { 正则有续(捕获("q", 自("q"))); }); },
       "期待直接返回#，却得到了无类型辅助名#.ap[「 k "
       "」；arg（多参数,1）[1]]\n在正则变换时：式：续延调用[q.1]"},
      {"a constant with a child, three levels deep",
       [&] { return 错误([&] {
               // The malformed 2 is converted inside the continuation of its left sibling, so the
               // trace runs 2, 1, inner subtraction, outer subtraction. The 4 is not reached and
               // appears only within the outermost tree.
               正则(减(减(整(1), 式节点({节点::整数节点, 2}, {整(3)})), 整(4)));
             }); },
       "未有#：(int:2)[(int:3)[]]\n在正则变换时：式：(int:2)[(int:3)[]]\n在正则变换时：式：(int:1)[]"
       "\n在正则变换时：式：（"
       "展开后）内建：《《内建函数：整数：减》》[(int:1)[]；(int:2)[(int:3)[]]]"
       "\n在正则变换时：式：（展开后）内建：《《内建函"
       "数：整数：减》》[（展开后）内建：《《内建函数：整数：减》》[(int:1)[]；(int:2)[(int:3)[]]]；(int:4)[]"
       "]"},
      {"an explicit lambda",
       [&] { return 错误([&] {
               正则(式节点({节点::拉姆达抽象, 显式}, {进行抽象(名("x"), 自("x"))}));
             }); },
       "未有#：λ[x.1]\n在正则变换时：式：λ[x.1]"},
      {"a continuation on its own", [&] { return 错误([&] { 正则(续延("L", "p", 自("p"))); }); },
       "拉姆达抽象续延不可单独出现，必须出现在内联虑（或顺序执行节点中），或者后续必须存在：λcont(L)[p.1]"
       "\n在正则变换时："
       "式：λcont(L)[p.1]"},
  });
}

// Whether a pure let is used is judged on what remains of its body: with x = 1 and y = x − 2 over
// z, dropping y removes the last use of x, so both go.
TEST_F(正则形式测试, UnusedPureLetsAndVariableLetsGo) {
  // An annotation does not hide what it wraps: around a variable it is substituted together with
  // that variable, around a constant the let stays.
  auto 标注 = [&](const char* 投影, const 表达式& 内) {
    return 式节点({节点::自由变量标注节点, 名(投影)}, {内});
  };
  逐一({
      {"a variable let is substituted, a call's let stays",
       [&] { return 消除(虑("x", 自("a"), 虑("r", 调(自("x"), {}), 自("r")))); },
       "虑[ap[「 a 」；arg（多参数,0）[]]；r.1]"},
      {"an unused constant", [&] { return 消除(虑("x", 整(1), 自("y"))); }, "「 y 」"},
      {"a used constant", [&] { return 消除(虑("x", 整(1), 自("x"))); }, "虑[(int:1)[]；x.1]"},
      {"a chain of variables", [&] { return 消除(虑("x", 自("a"), 虑("y", 自("x"), 自("y")))); }, "「 a 」"},
      {"a pure let used only by a dropped one",
       [&] { return 消除(虑("x", 整(1), 虑("y", 减(自("x"), 整(2)), 自("z")))); }, "「 z 」"},
      {"an annotated variable is a variable",
       [&] { return 消除(虑("x", 标注("组合", 自("a")), 虑("r", 调(自("x"), {}), 自("r")))); },
       "虑[ap[↪组合[「 a 」]；arg（多参数,0）[]]；r.1]"},
      {"an annotated value that is no variable stays bound",
       [&] { return 消除(虑("x", 标注("组合", 整(1)), 虑("r", 调(自("x"), {}), 自("r")))); },
       "虑[↪组合[(int:1)[]]；x.虑[ap[1；arg（多参数,0）[]]；r.1]]"},
  });
}

// Identity is checked instead of text, since a rebuilt copy of a tree would print the same.
TEST_F(正则形式测试, WhatNoPassChangesComesBackAsTheSameNode) {
  表达式 无纯值 = 如果(自("c"), 虑("r", 调(自("f"), {}), 自("r")), 自("d"));
  EXPECT_TRUE(正则无副作用消除顶层(境, 无纯值).同一(无纯值));
  // Without the tail mark this let would be given a continuation, as in the one-call row of the
  // next test.
  表达式 尾调用 = 虑("x", 调(自("g"), {自("a")}, true), 自("x"));
  EXPECT_TRUE(续延传递变换(境, 尾调用).同一(尾调用));
  表达式 空匹配 = 式节点(节点::模式匹配, {自("s")});
  EXPECT_TRUE(续延传递变换(境, 空匹配).同一(空匹配));
}

// The continuation is bound before the call, and the call's result is then passed to it by a jump.
// With two calls, the second sits in the body of the first's continuation, where one more let
// separates it from x, so h receives 2.
TEST_F(正则形式测试, EachLetBoundCallGetsAContinuation) {
  逐一({
      {"one call", [&] { return 传递(虑("x", 调(自("g"), {自("a")}), 自("x"))); },
       "虑[λcont(合并点#)[变B#.1]；变B#.虑[ap[「 g 」；arg（多参数,1）[「 a "
       "」]]；变_#.虑[jmp(合并点#)[1]；合并点最终结果无"
       "返回#.1]]]"},
      {"two calls nest",
       [&] { return 传递(虑("x", 调(自("g"), {}), 虑("y", 调(自("h"), {自("x")}), 自("y")))); },
       "虑[λcont(合并点#)[变B#.虑[λcont(合并点#)[变B#.1]；变B#.虑[ap[「 h "
       "」；arg（多参数,1）[2]]；变_#.虑[jmp(合并点#)[1]"
       "；合并点最终结果无返回#.1]]]]；变B#.虑[ap[「 g "
       "」；arg（多参数,0）[]]；变_#.虑[jmp(合并点#)[1]；合并点最终结果无返回#"
       ".1]]]"},
      {"a call in one arm gets its continuation there",
       [&] { return 传递(如果(自("c"), 虑("x", 调(自("g"), {}), 自("x")), 自("d"))); },
       "如果[「 c 」；虑[λcont(合并点#)[变B#.1]；变B#.虑[ap[「 g "
       "」；arg（多参数,0）[]]；变_#.虑[jmp(合并点#)[1]；合并点最终"
       "结果无返回#.1]]]；「 d 」]"},
      {"a sequence is no normal form", [&] { return 错误([&] { 传递(顺序(自("a"), 自("b"))); }); },
       "不带定义优化，不期待的正则表达式结尾：顺序执行[「 a 」；「 b 」]"},
      {"a branch with two children",
       [&] { return 错误([&] {
               // A branch has a condition and two arms; the node is built directly because the 如果
               // helper takes all three.
               传递(式节点(节点::爻分支节点, {自("a"), 自("b")}));
             }); },
       "不带定义优化，不期待的正则表达式结尾：如果[「 a 」；「 b 」]"},
  });
}

TEST_F(正则形式测试, ThePipelineChecksForFreeVariablesWhenAsked) {
  表达式树组 组{{名("甲"), true, λ({"闭", "a"}, 自("a"))}};
  // The normal form binds the returned parameter to a fresh name, and the elimination then
  // substitutes it away, which leaves the bare 1.
  EXPECT_EQ(示(进行无类型求值正则变换顶层(境, 名("甲。琪"), 组)[0].式), "λ（多参数,2）[闭.a.1]");
  境.配置.执行自我完整性检查 = true;
  EXPECT_EQ(错误([&] { 进行无类型求值正则变换单个(境, 自("a")); }),
            "无类型求值正则变换中出现了不应该出现的自由变量，请检查前序操作：a");
  EXPECT_EQ(错误([&] { 进行无类型求值正则变换顶层(境, 名("甲。琪"), 组); }),
            "无类型求值正则变换中出现了不应该出现的自由变量，请检查前序操作：a");
  // A closed tree passes the check. Its let remains because the constant is used.
  EXPECT_EQ(示(进行无类型求值正则变换单个(境, 整(1))), "虑[(int:1)[]；变_#.1]");
  EXPECT_EQ(错误([&] {
              进行无类型求值正则变换顶层(境, 名("甲。琪"), {{名("乙"), true, 整(1)}});
            }),
            "期待拉姆达抽象二参数，却得到了(int:1)[]");
}

// Each line is "[time] text"; the texts come in the order of the steps.
std::vector<std::string> 调试行(const std::string& 输出) {
  std::vector<std::string> 行们;
  // Only text that ends in a newline counts as a line: "a\nb\n" gives a and b, and a remainder
  // after the last newline is left out.
  for (size_t 起 = 0, 止; (止 = 输出.find('\n', 起)) != std::string::npos; 起 = 止 + 1) {
    std::string 行 = 输出.substr(起, 止 - 起);
    // The cut is at the first "] ", so brackets later in the text survive. Every line must carry
    // the time prefix.
    行们.push_back(遮蔽序数(行.substr(行.find("] ") + 2)));
  }
  return 行们;
}

TEST_F(正则形式测试, DebugLinesFollowTheSteps) {
  表达式树组 组{{名("甲"), true, λ({"闭", "a"}, 虑("x", 调(自("a"), {}), 自("x")))}};
  境.配置.编译调试打印标识符 = {"anf_progress"};
  // Capturing starts before the pipeline runs, and each capture must be fetched before the next
  // begins, as googletest allows one at a time.
  testing::internal::CaptureStderr();
  进行无类型求值正则变换顶层(境, 名("甲。琪"), 组);
  EXPECT_THAT(调试行(testing::internal::GetCapturedStderr()),
              testing::ElementsAre("开始处理", "求值正则完成", "正则无副作用消除完成", "续延传递变换后结果"));
  // The assignment replaces the earlier identifier, so the progress lines stop and only this pass
  // reports.
  境.配置.编译调试打印标识符 = {"cps_info"};
  testing::internal::CaptureStderr();
  续延传递变换(境, 自("x"));
  EXPECT_THAT(调试行(testing::internal::GetCapturedStderr()),
              testing::ElementsAre("正在续延传递变换：「 x 」", "续延传递变换，输入：「 x 」输出：「 x 」"));
  境.配置.编译调试打印标识符 = {};
  testing::internal::CaptureStderr();
  进行无类型求值正则变换顶层(境, 名("甲。琪"), 组);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace 琪::测试
