// The passes on trees written here: what they make of each construct, and the errors that no source of a
// checked program reaches.

#include <gmock/gmock.h>

#include <functional>

#include "tests/支持/环境.h"
#include "tests/支持/用例.h"
#include "tests/类型标注擦除/支持.h"
#include "编译器核心/编译数据/抽象绑定树结构/总集.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"
#include "编译器核心/编译步骤/类型标注擦除/类型标注擦除.h"
#include "编译器核心/编译步骤/类型标注擦除/类型标注擦除内部.h"

namespace 琪::测试 {
namespace {

// Builds trees by hand and sends them through the passes. Googletest makes a new fixture for each
// test, so the context and its cache are shared within one test only.
class 擦除测试 : public testing::Test {
 protected:
  擦除测试() {
    // Keeps stderr quiet by default; the test of the debug lines relies on that and switches the
    // output on itself.
    境.配置.打印非常粗略调试信息 = false;
    境.部件<树组缓存表>().设定输出路径([](std::string_view 源) { return fmt::format(".缓存/{}", 源); });
  }

  名称 名(std::string_view 文) { return 境.名(文); }
  表达式 自(std::string_view 文) { return 自由变量(名(文)); }
  static 表达式 整(int64_t 数) { return 式节点({节点::整数节点, 数}); }
  表达式 串(std::string_view 文) { return 式节点({节点::字符串节点, 名(文)}); }
  static 表达式 洞() { return 式节点(节点::待定节点); }
  static 表达式 元组(std::initializer_list<表达式> 子) { return 式节点(节点::元组构造节点, 子); }
  static 表达式 调用(std::initializer_list<表达式> 子) { return 式节点(节点::函数调用, 子); }
  static 表达式 显(const 表达式& 参数) { return 参数节点式(显式, 参数); }
  static 表达式 隐(const 表达式& 参数) { return 参数节点式(隐式, 参数); }
  static 表达式 箭头(std::initializer_list<表达式> 子) { return 式节点(节点::箭头类型节点, 子); }
  /// A typed lambda over `参数`, as the checker leaves it.
  表达式 λ(std::string_view 参数, const 表达式& 体) {
    // The body is written with the parameter as a free variable, and 进行抽象 then binds it by name,
    // so the name here must equal the one used in the body.
    return 式节点({节点::拉姆达抽象带类型, 显式}, {洞(), 进行抽象(名(参数), 体)});
  }
  表达式 新(std::string_view 变量) { return 式节点({节点::模式匹配新变量, 名(变量)}, {洞()}); }
  static 表达式 分支(const 表达式& 模式, const 表达式& 体) { return 式节点(节点::模式匹配分支, {模式, 体}); }
  static 表达式 匹配(std::initializer_list<表达式> 子) { return 式节点(节点::模式匹配, 子); }
  /// A constructor of the type 列 in this file.
  表达式 构造器(int64_t 序数, std::string_view 名字, const 表达式& 类) {
    // The number of fields follows from the type given: an arrow of three parts makes two fields
    // and a result, a plain type makes none. The file name is the one that 擦除 uses.
    return 式节点(节点名称::唯一构造器节点(序数, 名("甲。琪"), 名(名字)), {类});
  }
  static 表达式 阳() { return 内建(内建爻阳); }
  static 表达式 阴() { return 内建(内建爻阴); }

  /// The erased forms of these definitions, each checked as an opaque one of unknown type.
  文件定义列 擦除(const 文件定义列& 定义列) {
    // The checked list has to be in the cache before the pass runs, with the same names in the
    // same order, because erasure compares the two lists.
    文件定义列 检查后;
    for (const 文件定义& 项 : 定义列) 检查后.push_back({项.名, true, 构造检查后普通定义项(洞(), 项.式)});
    境.部件<树组缓存表>().记下(名("甲。琪"), "检查后定义", 检查后);
    return 进行类型标注擦除顶层(境, 名("甲。琪"), 定义列);
  }
  文件定义列 擦除(const 表达式& 式) { return 擦除(文件定义列{{名("值"), true, 式}}); }
  /// What the erased definition computes, after anything that it prints.
  std::string 值(const 表达式& 式) { return 求值定义列(境, 擦除(式)); }
  // Numbers in generated names are masked as #, so an expected text does not depend on how many
  // names were made before.
  std::string 示擦除(const 表达式& 式) { return 遮蔽序数(表达式表示(擦除(式)[0].式)); }

  上下文 境;
};

// Constructors and the match compiler.

class Constructors : public 擦除测试 {
 protected:
  表达式 列类() { return 自("列"); }
  表达式 空() { return 构造器(1, "空", 列类()); }
  表达式 缀() { return 构造器(2, "缀", 箭头({整数类型(), 列类(), 列类()})); }
  表达式 缀上(const 表达式& 头, const 表达式& 尾) { return 调用({缀(), 显(头), 显(尾)}); }
};

TEST_F(Constructors, AreNestedLambdasAroundAnOrdinalTuple) {
  // Indices count from the innermost binder, so the first field, bound by the outer lambda, is 2
  // and the second is 1. The pair after ⌂ᶜ is the ordinal and the number of fields.
  EXPECT_EQ(示擦除(缀()), "λ（多参数,1）[构造器参数#.λ（多参数,1）[构造器参数#.⌂ᶜ(2,2)[元组[2；1]]]]");
  EXPECT_EQ(示擦除(空()), "⌂ᶜ(1,0)[元组[]]");
  // A type parameter adds an implicit lambda outside but is not stored: there are three binders,
  // yet the tuple still holds only 2 and 1.
  表达式 多态 = 构造器(
      2, "缀", 式节点({节点::隐式派类型节点, 1}, {进行抽象(名("甲"), 箭头({自("甲"), 列类(), 列类()}))}));
  表达式 展开后 =
      展开构造器节点(境, 多态[0], [](表达式列 参数们) { return 式节点(节点::元组构造节点, 参数们); });
  EXPECT_EQ(遮蔽序数(表达式表示(展开后)), "λ（隐式）[甲.λ[构造器参数#.λ[构造器参数#.元组[2；1]]]]");
  EXPECT_EQ(值(缀上(整(1), 空())), "值 = ⌂2（1，⌂1（））\n");
}

TEST_F(Constructors, PatternsSelectByOrdinalAndBindFields) {
  // The implicit argument of a pattern is skipped, whatever it holds.
  表达式 缀模式 = 调用({缀(), 隐(自("任意")), 显(新("x")), 显(新("r"))});
  auto 首 = [&](const 表达式& 值) { return 匹配({值, 分支(空(), 整(0)), 分支(缀模式, 自("x"))}); };
  EXPECT_EQ(值(首(缀上(整(7), 空()))), "值 = 7\n");
  EXPECT_EQ(值(首(空())), "值 = 0\n");
  // Nested constructor patterns, with a variable row that matches the constructor rebuilt from its fields.
  表达式 嵌套 = 匹配({缀上(整(1), 缀上(整(2), 空())), 分支(调用({缀(), 显(新("a")), 显(空())}), 串("单")),
                      分支(调用({缀(), 显(新("a")), 显(新("t"))}), 匹配({自("t"), 分支(新("u"), 自("u"))}))});
  // The scrutinee is the list 1, 2. The first branch wants an empty tail and fails, so t takes the
  // tail, the list holding 2, and the inner match returns it through u.
  EXPECT_EQ(值(嵌套), "值 = ⌂2（2，⌂1（））\n");
  EXPECT_EQ(残留节点(擦除(嵌套)[0].式), "");
}

TEST_F(Constructors, HeadsOfAColumnInOrderOfFirstAppearance) {
  // In the column x, 2(a), 1, 2(b), y the heads are 2 and then 1. Each row records the position of
  // its head, with -1 for a variable: -1, 0, 1, 0, -1. The names of the inner variables do not
  // tell heads apart.
  表达式 K1 = 式节点({节点::展开后唯一构造器节点, 1});
  表达式 K2a = 式节点({节点::展开后唯一构造器节点, 2}, {新("a")});
  表达式 K2b = 式节点({节点::展开后唯一构造器节点, 2}, {新("b")});
  std::vector<int64_t> 各行头序;
  表达式列 列{新("x"), K2a, K1, K2b, 新("y")};
  auto 头们 = 收集模式头(列, &各行头序);
  ASSERT_EQ(头们.size(), 2u);
  EXPECT_EQ(头们[0].名.数(), 2);
  EXPECT_EQ(头们[0].参数长, 1u);
  EXPECT_EQ(头们[1].名.数(), 1);
  EXPECT_THAT(各行头序, testing::ElementsAre(-1, 0, 1, 0, -1));
  // Literals are told apart by value, so 1, 2, 1 gives two heads, while two tuples of one length
  // share a head.
  EXPECT_EQ(收集模式头(表达式列{整(1), 整(2), 整(1)}).size(), 2u);
  EXPECT_EQ(收集模式头(表达式列{元组({新("a")}), 元组({新("b")})}).size(), 1u);
  // Two different booleans may stand in one column, so this answers false; a string beside an
  // integer raises instead, as the next test shows.
  EXPECT_FALSE(检查模式头一致("116", 阳().节点名(), 阴().节点名()));
}

TEST_F(Constructors, MalformedColumnsAndValuesRaise) {
  表达式 K2 = 式节点({节点::展开后唯一构造器节点, 2});
  表达式 K2a = 式节点({节点::展开后唯一构造器节点, 2}, {新("a")});
  // One list is exactly at the limit of 250 fields and the other is one past it; the last line of
  // the test checks that 250 still passes.
  表达式列 二百五十(250, 整(0)), 二百五十一(251, 整(0));
  表达式 投影 = 式节点({节点::结构投影带序数, 名("f"), 2}, {自("x")});
  const std::pair<std::function<void()>, std::string> 诸例[] = {
      {[&] {
         // The later head is named first in the message, so the integer precedes the string
         // although it comes second in the column.
         收集模式头(表达式列{串("甲"), 整(1)});
       },
       "59，67，模式不一致，检查类型检查：(int:1)，『甲』"},
      {[&] {
         // Both have ordinal 2 but hold no field and one field, and a single head can have only
         // one length.
         收集模式头(表达式列{K2, K2a});
       },
       "参数长度不匹配62"},
      {[&] { 收集模式头(表达式列{自("x")}); }, "50不支持的模式匹配项「 x 」"},
      {[&] { 检查模式头一致("116", 串("甲").节点名(), 整(1).节点名()); },
       "116，67，模式不一致，检查类型检查：『甲』，(int:1)"},
      {[&] { 展开展开后唯一构造器节点(整(1)); }, "期待唯一构造器"},
      {[&] {
         展开展开后唯一构造器节点(式节点({节点::展开后唯一构造器节点, 1}, 二百五十一));
       },
       "暂时不支持长度超过250的构造器"},
      {[&] {
         模式匹配消除(境, 匹配({自("x"), 式节点(节点::常量模式匹配分支, {整(1), 整(2)})}));
       },
       "必须有默认分支"},
      {[&] {
         模式匹配消除(境, 匹配({自("x"), 整(1)}));
       },
       "消83"},
      {[&] { 模式匹配消除(境, 整(1)); }, "期待模式匹配，却得到了：(int:1)[]"},
      {[&] { 展开模式匹配顶层(境, 整(1)); }, "展开模式匹配期待模式匹配"},
      {[&] {
         展开模式匹配顶层(境, 匹配({自("x"), 整(1)}));
       },
       "期待模式匹配分支"},
      {[&] {
         转换模式匹配模式(境, 默认命名环境(境), 调用({空(), 显(新("a")), 新("b")}));
       },
       "模式函数调用脊不是参数节点"},
      {[&] {
         // Being an argument node is not enough: a pattern call takes explicit or implicit ones,
         // and the multi-parameter form gets the same message as a bare pattern.
         转换模式匹配模式(境, 默认命名环境(境), 调用({空(), 参数节点式(多参数形(1), 新("a"))}));
       },
       "模式函数调用脊不是参数节点"},
      {[&] { 模式匹配转换(境, 默认命名环境(境), 投影); },
       "模式匹配转换阶段不应再出现结构投影带序数：f\n在模式匹配转换↘f(2)↙[「 x 」]时"},
      {[&] { 类型擦除(境, 默认命名环境(境), 投影); },
       "类型擦除阶段不应再出现结构投影带序数：f\n在类型擦除↘f(2)↙[「 x 」]时"},
  };
  // Messages are compared whole, so the context lines that follow the first line break are checked
  // as well.
  for (const auto& [动作, 消息] : 诸例) EXPECT_EQ(事故消息(动作), 消息);
  EXPECT_EQ(展开展开后唯一构造器节点(式节点({节点::展开后唯一构造器节点, 1}, 二百五十))->元组长(), 250);
}

TEST_F(Constructors, AMatchWithoutBranchesFailsWithContext) {
  // A match with no branches stops erasure itself, whereas one whose branches all fail is erased
  // and raises when it runs.
  EXPECT_EQ(事故消息([&] { 擦除(匹配({整(1)})); }),
            "229不应当为零，因为待匹配分支不为零，其必属于匹配分支，或必属于默认分支\n在模式匹配转换case[("
            "int:1)[]]时");
}

TEST_F(Constructors, UnsupportedPatternsNameTheEnvironment) {
  // Only the start is compared, because the listing of the environment follows.
  std::string 消息 = 事故消息([&] { 擦除(匹配({整(1), 分支(式节点(节点::小数节点), 整(2))})); });
  EXPECT_THAT(消息,
              testing::StartsWith("不支持的模式匹配项(0.000000，.)[]，环境：\n《《内建类型：字符串》》"));
  // The backslash in (?\?) keeps the characters from forming a trigraph, which would turn them
  // into a closing bracket where trigraphs are honoured.
  EXPECT_THAT(事故消息([&] {
                擦除(匹配({整(1), 分支(调用({新("f"), 显(新("x"))}), 整(2))}));
              }),
              testing::StartsWith(
                  "期待展开后节点或新变量，不可以被调用ap[$f[(?\?)[]]；arg[$x[(?\?)[]]]]\n在模式匹配转换"));
}

// Mended faults.

TEST_F(擦除测试, NoMatchOrUnloweredBuiltinSurvives) {
  表达式 x = 新("x"), y = 新("y");
  const 表达式 诸例[] = {
      匹配({元组({阳(), 整(0)}), 分支(元组({阳(), 整(1)}), 串("甲")),
            分支(元组({新("x"), 新("y")}), 串("乙"))}),
      匹配({元组({阴(), 串("s")}), 分支(元组({阳(), 串("s")}), 整(1)), 分支(元组({阴(), 新("t")}), 自("t")),
            分支(新("z"), 整(3))}),
      匹配({元组({整(1), 阳()}), 分支(元组({整(1), 阳()}), 整(1)), 分支(元组({新("n"), 新("b")}), 自("b"))}),
      匹配({元组({阳(), 阳(), 阴()}), 分支(元组({阳(), 新("p"), 阴()}), 自("p")), 分支(新("w"), 阴())}),
      匹配({阳(), 分支(新("b"), 匹配({自("b"), 分支(阳(), 整(1)), 分支(新("c"), 整(2))}))}),
      // The variable row is taken under the head 阳, and its variable is that boolean rebuilt.
      匹配({元组({阳(), 整(2)}), 分支(元组({阳(), 整(1)}), 串("一")), 分支(元组({新("b"), 整(2)}), 自("b"))}),
  };
  // Results pair with the cases by position. In the first, (阳, 0) fails the branch that wants 1
  // and falls to the variables, giving 乙; in the last, 2 is not 1, so b is bound to 阳.
  const char* 值们[] = {"值 = 『乙』\n", "值 = 『s』\n", "值 = 1\n", "值 = 阳\n", "值 = 1\n", "值 = 阳\n"};
  for (size_t 序 = 0; 序 < std::size(诸例); ++序) {
    SCOPED_TRACE(表达式表示(诸例[序]));
    文件定义列 果 = 擦除(诸例[序]);
    // Evaluation alone could miss a leftover match in a branch that is not taken, so the whole
    // tree is searched as well.
    EXPECT_EQ(残留节点(果[0].式), "");
    EXPECT_EQ(求值定义列(境, 果), 值们[序]);
  }
}

TEST_F(擦除测试, AFailedMatchComputesItsScrutineeOnce) {
  // The interpreter notes the unknown routine and gives 0, its number of arguments. Branch 1 does
  // not match, and the failure report prints the 0 too; a second evaluation would add another line
  // for the routine.
  表达式 效果 = 式节点({节点::解析后外部调用节点带类型, 名("效果")}, {洞()});
  EXPECT_EQ(值(匹配({效果, 分支(整(1), 串("一"))})),
            "（外部调用）效果\n[琪语通用值打印] 模式匹配失败式: 0\n"
            "值 ！ 模式匹配错误，缺少分支：case[（外部调用带类型）效果[(?\?)[]]；|→[(int:1)[]；『一』[]]]\n");
}

TEST_F(擦除测试, TheFailureMessageQuotesAThousandCharacters) {
  std::string 长(2000, 'a');
  std::string 消息 = 求值定义列(境, 擦除(匹配({整(1), 分支(整(2), 串(长))})));
  std::string 前缀 = "值 ！ 模式匹配错误，缺少分支：case[(int:1)[]；|→[(int:2)[]；『";
  ASSERT_THAT(消息, testing::HasSubstr(前缀));
  std::string 引文 = 消息.substr(消息.find("缺少分支：") + std::string_view("缺少分支：").size());
  // The quotation is cut to 1000 characters, not bytes. The text up to and including 『 takes 29,
  // which leaves 971 letters, and the closing mark is lost.
  EXPECT_EQ(引文, "case[(int:1)[]；|→[(int:2)[]；『" + std::string(1000 - 29, 'a') + "\n");
}

TEST_F(擦除测试, DebugLinesAndTheUnusedBranchWarningAreShownWhenAsked) {
  // The variable in the first branch matches everything, so the second can never be chosen, which
  // is what sets off the warning.
  表达式 式 = 匹配({自("v"), 分支(新("x"), 自("x")), 分支(整(1), 整(2))});
  testing::internal::CaptureStderr();
  擦除(式);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  境.配置.编译调试打印标识符 = {"pattern_expand", "pattern_expand_branches", "pattern_match_cancel"};
  境.配置.打印详细调试信息 = true;
  境.配置.打印非常粗略调试信息 = true;
  testing::internal::CaptureStderr();
  擦除(式);
  std::string 输出 = testing::internal::GetCapturedStderr();
  for (std::string_view 文 :
       {"模式匹配转换中", "分支名：匹配展开函数", "正在展开模式匹配：「 v 」\n可能分支：共2个：",
        "展开完成，结果：", "模式匹配消除进行", "消除完成，结果：", "类型擦除中",
        "错误警告：未使用的匹配分支式：λ[所有新变量"})
    EXPECT_THAT(输出, testing::HasSubstr(std::string(文)));
}

// Type erasure, continuation calls and implicit arguments.

TEST_F(擦除测试, TypesGoAndFormsAreReduced) {
  // Covers an implicit lambda, which keeps its mark at this stage; removing it is the work of
  // 隐式参数擦除. The lambda after it goes from a tail form of 3 to the ordinary one-parameter form.
  表达式 隐λ = 式节点({节点::拉姆达抽象, 隐式}, {绑定(名("t"), 整(1))});
  表达式 尾λ = 式节点({节点::拉姆达抽象带类型, 尾多参数形(3)},
                      {箭头({整数类型(), 整数类型()}), 进行抽象(名("x"), 自("x"))});
  const std::pair<表达式, std::string_view> 诸例[] = {
      {箭头({自("不能擦"), 整数类型()}), "擦除后类型节点[]"},
      {内建(内建类型整数), "(空)[]"},
      {内建(内建爻阳), "内建：《《内建爻：阳》》[]"},
      {尾λ, "λ（多参数,1）[x.1]"},
      {隐λ, "λ（隐式）[t.(int:1)[]]"},
      {式节点({节点::解析后外部调用节点带类型, 名("f")}, {洞()}), "（外部调用）f[]"},
      {式节点(节点::顺序执行节点, {整(1), 整(2)}), "虑[(int:1)[]；_.(int:2)[]]"},
      {式节点(节点::递归节点, {洞(), 进行抽象(名("f"), 自("f"))}), "递归[擦除后类型节点[]；f.1]"},
      {式节点({节点::文件引用节点, 名("乙。琪")}), "(空)[]"},
  };
  for (const auto& [式, 期望] : 诸例) EXPECT_EQ(表达式表示(类型擦除(境, 默认命名环境(境), 式)), 期望);
  // The erased type node is a result of this pass and not an accepted input, so its output cannot
  // in general be fed back in.
  EXPECT_EQ(事故消息([&] { 类型擦除(境, 默认命名环境(境), 式节点(节点::擦除后类型节点)); }),
            "未有类型擦除126：擦除后类型节点[]\n在类型擦除擦除后类型节点[]时");
  表达式 抛出 = 式节点({节点::展开后内建节点, 内建函数抛出异常}, {整(1)});
  // Context lines are added as the error travels outwards, so the innermost node comes first and
  // the tuple last.
  EXPECT_EQ(事故消息([&] { 类型擦除(境, 默认命名环境(境), 元组({抛出})); }),
            "未有213：（展开后）内建：《《内建函数：抛出异常字符串》》[(int:1)[]]\n"
            "在类型擦除（展开后）内建：《《内建函数：抛出异常字符串》》[(int:1)[]]时\n"
            "在类型擦除元组[（展开后）内建：《《内建函数：抛出异常字符串》》[(int:1)[]]]时");
}

TEST_F(擦除测试, ATypedBinderTakesAFreshNameWhenItsHintIsBound) {
  // The name x is already declared in this environment, so the binder must get another one, which
  // still begins with the hint.
  命名环境 环境 = 添加声明(境, 默认命名环境(境), 名("x"), 洞()).环境;
  表达式 式 = 类型擦除(境, 环境, λ("x", 自("x")));
  EXPECT_NE(式[0].可能名(), 名("x"));
  EXPECT_THAT(std::string(式[0].可能名().文本()), testing::StartsWith("x"));
}

TEST_F(擦除测试, NestedCapturesReturnThroughTheirOwnContinuations) {
  表达式 内 = 式节点(节点::续延调用节点, {进行抽象(名("k2"), 调用({自("k1"), 显(整(1))}))});
  表达式 外 = 式节点(节点::续延调用节点, {进行抽象(名("k1"), 内)});
  // Index 3 is the outer capture: 1 is the lambda's own parameter, 2 the inner continuation and 3
  // the outer one. An index of 2 would return from the wrong capture.
  EXPECT_EQ(遮蔽序数(表达式表示(当前续延调用转换(境, 外))),
            "续延调用[续延参数名#.续延调用[续延参数名#.ap[λ（多参数,1）[提前返回结果#.续延调用返回[3；1]]"
            "；arg[(int:1)[]]]]]");
}

TEST_F(擦除测试, ImplicitArgumentsGoAndCallsTakeOneArgumentEach) {
  表达式 h = 自("h");
  // Dropping the last argument leaves the function alone rather than an empty call, and a group of
  // two arguments becomes two nested calls. In the last case t occurs only in an implicit
  // argument, so its binder can go.
  const std::pair<表达式, std::string_view> 诸例[] = {
      {调用({h, 隐(自("t")), 参数节点式(多参数形(1), 自("a"))}), "ap[「 h 」；arg（多参数,1）[「 a 」]]"},
      {调用({h, 参数节点式(多参数形(1), 表达式列{自("a"), 自("b")})}),
       "ap[ap[「 h 」；arg（多参数,1）[「 a 」]]；arg（多参数,1）[「 b 」]]"},
      {调用({h, 隐(自("t"))}), "「 h 」"},
      {调用({h}), "「 h 」"},
      {式节点({节点::拉姆达抽象, 隐式}, {进行抽象(名("t"), 调用({h, 隐(自("t"))}))}), "「 h 」"},
  };
  for (const auto& [式, 期望] : 诸例) EXPECT_EQ(表达式表示(隐式参数擦除(境, 式)), 期望);
  EXPECT_EQ(事故消息([&] { 隐式参数擦除(境, 调用({h, 自("x")})); }), "函数调用脊不是参数节点");
  // Here t is passed as an ordinary argument, so removing the implicit lambda would leave it
  // unbound, and the pass raises.
  EXPECT_EQ(事故消息([&] {
              隐式参数擦除(境, 式节点({节点::拉姆达抽象, 隐式},
                                      {进行抽象(名("t"), 调用({h, 参数节点式(多参数形(1), 自("t"))}))}));
            }),
            "隐式参数擦除后绑定变量仍然存在：t；表达式：ap[「 h 」；arg（多参数,1）[「 t 」]]");
  EXPECT_TRUE(隐式参数擦除顶层(境, {}).empty());
}

TEST_F(擦除测试, ANodeThatNothingChangesComesBackItself) {
  // The lambda and the call already have one parameter and one argument, so none of the three
  // passes has anything to rewrite and each must hand back the same node, not an equal copy.
  表达式 已擦除 =
      式节点({节点::拉姆达抽象, 多参数形(1)},
             {进行抽象(名("x"), 分组函数调用式(多参数形(1), 自("x"), 表达式列{元组({自("x"), 整(1)})}))});
  EXPECT_TRUE(隐式参数擦除(境, 已擦除).同一(已擦除));
  EXPECT_TRUE(类型擦除(境, 默认命名环境(境), 已擦除).同一(已擦除));
  EXPECT_TRUE(当前续延调用转换(境, 已擦除).同一(已擦除));
}

TEST_F(擦除测试, DeepTreesAreErased) {
  // A list literal of n items is n deep.
  表达式 式 = 整(0);
  // Each round adds a tuple and a sequence, so the tree ends 200,000 levels deep. The passes have
  // to get through that depth, and the sequence must come out as an inline let.
  for (int64_t 序 = 0; 序 < 100'000; ++序) 式 = 元组({整(序), 式节点(节点::顺序执行节点, {整(序), 式})});
  表达式 果 = 擦除(式)[0].式;
  EXPECT_TRUE(果.是(节点::元组构造节点, 2));
  EXPECT_TRUE(果[1].是(节点::内联虑, 2));
}

// The file.

TEST_F(擦除测试, DefinitionsMustMatchTheCheckedOnesInOrder) {
  // The second definition is not public, while 普通 makes public checked ones, so the flag checked
  // further down must come from the input list.
  文件定义列 两个{{名("甲"), true, 整(1)}, {名("乙"), false, 整(2)}};
  auto 记下 = [&](文件定义列 检查后) {
    境.部件<树组缓存表>().记下(名("甲。琪"), "检查后定义", std::move(检查后));
  };
  auto 普通 = [&](std::string_view 名字) {
    return 文件定义{名(名字), true, 构造检查后普通定义项(洞(), 整(0))};
  };
  记下({普通("甲")});
  EXPECT_EQ(事故消息([&] { 转换擦除顶层(境, 名("甲。琪"), 两个); }), "擦除时检查后定义列短于定义列：乙");
  // The checked list holds both names, but pairs are formed by position, so swapped entries raise.
  记下({普通("乙"), 普通("甲")});
  EXPECT_EQ(事故消息([&] { 转换擦除顶层(境, 名("甲。琪"), 两个); }),
            "擦除时定义和检查后定义顺序不一致：甲 != 乙");
  // A surplus checked definition at the end does no harm: two go in and two come out.
  记下({普通("甲"), 普通("乙"), 普通("丙")});
  文件定义列 果 = 转换擦除顶层(境, 名("甲。琪"), 两个);
  ASSERT_EQ(果.size(), 2u);
  EXPECT_FALSE(果[1].公开);
  EXPECT_TRUE(转换擦除顶层(境, 名("甲。琪"), {}).empty());
  // The checked list repeats the name as well, so the order check passes and the duplicate itself
  // is what raises.
  记下({普通("甲"), 普通("甲")});
  EXPECT_EQ(事故消息([&] {
              转换擦除顶层(境, 名("甲。琪"), {{名("甲"), true, 整(1)}, {名("甲"), true, 整(2)}});
            }),
            "擦除顶层重复的名称：甲");
}

TEST_F(擦除测试, ErrorsCarryTheContextOfEveryEnclosingNode) {
  // A new-variable pattern has no meaning outside a pattern. Wrapped in two tuples, it gives three
  // context lines, from the node itself to the outer tuple.
  表达式 坏 = 式节点(节点::模式匹配新变量, {洞()});
  EXPECT_EQ(事故消息([&] { 擦除(元组({元组({坏})})); }),
            "未有模式匹配转换126：$[(?\?)[]]\n在模式匹配转换$[(?\?)[]]时\n在模式匹配转换元组[$[(?\?)[]]]时\n"
            "在模式匹配转换元组[元组[$[(?\?)[]]]]时");
}

}  // namespace
}  // namespace 琪::测试
