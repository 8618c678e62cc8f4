/*
 * Checks how a file's definition list grows and is searched, how a checked definition divides into
 * a type and a value, and what state a compile unit reports. Trees are compared by their printed
 * notation, so a change to that notation also changes the results expected here.
 */
#include "tests/抽象绑定树结构/辅助.h"
#include "编译器核心/编译数据/文件管理/编译文件信息.h"

namespace 琪::测试 {
namespace {

using Definitions = 树测试;

TEST_F(Definitions, TheFirstDefinitionOfANameWins) {
  // Prepending puts the new entry at index 0, so the later a hides the older one, now at 2, and b
  // moves to 1.
  文件定义列 列 = 文件定义列前加(名("b"), 整(2), {{名("a"), false, 整(3)}});
  列 = 文件定义列前加(名("a"), 整(1), 列);
  EXPECT_EQ(名称间合(",", 收集文件定义列标签(列)), "a,b,a");
  EXPECT_TRUE(列[0].公开);
  EXPECT_EQ(文件定义列投影(列, 名("a")), 0u);
  EXPECT_EQ(文件定义列投影(列, 名("b")), 1u);
  EXPECT_EQ(文件定义列投影(列, 名("c")), std::nullopt);
  EXPECT_EQ(文件定义列投影({}, 名("a")), std::nullopt);
  EXPECT_EQ(示(树组找到定义(列, 名("b")).式), "(int:2)[]");
  EXPECT_THAT(事故消息([&] { 树组找到定义(列, 名("c")); }),
              testing::AllOf(testing::StartsWith("列表查找二未找到：c，列表："),
                             testing::EndsWith("\n在找定义时：a，b，a")));
}

TEST_F(Definitions, ACheckedDefinitionSplitsIntoTypeAndValue) {
  名称 文件 = 名("f"), 定义 = 名("x");
  auto 拆 = [&](const 表达式& 项) {
    类及物 果 = 检查后定义项类及物(文件, 定义, 3, 项);
    return 示(果.类) + " | " + 示(果.物);
  };
  表达式 构造器 = 式节点(节点名称::唯一构造器节点(1, 名("a/多态列。琪"), 名("列")), {自("T")});
  表达式 引用 = 式节点({节点::文件引用节点, 名("g。琪")});
  // An ordinary definition's value is a reference made of file, name and the ordinal 3, not its
  // body V. A type definition gives its child as the value, and a constructor is its own value.
  EXPECT_EQ(拆(构造检查后普通定义项(自("T"), 自("V"))), "「 T 」 | 文件定义引用『f#x(3)』[]");
  EXPECT_EQ(拆(式节点(节点::类型定义节点, {自("B")})), "(Type)[] | 「 B 」");
  EXPECT_EQ(拆(构造器), "「 T 」 | " + 示(构造器));
  EXPECT_EQ(拆(引用), 示(引用) + " | " + 示(引用));
  EXPECT_EQ(事故消息([&] {
              拆(式节点(节点::类型判断节点, {自("T"), 自("V"), 自("W")}));
            }),
            "检查后定义项不符合规范：x，文件：f，定义：类型判断[「 T 」；「 V 」；「 W 」]");
  EXPECT_EQ(事故消息([&] { 拆(自("T")); }), "检查后定义项不符合规范：x，文件：f，定义：「 T 」");
}

TEST_F(Definitions, ACompileUnitHoldsFieldsOnlyOnceCompiled) {
  EXPECT_EQ(编译单元::尚未编译().态, 编译单元::状态::尚未编译);
  EXPECT_EQ(编译单元::正在编译().态, 编译单元::状态::正在编译);
  编译单元 单元 = 编译单元::已编译(名("f"), {{名("a"), true, 整(1)}}, {名("g")}, 5, {});
  EXPECT_EQ(单元.态, 编译单元::状态::已编译);
  EXPECT_EQ(单元.定义列.size(), 1u);
}

}  // namespace
}  // namespace 琪::测试
