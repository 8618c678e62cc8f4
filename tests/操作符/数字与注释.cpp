/*
 * Checks two helpers of the operator code: the reading of a word as a numeral, and the comment
 * wrappers around expression trees. Numeral results are flattened to one string, so that a value,
 * a refusal and a raised error fit in one table. The wrapper tests compare nodes with 同一 where the
 * very same node must come back.
 */
#include <gmock/gmock.h>

#include "tests/操作符/构件.h"
#include "编译器核心/编译数据/操作符/数字识别.h"

namespace 琪::测试 {
namespace {

std::string 数字表示(上下文& 境, std::string_view 文) {
  std::optional<单字解析结果> 果;
  std::string 消息 = 事故消息([&] { 果 = 尝试解析字符串为数字(境, 文); });
  if (消息 != "（没有事故）") return "事故：" + 消息;
  if (!果) return "可无";
  if (果->是整数) return fmt::format("整数 {}", 果->整数);
  return fmt::format("小数 {} 「{}」「{}」", 果->小数, 果->整部, 果->小部);
}

TEST(Numerals, ArabicAndChineseDigitsMixWithOnePointAtMost) {
  // fmt prints the shortest digits that read back as the same double, so the rows for 0.3 and 0.7
  // pin the exact result, one step above the double nearest to the decimal.
  const std::pair<std::string_view, std::string_view> 诸例[] = {
      {"", "可无"},
      {"-1", "可无"},
      {"十", "可无"},
      {"1e5", "可无"},
      {"007", "整数 7"},
      {"1二3", "整数 123"},
      {"九二二三三七二零三六八五四七七五八零七", "整数 9223372036854775807"},
      {"三点一四", "小数 3.14 「3」「14」"},
      {"1.5", "小数 1.5 「1」「5」"},
      {"1点5", "小数 1.5 「1」「5」"},
      {"0.3", "小数 0.30000000000000004 「0」「3」"},
      {"0.7", "小数 0.7000000000000001 「0」「7」"},
      {".", "小数 0 「」「」"},
      {"点", "小数 0 「」「」"},
      {"1.", "小数 1 「1」「」"},
      {".5", "小数 0.5 「」「5」"},
      {"1.2.3", "可无"},
      {"1点2.3", "可无"},
      // Past the integer range a numeral is an error that names it, not another number.
      {"9223372036854775808", "事故：数字超出整数范围：9223372036854775808"},
      {"99999999999999999999.5", "事故：数字超出整数范围：99999999999999999999.5"},
      // A stray first byte of 零 passes the alphabet, which searches bytes, and fails as a digit.
      {"1\xE9", "事故：无法解析单个字符"},
      {"1\xE9..", "可无"},
  };
  上下文 境;
  for (const auto& [文, 期望] : 诸例) EXPECT_EQ(数字表示(境, 文), 期望) << 文;
}

TEST(CommentWrappers, AddingMergesIntoTheWrapperOnTop) {
  构件 造;
  表达式 甲 = 造.变("甲");
  // With nothing to add, the expression comes back without a wrapper.
  EXPECT_TRUE(添加注释列到表达式(造.境, 甲, {}, {}).同一(甲));
  表达式 一 = 造.注(甲, {"前一"}, {"后一"});
  // Later comments go after earlier ones on both sides, and the counts 2 and 2 show one merged
  // wrapper, not two nested ones.
  表达式 二 = 造.注(一, {"前二"}, {"后二"});
  EXPECT_EQ(表达式表示(二), "带注释(前2,后2)[「 甲 」]");
  EXPECT_THAT(表达式表层前置注释(二), testing::ElementsAre("前一", "前二"));
  EXPECT_THAT(表达式表层后置注释(二), testing::ElementsAre("后一", "后二"));
  EXPECT_TRUE(去除表达式表层注释(二).同一(甲));
}

TEST(CommentWrappers, OnlyTheOutermostCommentWrapperIsASurface) {
  构件 造;
  表达式 甲 = 造.变("甲");
  const 注释组* 组 = 造.境.保管(注释组{{造.境.名("顶")}, {}});
  表达式 顶层 = 式节点({节点::顶层注释节点, 组}, {造.注(甲, {"内"})});
  // Stripping goes through both the top-level node and the wrapper in it, but the surface comments
  // are read from the outermost node alone, so 内 is not reported.
  EXPECT_TRUE(去除表达式表层注释(顶层).同一(甲));
  EXPECT_TRUE(表达式表层前置注释(顶层).empty());
  表达式 乙 = 造.变("乙");
  EXPECT_TRUE(转移表达式表层注释(造.境, 顶层, 乙).同一(乙));
  表达式 两子 = 式节点({节点::带注释节点, 组}, {甲, 甲});
  EXPECT_TRUE(去除表达式表层注释(两子).同一(两子));
  EXPECT_TRUE(表达式表层前置注释(两子).empty());
  EXPECT_TRUE(转移表达式表层注释(造.境, 甲, 乙).同一(乙));
  // The moved comment joins the wrapper that 乙 already has: one in front from 甲, one behind of its
  // own.
  EXPECT_EQ(表达式表示(转移表达式表层注释(造.境, 造.注(甲, {"一"}), 造.注(乙, {}, {"二"}))),
            "带注释(前1,后1)[「 乙 」]");
}

}  // namespace
}  // namespace 琪::测试
