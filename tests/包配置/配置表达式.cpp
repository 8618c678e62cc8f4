// Trees that no description text in the parser's shapes gives, decoded directly.

#include <gmock/gmock.h>

#include "tests/支持/环境.h"
#include "包配置/配置文本.h"
#include "编译器核心/编译数据/上下文.h"

namespace 琪::测试 {
namespace {

// One list cell: 缀 applied to a head and a tail, both explicit. A well-formed list is a chain of
// such cells that ends in 罄.
表达式 列单元(上下文& 境, 表达式 头, 表达式 尾) {
  return 式节点(节点::函数调用, {自由变量(境.名("缀")), 式节点({节点::参数节点, 显式}, {std::move(头)}),
                                 式节点({节点::参数节点, 显式}, {std::move(尾)})});
}

TEST(ConfigTrees, ListTailMustBeTheEmptyList) {
  上下文 境;
  const 表达式 一 = 式节点({节点::整数节点, 1});
  // The chain ends in 乙 instead of 罄, and the message shows that tail alone.
  EXPECT_EQ(事故消息([&] { 解码配置表达式(列单元(境, 一, 自由变量(境.名("乙")))); }),
            "琪构配置只允许由「列」【……】产生的静态列，得到：「 乙 」");
  // Head and tail are both right here; only the implicit mark on the head makes the cell
  // unacceptable, and the message shows the whole cell.
  const 表达式 隐式单元 = 式节点(节点::函数调用, {自由变量(境.名("缀")), 式节点({节点::参数节点, 隐式}, {一}),
                                                  式节点({节点::参数节点, 显式}, {自由变量(境.名("罄"))})});
  EXPECT_EQ(
      事故消息([&] { 解码配置表达式(隐式单元); }),
      "琪构配置只允许由「列」【……】产生的静态列，得到：ap[「 缀 」；arg（隐式）[(int:1)[]]；arg[「 罄 」]]");
}

TEST(ConfigTrees, ElementErrorComesBeforeABadTail) {
  上下文 境;
  // Element and tail are both bad, so the message tells which of them is decoded first.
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

// The parser leaves the type slot of an inner definition empty, so only a tree can carry a declared type
// there.
TEST(ConfigTrees, DictionaryItemsMayNotDeclareATypeNorBeTransparent) {
  上下文 境;
  const 表达式 一 = 式节点({节点::整数节点, 1});
  // Builds a dictionary with the single item 甲 of value 1, leaving its transparency and type slot
  // to the caller.
  const auto 典 = [&](定义透明性 透明性, 表达式 类型) {
    return 式节点(节点::通用序列节点,
                  {自由变量(境.名("典")), 式节点({节点::定义声明近似类型节点, 透明性},
                                                 {自由变量(境.名("甲")), std::move(类型), 一})});
  };
  EXPECT_EQ(事故消息([&] { 解码配置表达式(典(定义不透明, 自由变量(境.名("整数")))); }),
            "内层字段「甲」不得声明类型");
  // The placeholder in the type slot counts as no declared type.
  EXPECT_EQ(解码配置表达式(典(定义不透明, 式节点(节点::近似类型占位节点))).典.at(0).值.整数, 1);
  EXPECT_THAT(事故消息([&] { 解码配置表达式(典(定义透明, 式节点(节点::近似类型占位节点))); }),
              testing::StartsWith("「典」【……】内只允许“名称者值也”，得到："));
}

TEST(ConfigTrees, LongListIsDecodedWithoutDeepRecursion) {
  上下文 境;
  表达式 列 = 自由变量(境.名("罄"));
  // Each round puts its number in front of the list so far, so 99999 ends up first and 0 last. At
  // 100000 cells, a decoder that called itself for every tail could run out of stack.
  for (int 序 = 0; 序 < 100000; ++序) 列 = 列单元(境, 式节点({节点::整数节点, 序}), std::move(列));
  const 配置值 值 = 解码配置表达式(列);
  ASSERT_EQ(值.列.size(), 100000);
  EXPECT_EQ(值.列.front().整数, 99999);
  EXPECT_EQ(值.列.back().整数, 0);
}

}  // namespace
}  // namespace 琪::测试
