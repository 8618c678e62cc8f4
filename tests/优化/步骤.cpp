// The passes on trees written here: the shapes that no checked program reaches easily, the faults that the
// passes guard against, and that untouched trees come back as the very same nodes.

#include <gmock/gmock.h>

#include <sstream>

#include "tests/支持/环境.h"
#include "tests/支持/用例.h"
#include "编译器核心/编译数据/抽象绑定树结构/总集.h"
#include "编译器核心/编译步骤/优化/优化.h"
#include "编译器核心/编译步骤/优化/优化内部.h"
#include "编译器核心/编译步骤/优化/基础工具/表达式带定义操作.h"
#include "编译器核心/编译步骤/闭包转换/闭包转换.h"
#include "编译器核心/编译步骤/闭包转换/闭包转换内部.h"

namespace 琪::测试 {
namespace {

class 优化步骤 : public testing::Test {
 protected:
  优化步骤() { 境.配置.打印非常粗略调试信息 = false; }

  名称 名(std::string_view 文) { return 境.名(文); }
  表达式 自(std::string_view 文) { return 自由变量(名(文)); }
  static 表达式 整(int64_t 数) { return 式节点({节点::整数节点, 数}); }
  static 表达式 元组(std::initializer_list<表达式> 子) { return 式节点(节点::元组构造节点, 子); }
  static 表达式 投影(int64_t 序, const 表达式& 元组) { return 式节点({节点::元组解构节点, 序}, {元组}); }
  static 表达式 调(const 表达式& 头, const 表达式& 参数, 参数形式 参式 = 多参数形(1)) {
    return 分组函数调用式(参式, 头, {&参数, 1});
  }
  static 表达式 如果(const 表达式& 条件, const 表达式& 是, const 表达式& 否) {
    return 式节点(节点::爻分支节点, {条件, 是, 否});
  }
  表达式 λ(std::string_view 参数, const 表达式& 体, int64_t 个数 = 1) {
    return 式节点({节点::拉姆达抽象, 多参数形(个数)}, {进行抽象(名(参数), 体)});
  }
  表达式 虑(std::string_view 变量, const 表达式& 值, const 表达式& 体) {
    return 式节点(节点::内联虑, {值, 进行抽象(名(变量), 体)});
  }
  表达式 外部(std::string_view 例程) { return 式节点({节点::解析后外部调用节点无类型, 名(例程)}); }

  std::string 表示(const 表达式& 式) { return 遮蔽序数(表达式表示(式)); }

  上下文 境;
};

// The passes of both lists on a tree that none of them changes give back the very same node.
TEST_F(优化步骤, UntouchedTreesComeBackAsTheSameNode) {
  表达式 式 = λ("x", 如果(自("x"), 调(外部("甲"), 自("x")), 元组({自("x"), 整(1)})));
  境.配置.执行尾调用优化 = false;
  EXPECT_TRUE(常量内联带环境顶层(境, 名("甲。琪"), 命名环境(), 式).同一(式));
  EXPECT_TRUE(函数续延化变换顶层(境, 式).同一(式));
  EXPECT_TRUE(栈分配优化顶层(境, 名("甲。琪"), 式).同一(式));
  EXPECT_TRUE(所有闭包转换前优化步骤(境, 名("甲。琪"), 式).同一(式));
  EXPECT_TRUE(递归节点闭包前变换顶层(境, 式[0]).同一(式[0]));
}

// A try or call-with-continuation is a lambda over a continuation capture: reducing a call of it would move
// the capture out of the frame that the escape returns through.
TEST_F(优化步骤, InliningLeavesCallsOfACaptureAlone) {
  表达式 捕获 =
      式节点(节点::续延调用节点, {进行抽象(名("k"), 式节点(节点::续延调用返回节点, {自("k"), 自("f")}))});
  表达式 调用 = 调(λ("f", 捕获), 自("y"));
  EXPECT_EQ(表示(常量内联带环境顶层(境, 名("甲。琪"), 命名环境(), 调用)), 表示(调用));
  EXPECT_EQ(表示(常量内联带环境顶层(境, 名("甲。琪"), 命名环境(), 调(λ("f", 元组({自("f")})), 自("y")))),
            "元组[「 y 」]");
}

TEST_F(优化步骤, InliningBindsArgumentsThatAreNotVariables) {
  auto 内联 = [&](const 表达式& 式) { return 表示(常量内联带环境顶层(境, 名("甲。琪"), 命名环境(), 式)); };
  表达式 外 = 调(外部("读"), 自("z"));
  EXPECT_EQ(内联(调(λ("a", 元组({自("a"), 自("a")})), 外)),
            "虑[ap[（外部调用）读[]；arg（多参数,1）[「 z 」]]；常量内联参数值#.元组[1；1]]");
  // An unused pure argument goes; an unused argument with an effect stays.
  EXPECT_EQ(内联(调(λ("a", 整(3)), 元组({自("z")}))), "(int:3)[]");
  EXPECT_EQ(内联(调(λ("a", 整(3)), 外)),
            "虑[ap[（外部调用）读[]；arg（多参数,1）[「 z 」]]；常量内联参数值#.(int:3)[]]");
  EXPECT_EQ(内联(虑("t", 元组({整(1), 整(2)}), 投影(1, 自("t")))), "(int:2)[]");
  EXPECT_THAT(事故消息([&] { 内联(虑("t", 元组({整(1)}), 投影(1, 自("t")))); }),
              testing::StartsWith("序数错误72，原定义↓(1)[「 t 」]序数：1，长度：1"));
}

// Contification leaves a let in tail position as a sequence; the tail position goes on into both of its
// parts, so that a loop through the continuation is a tail call.
TEST_F(优化步骤, ContifiedBodiesKeepTheirTailCalls) {
  表达式 跳 = 调(自("g"), 调(自("h"), 自("x")));
  表达式 函数 = λ("x", 虑("g", λ("y", 调(自("loop"), 自("y"))), 如果(自("x"), 跳, 调(自("g"), 整(0)))));
  表达式 续延化 = 函数续延化变换顶层(境, 函数);
  EXPECT_EQ(表示(续延化),
            "λ（多参数,1）[x.顺序执行[λcont(续延化标签#)[y.ap[「 loop "
            "」；arg（多参数,1）[1]]]；如果[1；jmp(续延化标签#)[ap[「 h 」；"
            "arg（多参数,1）[1]]]；jmp(续延化标签#)[(int:0)[]]]]]");
  EXPECT_EQ(表示(尾调用优化顶层(境, 续延化)),
            "λ（多参数,1）[x.顺序执行[λcont(续延化标签#)[y.ap[「 loop "
            "」；arg（尾多参数,1）[1]]]；如果[1；jmp(续延化标签#)[ap[「 h 」；"
            "arg（多参数,1）[1]]]；jmp(续延化标签#)[(int:0)[]]]]]");
}

TEST_F(优化步骤, ContificationNeedsTailCallsOnly) {
  表达式 g = λ("y", 自("y"));
  struct 例 {
    const char* 说明;
    表达式 体;
    bool 续延化;
  };
  std::vector<例> 例们 = {
      {"passed as a value", 调(自("g"), 自("g")), false},
      {"called in an argument", 调(自("k"), 调(自("g"), 整(1))), false},
      {"called in a condition", 如果(调(自("g"), 整(1)), 整(1), 整(2)), false},
      {"called in a bound value", 虑("v", 调(自("g"), 整(1)), 自("v")), false},
      {"called inside a lambda", λ("z", 调(自("g"), 自("z"))), false},
      {"called in a let body", 虑("v", 整(1), 调(自("g"), 自("v"))), true},
      {"never used", 整(1), true},
  };
  for (const 例& 例 : 例们) {
    std::string 果 = 表示(函数续延化变换顶层(境, λ("x", 虑("g", g, 例.体))));
    EXPECT_EQ(果.find("续延化标签") != std::string::npos, 例.续延化) << 例.说明 << "：" << 果;
  }
  // Outside every function a let stays.
  EXPECT_EQ(表示(函数续延化变换顶层(境, 虑("g", g, 调(自("g"), 整(1))))),
            表示(虑("g", g, 调(自("g"), 整(1)))));
}

// A one-element tuple passed to a known function that only reads it is built on the stack. It stays on the
// heap when the function may hand it back, and when the call is a tail call, which leaves the caller's frame
// behind.
TEST_F(优化步骤, StackTuplesNeverCrossATailCall) {
  auto 读者 = [&](const 表达式& 体) { return 虑("f", λ("p", 体), 调(自("f"), 元组({自("x")}))); };
  struct 例 {
    const char* 说明;
    表达式 式;
    bool 在栈上;
  };
  std::vector<例> 例们 = {
      {"projected", 读者(投影(0, 自("p"))), true},
      {"projected in a condition and a branch", 读者(如果(投影(0, 自("p")), 投影(0, 自("p")), 整(0))), true},
      {"projected into a let", 读者(虑("q", 投影(0, 自("p")), 自("q"))), true},
      {"returned", 读者(自("p")), false},
      {"returned from a branch", 读者(如果(自("c"), 自("p"), 整(0))), false},
      {"bound to another name", 读者(虑("q", 自("p"), 投影(0, 自("q")))), false},
      {"passed on", 读者(调(自("k"), 自("p"))), false},
      {"stored", 读者(元组({自("p")})), false},
      {"captured", 读者(λ("q", 自("p"))), false},
      {"in place", 调(λ("p", 投影(0, 自("p"))), 元组({自("x")})), true},
      {"two elements", 虑("f", λ("p", 投影(0, 自("p"))), 调(自("f"), 元组({自("x"), 自("x")}))), false},
      {"a parameter", 调(自("c"), 元组({自("x")})), false},
  };
  for (const 例& 例 : 例们) {
    std::string 果 = 表示(栈分配优化顶层(境, 名("甲。琪"), λ("c", 例.式)));
    EXPECT_EQ(果.find("⟨,...,⟩ₛ") != std::string::npos, 例.在栈上) << 例.说明 << "：" << 果;
  }
  // In tail position of a function the same call keeps its heap tuple.
  表达式 尾 = λ("x", 读者(投影(0, 自("p"))));
  EXPECT_EQ(表示(所有闭包转换前优化步骤(境, 名("甲。琪"), 尾)),
            "λ（多参数,1）[x.虑[λ（多参数,1）[p.↓(0)[1]]；f.ap[1；arg（尾多参数,1）[元组[2]]]]]");
  境.配置.执行尾调用优化 = false;
  EXPECT_EQ(表示(所有闭包转换前优化步骤(境, 名("甲。琪"), 尾)),
            "λ（多参数,1）[x.虑[λ（多参数,1）[p.↓(0)[1]]；f.ap[1；arg（多参数,1）[⟨,...,⟩ₛ[2]]]]]");
}

TEST_F(优化步骤, TailCallsAreMarkedOnlyWhereTheyEndAFunction) {
  表达式 内 = 调(自("f"), 自("a"));
  EXPECT_EQ(表示(尾调用优化顶层(境, 内)), 表示(内));
  EXPECT_EQ(
      表示(尾调用优化顶层(
          境, λ("a", 虑("v", 内, 如果(自("v"), 调(内, 自("a")), 式节点(节点::顺序执行节点, {内, 内})))))),
      "λ（多参数,1）[a.虑[ap[「 f 」；arg（多参数,1）[1]]；v.如果[1；ap[ap[「 f "
      "」；arg（多参数,1）[2]]；arg（尾多参数,1）[2]]；"
      "顺序执行[ap[「 f 」；arg（多参数,1）[2]]；ap[「 f 」；arg（尾多参数,1）[2]]]]]]");
}

TEST_F(优化步骤, DefinitionLookupFollowsNamesAndKnownTuples) {
  命名环境 环境 = 命名环境().前加(本地条目(名("t"), 元组({自("u"), 整(2)}))).前加(本地条目(名("u"), 整(1)));
  EXPECT_EQ(表示(命名环境读取具体定义式(境, 环境, 投影(0, 自("t")))), "(int:1)[]");
  EXPECT_EQ(表示(命名环境读取具体定义式(境, 环境, 投影(0, 自("u")))), "↓(0)[「 u 」]");
  EXPECT_THAT(事故消息([&] { 命名环境读取具体定义式(境, 环境, 投影(2, 自("t"))); }),
              testing::StartsWith("序数错误72，原定义↓(2)[「 t 」]序数：2，长度：2"));
}

TEST_F(优化步骤, ClosureFunctionDefinitionsSeeTheirParametersAsPlaceholders) {
  表达式 定义 = λ("a", 进行抽象(名("b"), 元组({自("a"), 自("b")})), 2);
  std::vector<std::string> 名们;
  表达式 果 = 处理闭包函数定义(境, 定义, [&](const 命名环境& 环境, const 表达式& 体) {
    for (名称 名 : 命名环境获取所有名称(环境))
      名们.push_back(std::string(名.文本()) + 表示(找到名称(环境, 名)));
    return 体;
  });
  EXPECT_TRUE(果.同一(定义));
  EXPECT_THAT(名们, testing::ElementsAre("b(?\?)[]", "a(?\?)[]"));
  EXPECT_EQ(事故消息([&] {
              处理闭包函数定义(境, 调(自("f"), 自("x")),
                               [](const 命名环境&, const 表达式& 体) { return 体; });
            }),
            "期待拉姆达抽象二参数，却得到了ap[「 f 」；arg（多参数,1）[「 x 」]]");
}

TEST_F(优化步骤, TheFileWalkSeesEarlierDefinitionsAndMakesAllPublic) {
  文件定义列 列{{名("甲"), false, 整(1)}, {名("乙"), false, 整(2)}};
  文件定义列 果 = 所有跨文件优化步骤(境, 名("甲。琪"), 列);
  EXPECT_TRUE(果[0].公开 && 果[1].公开);
  EXPECT_FALSE(所有跨文件优化步骤(境, 名("标准库/语言核心/续延。琪"), 列)[0].公开);
  EXPECT_TRUE(所有跨文件优化步骤(境, 名("标准库/语言核心/续延。琪外"), 列)[0].公开);
  列.push_back({名("甲"), true, 整(3)});
  EXPECT_EQ(事故消息([&] { 所有跨文件优化步骤(境, 名("甲。琪"), 列); }), "跨文件优化重复的名称：甲");
}

TEST_F(优化步骤, ClosuresCaptureEachFreeVariableOnce) {
  表达式 函数 = λ("x", 元组({自("y"), 自("z"), 自("y"), 自("x")}));
  EXPECT_EQ(
      表示(前闭包转换(境, 函数)),
      "元组[λ（多参数,2）[函数闭包#.x.元组[↓(1)[↪y[2]]；↓(2)[↪z[2]]；↓(1)[↪y[2]]；1]]；「 y 」；「 z 」]");
  EXPECT_EQ(表示(前闭包转换(境, 调(自("f"), 自("a"), 尾多参数形(1)))),
            "虑[「 f 」；闭包函数#.ap[↓(0)[1]；arg（尾多参数,2）[1；「 a 」]]]");
  表达式 引用 = 式节点({节点::函数引用节点, 名("全局")});
  EXPECT_EQ(表示(前闭包转换(境, 调(引用, 自("a")))), "ap[函数引用( 全局 )[]；arg（多参数,1）[「 a 」]]");
  EXPECT_EQ(事故消息([&] { 前闭包转换(境, 调(自("f"), 引用)); }),
            "函数引用节点不可以单独出现，必须出现在函数引用的函数位置：函数引用( 全局 )[]");
}

TEST_F(优化步骤, TheGroupHasTheInitialisationFunctionThenTheLiftedOnes) {
  文件定义列 列{{名("甲"), true, λ("x", λ("y", 自("x")))},
                {名("乙"), true, 式节点({节点::函数全局声明节点, 名("全局")}, {λ("v", 自("v"))})},
                {名("丙"), false, 整(3)}};
  表达式树组 组 = 前闭包转换顶层(境, 名("库/文件。琪"), 列);
  std::string 果;
  for (const 文件定义& 项 : 组) 果 += fmt::format("{} {} := {}\n", 项.名, 项.公开 ? "阳" : "阴", 项.式);
  EXPECT_EQ(
      遮蔽序数(果),
      "琪语模块_库_文件_琪_计算函数 阳 := "
      "λ（多参数,0）[顺序执行[（外部调用）琪语_登记垃圾回收根[文件定义内存引用『库/文件。琪#甲(0)』[]]；"
      "顺序执行[存文件定义(库/文件。琪#甲(0))[↪甲[元组[函数引用( 文件_甲_提升函数# "
      ")[]]]]；顺序执行[函数引用( 全局 )[]；"
      "顺序执行[（外部调用）琪语_登记垃圾回收根[文件定义内存引用『库/"
      "文件。琪#丙(2)』[]]；顺序执行[存文件定义(库/文件。琪#丙(2))[↪丙[(int:3)[]]]；"
      "(空)[]]]]]]]\n"
      "文件_甲_提升函数# 阴 := λ（多参数,2）[函数闭包#.y.↓(1)[↪x[2]]]\n"
      "文件_甲_提升函数# 阴 := λ（多参数,2）[函数闭包#.x.元组[函数引用( 文件_甲_提升函数# )[]；1]]\n"
      "全局 阳 := λ（多参数,1）[v.1]\n");
}

TEST_F(优化步骤, RecursiveBindingsBecomeBackPatchedSlots) {
  表达式 递归 =
      式节点(节点::递归节点, {式节点(节点::擦除后类型节点), 进行抽象(名("f"), λ("x", 调(自("f"), 自("x"))))});
  EXPECT_EQ(表示(递归节点闭包前变换顶层(境, 递归)),
            "虑[(空)[]；递归未初始化元素#.虑[元组[1]；递归元组引用名#.虑[λ（多参数,1）[x.ap[↓(0)[2]"
            "；arg（多参数,1）[1]]]；"
            "递归值名#.顺序执行[↑(0)[2；1]；1]]]]");
}

// Every pass walks deep trees on the big stack, in time that grows with the tree while the binders' hints
// differ (opening a binder renames the inner binders of the same hint).
TEST_F(优化步骤, DeepTreesPassEveryStep) {
  const int 深度 = 20000;
  表达式 式 = 整(0);
  for (int 次 = 0; 次 < 深度; ++次) {
    std::string 参 = fmt::format("y{}", 次), 函 = fmt::format("v{}", 次);
    式 = 虑(函, λ(参, 调(自(参), 式)), 调(自(函), 整(次)));
  }
  // A function body that is a long chain of lets of functions, each a continuation.
  表达式 链 = 调(自("w0"), 整(1));
  for (int 次 = 深度; 次-- > 0;)
    链 = 虑(fmt::format("w{}", 次), λ(fmt::format("z{}", 次), 自(fmt::format("z{}", 次))), 链);
  文件定义列 列{{名("深"), true, λ("x", 式)}, {名("链"), true, λ("x", 链)}};
  文件定义列 优化后 = 所有跨文件优化步骤(境, 名("甲。琪"), 列);
  表达式树组 组 = 前闭包转换顶层(境, 名("甲。琪"), 优化后);
  // The initialisation function, each inner function of the first definition (of whose lets only the
  // outermost becomes a continuation), and the function of the second, whose lets all do.
  EXPECT_EQ(组.size(), size_t(深度) + 2);
}

}  // namespace
}  // namespace 琪::测试

namespace 琪::测试 {
namespace {

/// The lines written to standard error while `动作` runs, without their time prefixes.
std::vector<std::string> 调试行(函数引用<void()> 动作) {
  testing::internal::CaptureStderr();
  动作();
  std::istringstream 行们(testing::internal::GetCapturedStderr());
  std::vector<std::string> 果;
  for (std::string 行; std::getline(行们, 行);) 果.push_back(遮蔽序数(行.substr(行.find("] ") + 2)));
  return 果;
}

TEST_F(优化步骤, DebugLinesFollowTheirIdentifiers) {
  境.配置.编译调试打印标识符 = {"cloconv_progress", "mult_bind_recurse"};
  EXPECT_THAT(
      调试行([&] { EXPECT_EQ(前闭包转换顶层(境, 名("甲。琪"), {}).size(), 1u); }),
      testing::ElementsAre("开始处理", "优化完成", "递归节点变换完成", "转换完成", "存储完成", "提升完成"));
  表达式 定义 = λ("a", 进行抽象(名("b"), 自("a")), 2);
  EXPECT_THAT(
      调试行([&] { 多绑定递归(境, 2, 定义[0], [](const 表达式& 体) { return 体; }); }),
      testing::ElementsAre("正则多绑定递归，2，a.b.2", "继续，2，a.b.2", "正则多绑定递归，1，b.「 a 」",
                           "继续，1，b.「 a 」", "正则多绑定递归，0，「 a 」", "返回，0，「 a 」"));
}

}  // namespace
}  // namespace 琪::测试
