// Whole programs through the normal-form pipeline and the preparation, run on the machine of 机器.h: what
// they compute shows that calls, returns, saved variables, join points, tuples and escapes meet.

#include "tests/求值正则变换/支持.h"
#include "tests/求值正则变换/机器.h"
#include "编译器核心/编译步骤/代码生成准备变换/代码生成准备变换.h"
#include "编译器核心/编译步骤/求值正则变换/求值正则变换.h"

namespace 琪::测试 {
namespace {

class 运行测试 : public 正则测试 {
 protected:
  表达式树组 准备(const 表达式树组& 程序) {
    境.配置.执行自我完整性检查 = false;
    表达式树组 正则 = 进行无类型求值正则变换顶层(境, 名("甲。琪"), 程序);
    return 代码生成准备变换顶层(境, 名("甲。琪"), 正则);
  }
  机器结果 运行(const 表达式树组& 程序, const std::vector<int64_t>& 参数们, int64_t 阈值 = 0) {
    return 运行已准备程序(境, 准备(程序), "主", 参数们, 阈值);
  }
  文件定义 定义(std::string_view 名字, const 表达式& 函数) { return {名(名字), true, 函数}; }
  /// A call of the top-level function `函数` with a null closure.
  表达式 调函(std::string_view 函数, 表达式列 参数们, bool 尾 = false) {
    参数们.insert(参数们.begin(), 式节点(节点::空值节点));
    return 调(引(函数), std::move(参数们), 尾);
  }
  表达式 大于(const 表达式& 甲, const 表达式& 乙) {
    return 式节点({节点::展开后内建节点, 内建函数整数大于}, {甲, 乙});
  }
  /// n + 和(n − 1), down to 0, as a non-tail recursion: each level keeps n across the call.
  文件定义 和() {
    表达式 递归 = 虑("r", 调函("和", {减(自("n"), 整(1))}), 减(自("n"), 减(整(0), 自("r"))));
    return 定义("和", λ({"闭", "n"}, 如果(大于(自("n"), 整(0)), 递归, 整(0))));
  }
};

TEST_F(运行测试, NonTailRecursionKeepsItsVariablesAcrossCalls) {
  EXPECT_EQ(运行({和(), 定义("主", λ({"闭", "n"}, 调函("和", {自("n")})))}, {10}).值, "55");
}

TEST_F(运行测试, TailCallsReuseTheFrame) {
  表达式 循环 =
      λ({"闭", "n", "累"},
        如果(大于(自("n"), 整(0)), 调函("循环", {减(自("n"), 整(1)), 减(自("累"), 整(-2))}, true), 自("累")));
  auto 果 =
      运行({定义("循环", 循环), 定义("主", λ({"闭", "n"}, 调函("循环", {自("n"), 整(0)}, true)))}, {1000});
  EXPECT_EQ(果.值, "2000");
}

TEST_F(运行测试, BranchesMeetAtTheJoinPointWithTheCallsAround) {
  // (if n > 5 then 和 n else 100) − n, with a call in one arm and the join point after it.
  表达式 主 = λ({"闭", "n"}, 减(如果(大于(自("n"), 整(5)), 调函("和", {自("n")}), 整(100)), 自("n")));
  EXPECT_EQ(运行({和(), 定义("主", 主)}, {10}).值, "45");
  EXPECT_EQ(运行({和(), 定义("主", 主)}, {3}).值, "97");
}

TEST_F(运行测试, TuplesAreBuiltOnTheHeapEvenWhenMarkedForTheStack) {
  表达式 对 = λ({"闭", "a", "b"}, 栈元组({自("a"), 减(自("b"), 整(1))}));
  表达式 主 =
      λ({"闭", "n"}, 虑("t", 调函("对", {自("n"), 自("n")}),
                        元组({式节点({节点::元组解构节点, 1}, {自("t")}), 调函("和", {整(3)}), 自("t")})));
  EXPECT_EQ(运行({和(), 定义("对", 对), 定义("主", 主)}, {4}).值, "⟨3，6，⟨4，3⟩⟩");
}

TEST_F(运行测试, CallsCollectWhenTheHeapIsPastTheThreshold) {
  表达式 主 = λ({"闭", "n"}, 虑("t", 元组({自("n")}), 调函("和", {自("n")})));
  EXPECT_EQ(运行({和(), 定义("主", 主)}, {3}, INT64_MAX).垃圾回收次数, 0);
  auto 果 = 运行({和(), 定义("主", 主)}, {3}, 0);
  EXPECT_EQ(果.值, "6");
  EXPECT_EQ(果.垃圾回收次数, 4);
}

// The escape function runs in a frame of its own, two calls above the capture; escaping must return from the
// capturing activation to its caller, not resume the escape's caller.
TEST_F(运行测试, AnEscapeReturnsFromTheCapturingActivation) {
  表达式 逃逸 = λ({"闭", "k", "v"}, 逃(自("k"), 自("v")));
  表达式 中间 = λ({"闭", "k", "v"}, 虑("r", 调函("逃逸", {自("k"), 自("v")}), 减(自("r"), 整(1000))));
  表达式 捕获者 = λ({"闭", "x"}, 捕获("k", 虑("r", 调函("中间", {自("k"), 自("x")}), 减(自("r"), 整(1)))));
  表达式 主 = λ({"闭", "n"}, 虑("a", 调函("捕获者", {自("n")}), 减(自("a"), 整(3))));
  auto 果 = 运行({定义("逃逸", 逃逸), 定义("中间", 中间), 定义("捕获者", 捕获者), 定义("主", 主)}, {10});
  EXPECT_EQ(果.值, "7");
}

// Every call of a long body is followed by a continuation nested in the one before.
TEST_F(运行测试, ALongChainOfCallsKeepsItsParameter) {
  表达式 一 = λ({"闭", "a", "n"}, 减(自("a"), 减(整(0), 自("n"))));
  std::vector<std::string> 名们;
  名们.reserve(1000);
  for (int 序 = 0; 序 < 1000; ++序) 名们.push_back(fmt::format("r{}", 序));
  表达式 体 = 自(名们.back());
  for (size_t 序 = 名们.size(); 序-- > 0;)
    体 = 虑(名们[序], 调函("一", {序 == 0 ? 整(0) : 自(名们[序 - 1]), 自("n")}), 体);
  EXPECT_EQ(运行({定义("一", 一), 定义("主", λ({"闭", "n"}, 体))}, {2}).值, "2000");
}

TEST_F(运行测试, ACaptureThatIsNotUsedReturnsNormally) {
  表达式 捕获者 = λ({"闭", "x"}, 捕获("k", 虑("r", 调函("和", {自("x")}), 减(自("r"), 整(1)))));
  表达式 主 = λ({"闭", "n"}, 虑("a", 调函("捕获者", {自("n")}), 减(自("a"), 整(3))));
  EXPECT_EQ(运行({和(), 定义("捕获者", 捕获者), 定义("主", 主)}, {4}).值, "6");
}

}  // namespace
}  // namespace 琪::测试
