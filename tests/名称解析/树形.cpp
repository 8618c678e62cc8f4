// Shapes that no parse of a source file makes, resolved the way the walk resolves everything else: a
// projection that carries an ordinal, a branch of another arity, a binder without a name.

#include <gtest/gtest.h>

#include "tests/支持/环境.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"
#include "编译器核心/编译数据/语言服务信息/语言服务信息.h"
#include "编译器核心/编译步骤/名称解析/名称解析.h"

namespace 琪::测试 {
namespace {

TEST(NameResolution, UnusualShapesAreResolvedLikeTheirNeighbours) {
  临时目录 目录;
  写入("甲。琪", "");
  上下文 境;
  auto& 缓存 = 境.部件<树组缓存表>();
  缓存.设定输出路径([](std::string_view 源) { return std::string(源); });
  const auto 名 = [&](const char* 文) { return 境.名(文); };
  const auto 变 = [&](const char* 文) { return 自由变量(境.名(文)); };
  缓存.记下(名("乙。琪"), "检查后定义", {{名("x"), true, 式节点(节点::类型判断节点, {变("T"), 变("V")})}});
  const auto 定义 = [&](const char* 定义名, const 表达式& 值) {
    return 文件定义{名(定义名), true,
                    式节点({节点::定义声明近似类型节点, 定义不透明}, {式节点(节点::近似类型占位节点), 值})};
  };
  const 文件定义 别名{名("寻"), true, 式节点({节点::文件命名近似类型节点, 名("m"), 名("乙。琪")})};
  const 表达式 带序数投影 = 式节点({节点::结构投影带序数, 名("x"), int64_t{5}}, {变("m")});
  const std::pair<文件定义列, std::string> 诸例[] = {
      // With one child the ordinal is dropped; with two the node is not a projection, and its namespace is
      // a value.
      {{别名, 定义("a", 带序数投影)}, "a := 不透明近似定义声明[(X占位X)[]；文件定义引用『乙。琪#x(0)』[]]\n"},
      {{别名, 定义("a", 式节点(带序数投影.节点名(), {变("m"), 变("q")}))},
       "命名空间不是一等值，不能作为参数、返回值、类型或数据使用：乙。琪"},
      // A branch of three children binds no pattern variable, so its last child still means the definition.
      {{定义("k", 式节点({节点::整数节点, int64_t{1}})),
        定义("a", 式节点(节点::模式匹配分支, {变("k"), 变("k"), 变("k")}))},
       "k := 不透明近似定义声明[(X占位X)[]；(int:1)[]]\n"
       "a := 不透明近似定义声明[(X占位X)[]；|→[文件定义引用『甲。琪#k(0)』[]；文件定义引用『甲。琪#k(0)』[]；"
       "文件定义引用『甲。琪#k(0)』[]]]\n"},
      {{定义("a", 绑定(名称(), 绑定变量(1)))}, "a := 不透明近似定义声明[(X占位X)[]；_.1]\n"},
      // Before its own definition, a name that is also an alias is the alias.
      {{别名, 定义("m", 式节点({节点::结构投影, 名("x")}, {变("m")}))},
       "m := 不透明近似定义声明[(X占位X)[]；文件定义引用『乙。琪#x(0)』[]]\n"},
      {{别名, 定义("a", 式节点(节点::函数调用, {变("m")}))},
       "命名空间不是一等值，不能作为参数、返回值、类型或数据使用：乙。琪"},
  };
  for (const auto& [定义列, 期望] : 诸例) {
    准备语言服务信息(境, 名("甲。琪"));
    std::string 果;
    const std::string 消息 = 事故消息([&] {
      for (const 文件定义& 项 : 进行文件名称解析顶层(境, 名("甲。琪"), 定义列))
        果 += fmt::format("{} := {}\n", 项.名, 项.式);
    });
    EXPECT_EQ(果.empty() ? 消息 : 果, 期望);
  }
}

}  // namespace
}  // namespace 琪::测试
