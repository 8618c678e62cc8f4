/*
 * Supplies the fixture whose short builders make the trees used in these tests and print them as
 * text. Builders that take text go through the fixture's context to obtain names, so they are
 * members; those that need no name are static.
 */
#pragma once

// Short builders for the trees of these tests.

#include <gmock/gmock.h>

#include <string_view>

#include "tests/支持/环境.h"
#include "tests/支持/用例.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/总集.h"

namespace 琪::测试 {

class 树测试 : public testing::Test {
 protected:
  名称 名(std::string_view 文) { return 境.名(文); }
  std::vector<名称> 名们(std::initializer_list<std::string_view> 文们) {
    std::vector<名称> 果;
    for (std::string_view 文 : 文们) 果.push_back(名(文));
    return 果;
  }
  表达式 自(std::string_view 文) { return 自由变量(名(文)); }
  /// A binder with the hint `提示`; the empty hint is none.
  表达式 绑(std::string_view 提示, 表达式 体) {
    // An empty hint is passed as a default-constructed name, not as a name with empty text.
    return 绑定(提示.empty() ? 名称() : 名(提示), std::move(体));
  }
  static 表达式 变(int64_t 序数) { return 绑定变量(序数); }
  static 表达式 整(int64_t 数) { return 式节点({节点::整数节点, 数}); }
  表达式 串(std::string_view 文) { return 式节点({节点::字符串节点, 名(文)}); }
  static 表达式 元组(std::initializer_list<表达式> 子) { return 式节点(节点::元组构造节点, 子); }
  static 表达式 调用(std::initializer_list<表达式> 子) { return 式节点(节点::函数调用, 子); }
  static 表达式 显(const 表达式& 参数) { return 参数节点式(显式, 参数); }
  static 表达式 箭头(std::initializer_list<表达式> 子) { return 式节点(节点::箭头类型节点, 子); }
  static std::string 示(const 表达式& 式) { return 表达式表示(式); }

  // Googletest constructs a new fixture for each test, so settings changed here do not carry over
  // to the next one.
  上下文 境;
};

}  // namespace 琪::测试
