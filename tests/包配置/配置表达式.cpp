// Trees that no description text in the parser's shapes gives, decoded directly.

#include <gmock/gmock.h>

#include "tests/支持/环境.h"
#include "包配置/配置文本.h"
#include "编译器核心/编译数据/上下文.h"

namespace 琪::测试 {
namespace {

表达式 列单元(上下文& 境, 表达式 头, 表达式 尾) {
  return 式节点(节点::函数调用, {自由变量(境.名("缀")), 式节点({节点::参数节点, 显式}, {std::move(头)}),
                                 式节点({节点::参数节点, 显式}, {std::move(尾)})});
}

TEST(ConfigTrees, ListTailMustBeTheEmptyList) {
  上下文 境;
  const 表达式 一 = 式节点({节点::整数节点, 1});
  EXPECT_EQ(事故消息([&] { 解码配置表达式(列单元(境, 一, 自由变量(境.名("乙")))); }),
            "琪构配置只允许由「列」【……】产生的静态列，得到：「 乙 」");
  const 表达式 隐式单元 = 式节点(节点::函数调用, {自由变量(境.名("缀")), 式节点({节点::参数节点, 隐式}, {一}),
                                                  式节点({节点::参数节点, 显式}, {自由变量(境.名("罄"))})});
  EXPECT_EQ(
      事故消息([&] { 解码配置表达式(隐式单元); }),
      "琪构配置只允许由「列」【……】产生的静态列，得到：ap[「 缀 」；arg（隐式）[(int:1)[]]；arg[「 罄 」]]");
}

TEST(ConfigTrees, ElementErrorComesBeforeABadTail) {
  上下文 境;
  const 表达式 坏元素 = 绑定(境.名("x"), 绑定变量(1));
  EXPECT_EQ(事故消息([&] { 解码配置表达式(列单元(境, 坏元素, 自由变量(境.名("乙")))); }),
            "琪构配置不支持此表达式：x.1");
}

TEST(ConfigTrees, LiteralsWithChildrenAreRefused) {
  上下文 境;
  const 表达式 一 = 式节点({节点::整数节点, 1});
  EXPECT_EQ(事故消息([&] {
              解码配置表达式(式节点({节点::整数节点, 2}, {一}));
            }),
            "琪构配置不支持此表达式：(int:2)[(int:1)[]]");
  EXPECT_EQ(事故消息([&] { 解码配置表达式(式节点(节点::通用序列节点)); }),
            "琪构配置不支持此表达式：通用序列[]");
  EXPECT_EQ(事故消息([&] { 解码配置表达式(式节点(节点::通用序列节点, {一})); }),
            "琪构配置不支持此表达式：通用序列[(int:1)[]]");
}

TEST(ConfigTrees, LongListIsDecodedWithoutDeepRecursion) {
  上下文 境;
  表达式 列 = 自由变量(境.名("罄"));
  for (int 序 = 0; 序 < 100000; ++序) 列 = 列单元(境, 式节点({节点::整数节点, 序}), std::move(列));
  const 配置值 值 = 解码配置表达式(列);
  ASSERT_EQ(值.列.size(), 100000);
  EXPECT_EQ(值.列.front().整数, 99999);
  EXPECT_EQ(值.列.back().整数, 0);
}

}  // namespace
}  // namespace 琪::测试
