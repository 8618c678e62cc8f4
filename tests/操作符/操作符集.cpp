/*
 * Pins the builtin operator set: its order, the number each operator gets, how a template falls
 * into components, and what the keyword queries answer. The tests build a 构件, whose context
 * supplies the operators, and look them up there by template. In a template 〇 is an operand hole
 * and □ a binder hole, and the text between holes is a keyword; positions count from 0 over holes
 * and keywords alike. Errors are compared by their message, through 事故消息.
 */
#include <gmock/gmock.h>

#include "tests/操作符/构件.h"
#include "基础/文本.h"
#include "编译器核心/编译数据/抽象绑定树结构/绑定操作.h"
#include "编译器核心/编译数据/操作符/操作符操作.h"

namespace 琪::测试 {
namespace {

std::vector<std::string_view> 符名们(操作符集 集) {
  std::vector<std::string_view> 名们;
  for (const 操作符* 符 : 集) 名们.push_back(符->符名);
  return 名们;
}

// Writes each pair as template.position, so the keyword 则 of 若〇则〇否则〇 reads "若〇则〇否则〇.2".
std::string 对们表示(const std::vector<符序>& 对们) {
  std::vector<std::string> 文们;
  文们.reserve(对们.size());
  for (符序 对 : 对们) 文们.push_back(fmt::format("{}.{}", 对.符->符名, 对.序));
  return 间合(" ", 文们);
}

TEST(OperatorSet, DefaultSetIsTheClassicalOrderThenOneOperatorPerConstant) {
  构件 造;
  EXPECT_EQ(间合(" ", 符名们(文言符集(造.境))),
            "〇【〇，】 寻〇之书 寻观〇之书 寻诵〇之书 寻观诵〇之书 观〇之书 观诵〇之书 诵〇之书 〇立〇也 "
            "〇乃〇也 〇者〇也 〇即〇也 化〇而〇 化〇者□而〇 承〇者□而〇 〇于〇 〇授以〇 有〇则〇 〇或〇 "
            "鉴〇而〇 （〇） 〇【】 〇【〇】 〇，〇 〇之〇 若〇则〇否则〇 〇传〇 《《C调用》》名〇 承□而〇 "
            "循□以〇 〇也〇 递归虑□其〇者〇而〇 会□而〇 遇〇者□而〇 受□而〇 虑□者〇而〇 〇与〇 〇合〇 "
            "〇中〇 〇；〇 〇附〇");
  操作符集 默认 = 默认操作符(造.境);
  ASSERT_EQ(默认.size(), 57u);
  // The 41 classical operators fill positions 0 to 40, so constant 序 stands at 41 + 序. The second
  // check compares pointers: both lists must hold the same operator objects, not equal copies.
  for (size_t 序 = 0; 序 < 所有内建常量.size(); ++序) {
    EXPECT_EQ(默认[41 + 序]->符名, 内建常量表示(所有内建常量[序]));
    EXPECT_EQ(默认[41 + 序], 内建符(造.境)[序]);
  }
  for (size_t 序 = 0; 序 < 默认.size(); ++序) EXPECT_EQ(默认[序]->序, int32_t(序));
}

// The numbers are the first of the run, drawn in the order of definition.
TEST(OperatorSet, NumbersAreDistinctAndDrawnInDefinitionOrder) {
  构件 造;
  const std::string_view 定义序[] = {
      "〇；〇",         "虑□者〇而〇",  "递归虑□其〇者〇而〇",
      "〇也〇",         "寻〇之书",     "寻观〇之书",
      "寻诵〇之书",     "寻观诵〇之书", "观〇之书",
      "观诵〇之书",     "诵〇之书",     "〇立〇也",
      "〇乃〇也",       "〇者〇也",     "〇即〇也",
      "〇之〇",         "（〇）",       "〇附〇",
      "〇于〇",         "〇授以〇",     "〇与〇",
      "〇合〇",         "〇，〇",       "〇【〇】",
      "〇【〇，】",     "〇【】",       "〇中〇",
      "有〇则〇",       "〇或〇",       "鉴〇而〇",
      "若〇则〇否则〇", "〇传〇",       "《《C调用》》名〇",
      "循□以〇",        "会□而〇",      "遇〇者□而〇",
      "受□而〇",        "化〇而〇",     "化〇者□而〇",
      "承〇者□而〇",    "承□而〇",
  };
  EXPECT_EQ(结构投影符标号(造.境), 1);
  EXPECT_EQ(函数调用操作符标号(造.境), 2);
  EXPECT_EQ(造.符("〇之〇").标号, 1);
  EXPECT_EQ(造.符("〇于〇").标号, 2);
  // With 1 and 2 taken, the other 39 templates run from 3 to 41 and the 16 constants from 42 to
  // 57, which leaves 58 as the next number.
  int64_t 下个 = 3;
  for (std::string_view 符名 : 定义序) {
    // These two are listed at their place of definition but hold the fixed numbers checked above,
    // so they must not advance the count.
    if (符名 == "〇之〇" || 符名 == "〇于〇") continue;
    EXPECT_EQ(造.符(符名).标号, 下个++) << 符名;
  }
  for (const 操作符* 符 : 内建符(造.境)) EXPECT_EQ(符->标号, 下个++) << 符->符名;
  EXPECT_EQ(下个, 58);
  EXPECT_EQ(造.境.下个序数(), 58);
}

TEST(OperatorSet, TemplatesSplitIntoHolesAndMaximalKeywords) {
  构件 造;
  // The bars show the cuts: 【】 has no hole inside and stays one keyword, while 【〇，】 is cut at its
  // hole into 【 and ，】.
  auto 组表示 = [&](std::string_view 符名) {
    std::vector<std::string_view> 文们;
    for (const 组件& 件 : 造.符(符名).组) 文们.push_back(件.是字符串组件() ? 件.串 : 组件表示(件));
    return 间合("|", 文们);
  };
  EXPECT_EQ(组表示("〇【】"), "〇|【】");
  EXPECT_EQ(组表示("〇【〇，】"), "〇|【|〇|，】");
  EXPECT_EQ(组表示("《《C调用》》名〇"), "《《C调用》》名|〇");
  EXPECT_EQ(组表示("递归虑□其〇者〇而〇"), "递归虑|□|其|〇|者|〇|而|〇");
  EXPECT_EQ(组表示("〇授以〇"), "〇|授以|〇");
  EXPECT_EQ(组表示("《《内建爻：阳》》"), "《《内建爻：阳》》");
  EXPECT_EQ(操作符表示(造.符("〇于〇")), "〇于〇(〇于〇)(2)");
  // 49 is the first constant's number, 42, plus this constant's position 7 among the constants.
  EXPECT_EQ(操作符表示(造.符("《《内建爻：阳》》")), "《《内建爻：阳》》(《《内建爻：阳》》)(49)");
}

TEST(OperatorQueries, ComponentsAreCheckedAgainstTheTemplate) {
  构件 造;
  const 操作符& 若 = 造.符("若〇则〇否则〇");
  EXPECT_EQ(获取组件(若, 5).种类, 组件::形::元素组件);
  // The six components take positions 0 to 5, so 6 is the first past the end; a negative index
  // fails with a message of its own.
  EXPECT_EQ(事故消息([&] { 获取组件(若, 6); }), "获取组件序数超出范围！");
  EXPECT_EQ(事故消息([&] { 获取组件(若, -1); }), "索引异常");
  EXPECT_EQ(获取操作符组件字符串(若, 4), "否则");
  EXPECT_EQ(事故消息([&] { 获取操作符组件字符串(若, 1); }), "不是字符串");
  EXPECT_EQ(事故消息([&] { 读取组件字符串(获取组件(若, 1)); }), "不是字符串组件");
  EXPECT_EQ(读取组件字符串(获取符序组件({&若, 2})), "则");
  EXPECT_EQ(对们表示(获取操作符的所有关键字(若)), "若〇则〇否则〇.0 若〇则〇否则〇.2 若〇则〇否则〇.4");
  EXPECT_EQ(组件表示({组件::形::绑定组件}), "□");
  EXPECT_EQ(组件表示({组件::形::元素组件}), "〇");
}

TEST(OperatorQueries, OpenMeansAnOperandHoleAtAnEnd) {
  构件 造;
  // A hole at one end is enough: 〇【】 closes with a keyword but starts with a hole, whereas the
  // hole of （〇） has a keyword on both sides.
  for (std::string_view 符名 : {"〇于〇", "会□而〇", "若〇则〇否则〇", "〇【】"})
    EXPECT_TRUE(操作符是开放的(造.符(符名))) << 符名;
  for (std::string_view 符名 : {"（〇）", "寻〇之书", "《《内建有：元》》"})
    EXPECT_FALSE(操作符是开放的(造.符(符名))) << 符名;
  操作符 空{{}, 0, nullptr, ""};
  EXPECT_EQ(事故消息([&] { 操作符是开放的(空); }), "操作符没有组件，不可检查其是否是开放的");
  操作符 绑定开头{{{组件::形::绑定组件}, {组件::形::字符串组件, "而"}}, 0, nullptr, "□而"};
  EXPECT_EQ(事故消息([&] { 操作符是开放的(绑定开头); }), "不应该出现绑定组件");
}

TEST(OperatorQueries, KeywordSearchesOverTheDefaultSet) {
  构件 造;
  操作符集 默认 = 默认操作符(造.境);
  EXPECT_TRUE(获取所有开始关键词({}).empty());
  std::vector<符序> 开始 = 获取所有开始关键词(默认);
  std::vector<符序> 期望开始;
  // The expected list comes from the templates alone: one that does not start with 〇 opens with a
  // keyword at position 0. That holds for 22 classical operators and the 16 constants, and the
  // order of the set is kept.
  for (const 操作符* 符 : 默认) {
    if (!符->符名.starts_with("〇")) 期望开始.push_back({符, 0});
  }
  EXPECT_EQ(开始, 期望开始);
  EXPECT_EQ(开始.size(), 22u + 16u);
  EXPECT_EQ(对们表示(获取所有继续关键词(1, 默认)),
            "〇【〇，】.1 〇立〇也.1 〇乃〇也.1 〇者〇也.1 〇即〇也.1 〇于〇.1 〇授以〇.1 〇或〇.1 〇【】.1 "
            "〇【〇】.1 〇，〇.1 〇之〇.1 〇传〇.1 〇也〇.1 〇与〇.1 〇合〇.1 〇中〇.1 〇；〇.1 〇附〇.1");
  // 若〇则〇否则〇 has 则 at position 2 and still is not found: operators that open with a keyword do not
  // count here, and those that open with a hole have no keyword at 2.
  EXPECT_TRUE(获取所有继续关键词(2, 默认).empty());
  EXPECT_FALSE(获取操作符的开始关键字(造.符("〇于〇")));
  EXPECT_EQ(获取操作符的继续关键字(2, 造.符("遇〇者□而〇")), std::nullopt);
}

TEST(OperatorQueries, TheKeywordAfterABinderIsFoundTwoComponentsOn) {
  构件 造;
  EXPECT_EQ(获取随后的绑定信息(造.符("虑□者〇而〇"), 0), "者");
  EXPECT_EQ(获取随后的绑定信息(造.符("会□而〇"), 0), "而");
  // From 者 at 2, the binder is at 3 and the keyword at 4. From 遇 at 0, the next component is an
  // operand hole, so there is no answer.
  EXPECT_EQ(获取随后的绑定信息(造.符("遇〇者□而〇"), 2), "而");
  EXPECT_EQ(获取随后的绑定信息(造.符("遇〇者□而〇"), 0), std::nullopt);
  EXPECT_EQ(获取随后的绑定信息(造.符("会□而〇"), 1), std::nullopt);
  EXPECT_EQ(获取随后的绑定信息(造.符("（〇）"), 0), std::nullopt);
  EXPECT_EQ(获取随后的绑定信息(造.符("《《内建爻：阳》》"), 0), std::nullopt);
}

TEST(OperatorQueries, BoundNamesAreReadThroughCommentWrappers) {
  构件 造;
  EXPECT_EQ(获取绑定字符串(造.注(造.注(造.变("甲"), {"一"}), {}, {"二"})).文本(), "甲");
  const 注释组* 组 = 造.境.保管(注释组{});
  // A comment node is read through only when it has exactly one child, so both none and two are
  // refused.
  表达式 无子 = 式节点({节点::带注释节点, 组});
  表达式 两子 = 式节点({节点::带注释节点, 组}, {造.变("甲"), 造.变("乙")});
  for (const 表达式& 式 :
       {造.串("甲"), 无子, 两子, 造.整(1), 绑定变量(1), 进行抽象(造.境.名("甲"), 造.变("甲"))})
    EXPECT_EQ(事故消息([&] { 获取绑定字符串(式); }), "绑定的主体不是一个变量") << 表达式表示(式);
}

}  // namespace
}  // namespace 琪::测试
