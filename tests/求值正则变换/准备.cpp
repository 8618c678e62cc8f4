// The frame templates and the preparation of function bodies on trees written here. The current frame,
// `非自由变量『栈顶』[]`, reads "栈" in the expected texts.

#include "tests/支持/环境.h"
#include "tests/求值正则变换/支持.h"
#include "编译器核心/编译步骤/代码生成准备变换/代码生成准备变换.h"
#include "编译器核心/编译步骤/代码生成准备变换/代码生成准备变换内部.h"

namespace 琪::测试 {
namespace {

constexpr std::string_view 返回 =
    "虑[↓(0)[栈]；上个栈#.虑[↓(1)[栈]；返回函数地址#.虑[↓(2)[栈]；返回函数调用序数#.顺序执行[↑(3)[3；{}]"
    "；顺序执行[↑("
    "4)[3；1]；顺序执行[ap₀[2；3]；(空)[]]]]]]]";

/// The return of `值` through the caller frame in slot 0.
std::string 返回了(std::string_view 值) { return fmt::format(fmt::runtime(返回), 值); }

class 准备测试 : public 正则测试 {
 protected:
  static std::string 简(const 表达式& 式) { return 全部替换(示(式), "非自由变量『栈顶』[]", "栈"); }
  /// The prepared body at `占用` with `已知` in their slots, then each block handed over on a line.
  std::string 准备(const 表达式& 式, int64_t 占用 = 6, std::vector<已知变量> 已知 = {}) {
    std::vector<名称> 标签们{名("入口续延名"), 名("顶层"), 名("K"), 名("L")};
    std::string 块文;
    auto 收集 = [&](const 表达式& 块) { 块文 += "\n块 " + 简(块); };
    表达式 果 = 代码生成准备变换(境, 名("函"), 收集, 标签们, 占用, 已知, 式);
    return 简(果) + 块文;
  }
  std::string 单函数(const 表达式& 函数) { return 简(代码生成准备变换单函数顶层(境, 名("函"), 函数)); }
  表达式 调用后跳(std::string_view 标签, const 表达式& 调用) {
    return 虑("r", 调用, 虑("z", 跳(标签, 自("r")), 自("z")));
  }
};

TEST_F(准备测试, ReturnsAndInlineLets) {
  EXPECT_EQ(准备(自("x")), 返回了("「 x 」"));
  EXPECT_EQ(准备(虑("z", 整(1), 自("z"))), "虑[(int:1)[]；z." + 返回了("4") + "]");
  EXPECT_EQ(准备(无名虑(外("琪语_某", {}), 自("y"))),
            "顺序执行[（外部调用）琪语_某[]；" + 返回了("「 y 」") + "]");
  EXPECT_EQ(准备(虑("t", 元组({}), 自("t"))), "虑[(空)[]；t." + 返回了("4") + "]");
}

TEST_F(准备测试, AContinuationSavesWhatItNeedsAboveTheOccupancy) {
  // u and w are new at occupancy 7: slots 7 and 8, and the call made after them puts its frame at 9.
  表达式 体 = 无名虑(续延("K", "p", 虑("r", 减(自("u"), 自("w")), 自("r"))), 调用后跳("K", 调(自("f"), {})));
  std::string 果 = 准备(体, 7);
  EXPECT_THAT(果, testing::StartsWith(
                      "顺序执行[↑(8)[栈；「 w 」]；顺序执行[↑(7)[栈；「 u 」]；虑[*→(9)[栈]；下个栈#."));
  EXPECT_THAT(果, testing::HasSubstr(
                      "\n块 λcont₀(K)[虑[↓(3)[栈]；p.虑[↓(8)[↪w[栈]]；当前变量#.虑[↓(7)[↪u[栈]]；当前变量#."
                      "虑[（展开后）内建：《《内建函数：整数：减》》[1；2]；r." +
                      返回了("4") + "]]]]]"));
  // A known variable is loaded but not stored again; a continuation that needs nothing loads nothing.
  EXPECT_EQ(
      准备(无名虑(续延("K", "p", 自("a")), 虑("z", 跳("K", 自("a")), 自("z"))), 7, {{名("a"), 6}}),
      "顺序执行[↑(3)[栈；「 a 」]；jmp₀(K)[]]\n块 λcont₀(K)[虑[↓(3)[栈]；p.虑[↓(6)[↪a[栈]]；当前变量#." +
          返回了("4") + "]]]");
  EXPECT_EQ(准备(无名虑(续延("K", "p", 自("p")), 自("a")), 7, {{名("a"), 6}}),
            返回了("「 a 」") + "\n块 λcont₀(K)[虑[↓(3)[栈]；p." + 返回了("4") + "]]");
}

TEST_F(准备测试, TuplesAreWrittenSlotBySlot) {
  EXPECT_EQ(准备(虑("t", 元组({自("a"), 自("b"), 自("c")}), 自("t"))),
            "虑[读取局部指针(当前分配顶)[]；当前分配堆指针名#.虑[⟨,...,⟩ₕ(3)[1]；t.顺序执行[↑(0)[1；「 a "
            "」]；顺序执行[↑(1)[1"
            "；「 b 」]；顺序执行[↑(2)[1；「 c "
            "」]；虑[*→(3)[1]；下个分配堆指针#.顺序执行[更新局部指针(当前分配顶)[1]；" +
                返回了("5") + "]]]]]]]");
  std::string 栈上 =
      准备(虑("t", 栈元组({自("a"), 自("b")}), 虑("r", 调(自("f"), {自("t")}, true), 自("r"))), 10);
  EXPECT_THAT(栈上, testing::StartsWith(
                        "顺序执行[↑(10)[栈；「 a 」]；顺序执行[↑(11)[栈；「 b 」]；虑[*→(10)[栈]；t."));
}

TEST_F(准备测试, CallsFillTheCalleeFrame) {
  std::string 果 = 准备(调用后跳("K", 调(自("f"), {自("a")})));
  EXPECT_THAT(果,
              testing::StartsWith(
                  "虑[*→(6)[栈]；下个栈#.顺序执行[↑(0)[1；栈]；虑[函数引用( 函 )[]；返回函数名#.顺序执行[↑("
                  "1)[2；1]；虑[(int:2)[]；调用后续延序数#.顺序执行[↑(2)[3；1]；虑[(空)[]；占位参数#.顺序"
                  "执行[↑(3)[4；1]；虑[(int:1)[]；初调用序数#.顺序执行[↑(4)[5；1]；顺序执行[↑(5)[5；「 a "
                  "」]；虑[(int:6)[]；总栈占用#."));
  EXPECT_THAT(果, testing::Not(testing::HasSubstr("琪语_函数调用前调试信息")));
  境.配置.不进行优化 = true;
  std::string 调试 = 准备(调用后跳("K", 调(自("f"), {自("a")})));
  EXPECT_THAT(调试,
              testing::HasSubstr(
                  "如果[1；顺序执行[（外部调用）琪语_函数调用前垃圾回收[9；4]；顺序执行[ap₀[「 f 」；9]；("
                  "空)[]]]；顺序执行[（外部调用）琪语_函数调用前调试信息[9；「 f 」；4]；顺序执行[ap₀[「 f "
                  "」；9]；(空)[]]]]"));
  // A tail call writes into the current frame and leaves its slots 0 to 2 alone.
  std::string 尾 = 准备(虑("r", 调(自("f"), {}, true), 自("r")));
  EXPECT_THAT(尾, testing::StartsWith("虑[(空)[]；占位参数#.顺序执行[↑(3)[栈；1]；"));
  EXPECT_THAT(尾, testing::Not(testing::HasSubstr("↑(0)")));
}

TEST_F(准备测试, CapturesRecordTheFrameAndEscapesReturnThroughIt) {
  EXPECT_EQ(准备(捕获("k", 自("y"))),
            "虑[（外部调用）琪语_获取下个续延异常编号[]；新的续延编号#.顺序执行[（外部调用）琪语_"
            "设置续延异常处理器[1；栈]；" +
                返回了("「 y 」") + "]]");
  // Slots 0, 1 and 2 come from the recorded frame, not from the current one.
  EXPECT_EQ(准备(虑("z", 逃(自("k"), 自("v")), 自("z"))),
            "虑[（外部调用）琪语_获取续延异常处理器[「 k "
            "」]；续延返回栈开始#.虑[↓(0)[1]；上个栈#.虑[↓(1)[2]；返回函数地址#."
            "虑[↓(2)[3]；返回函数调用序数#.顺序执行[↑(3)[3；「 v "
            "」]；顺序执行[↑(4)[3；1]；顺序执行[ap₀[2；3]；(空)[]]]]]]]]");
}

// Each step's debug line shows its result with the result's own lets closed, as the finished body has them;
// a variable bound around the step is shown by its name.
TEST_F(准备测试, DebugLinesShowEachResultWithItsLetsClosed) {
  境.配置.编译调试打印标识符 = {"codegen_prepare"};
  testing::internal::CaptureStderr();
  准备(虑("y", 整(2), 虑("z", 自("y"), 自("z"))));
  std::string 行们 = 全部替换(遮蔽序数(testing::internal::GetCapturedStderr()), "非自由变量『栈顶』[]", "栈");
  境.配置.编译调试打印标识符 = {};
  EXPECT_THAT(行们, testing::HasSubstr("，结果：虑[「 y 」；z." + 返回了("4") + "]\n"));
  EXPECT_THAT(行们, testing::HasSubstr("，结果：虑[(int:2)[]；y.虑[1；z." + 返回了("4") + "]]\n"));
}

TEST_F(准备测试, MalformedShapesAreRefused) {
  EXPECT_EQ(错误([&] { 准备(虑("r", 调(自("f"), {}), 虑("z", 跳("K", 自("q")), 自("z")))); }),
            "期待函数调用续延，却得到了虑[ap[「 f 」；arg（多参数,0）[]]；r.虑[jmp(K)[「 q 」]；z.1]]");
  EXPECT_EQ(错误([&] { 准备(虑("m", 续延("K", "p", 自("p")), 自("m"))); }),
            "续延节点不应该有名，虑[λcont(K)[p.1]；m.1]");
  EXPECT_EQ(错误([&] { 准备(虑("z", 调(自("f"), {}, true), 整(1))); }),
            "期待尾函数调用直接返回，却得到了虑[ap[「 f 」；arg（尾多参数,0）[]]；z.(int:1)[]]");
  EXPECT_EQ(错误([&] { 准备(虑("z", 跳("K", 自("a")), 整(1))); }),
            "期待直接返回，却得到了虑[jmp(K)[「 a 」]；z.(int:1)[]]");
  EXPECT_EQ(错误([&] { 准备(虑("z", 逃(自("k"), 自("v")), 整(1))); }),
            "期待续延调用返回，却得到了虑[续延调用返回[「 k 」；「 v 」]；z.(int:1)[]]");
  EXPECT_EQ(错误([&] {
              标准函数调用代码(境, 名("函"), std::vector<名称>{名("甲"), 名("乙")}, 名("丙"), 6, 自("f"), {});
            }),
            "未找到续延名丙，所有续延名【甲，乙】");
}

TEST_F(准备测试, AFunctionDispatchesOnItsCallOrdinal) {
  EXPECT_EQ(单函数(λ({"闭"}, 自("闭"))),
            "表达式树组节点()[λcont₀(入口续延名)[虑[↓(4)[栈]；调用序数#.虑[(int:1)[]；当前序数#.虑["
            "（展开后）内建：《《内建函"
            "数：整数：相等》》[2；1]；相等结果#.如果[1；jmp₀(顶层续延名#)[]；虑[『不认识的调用序数』[]"
            "；错误信息#.顺序执行[（外"
            "部调用）琪语_运行时报错并中止[1；4]；(空)[]]]]]]]]；λcont₀(顶层续延名#)[虑[↓(5)[栈]；闭." +
                返回了("4") + "]]]");
  // A continuation met inside another is met later and comes first: B has ordinal 2, A 3, and the blocks
  // follow the order they were finished in, the last first.
  std::string 果 =
      单函数(λ({"闭"}, 无名虑(续延("A", "p", 无名虑(续延("B", "q", 自("q")), 自("p"))), 自("闭"))));
  EXPECT_THAT(果,
              testing::HasSubstr(
                  "虑[(int:2)[]；当前序数#.虑[（展开后）内建：《《内建函数：整数：相等》》[4；1]；相等结果#."
                  "如果[1；jmp₀(B)[]；虑[(int:3)[]"));
  EXPECT_THAT(果, testing::HasSubstr("；λcont₀(A)[虑[↓(3)[栈]；p." + 返回了("4") + "]]；λcont₀(B)["));
  EXPECT_EQ(错误([&] { 单函数(λ({}, 无名虑(续延("入口续延名", "p", 自("p")), 自("x")))); }), "不应该有重复");
  EXPECT_EQ(错误([&] { 单函数(整(1)); }), "期待代码生成准备顶层函数，却得到了(int:1)[]");
  EXPECT_TRUE(代码生成准备变换顶层(境, 名("甲。琪"), {}).empty());
}

}  // namespace
}  // namespace 琪::测试
