/*
 * Builds small expression trees by name for tests of the code generation passes. A test writes
 * variables as free names, and the binder helpers abstract those names out of the finished body,
 * so indices are not counted by hand. The shared context makes the names, and the rendering and
 * error helpers mask ordinals so that expected texts stay stable between runs.
 */
#pragma once

// Trees in the shapes that closure conversion hands on, written in a few words.

#include <gmock/gmock.h>

#include <initializer_list>
#include <string_view>

#include "tests/支持/用例.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/总集.h"

namespace 琪::测试 {

class 正则测试 : public testing::Test {
 protected:
  正则测试() { 境.配置.打印非常粗略调试信息 = false; }

  名称 名(std::string_view 文) { return 境.名(文); }
  表达式 自(std::string_view 文) { return 自由变量(名(文)); }
  static 表达式 整(int64_t 数) { return 式节点({节点::整数节点, 数}); }
  表达式 串(std::string_view 文) { return 式节点({节点::字符串节点, 名(文)}); }
  // The body is written with the variable free; abstraction then binds it. The value is left
  // outside the binder, so the same name inside the value stays free.
  表达式 虑(std::string_view 变量, const 表达式& 值, const 表达式& 体) {
    return 式节点(节点::内联虑, {值, 进行抽象(名(变量), 体)});
  }
  static 表达式 无名虑(const 表达式& 值, const 表达式& 体) {
    return 式节点(节点::内联虑, {值, 进行无名抽象(体)});
  }
  // The argument count goes into the call's shape, and the flag chooses the tail shape, which
  // reuses the caller's frame.
  static 表达式 调(const 表达式& 头, 表达式列 参数们, bool 尾 = false) {
    int64_t 数 = int64_t(参数们.size());
    return 分组函数调用式(尾 ? 尾多参数形(数) : 多参数形(数), 头, 参数们);
  }
  表达式 λ(std::initializer_list<std::string_view> 参数们, const 表达式& 体) {
    std::vector<名称> 名们;
    for (std::string_view 参数 : 参数们) 名们.push_back(名(参数));
    return 式节点({节点::拉姆达抽象, 多参数形(int64_t(名们.size()))}, {进行多抽象(名们, 体)});
  }
  static 表达式 如果(const 表达式& 条件, const 表达式& 是, const 表达式& 否) {
    return 式节点(节点::爻分支节点, {条件, 是, 否});
  }
  static 表达式 顺序(const 表达式& 先, const 表达式& 后) { return 式节点(节点::顺序执行节点, {先, 后}); }
  static 表达式 元组(表达式列 子) { return 式节点(节点::元组构造节点, 子); }
  static 表达式 栈元组(表达式列 子) { return 式节点(节点::栈元组构造节点, 子); }
  static 表达式 减(const 表达式& 甲, const 表达式& 乙) {
    return 式节点({节点::展开后内建节点, 内建函数整数减}, {甲, 乙});
  }
  表达式 续延(std::string_view 标签, std::string_view 参数, const 表达式& 体) {
    return 式节点({节点::拉姆达抽象续延, 名(标签)}, {进行抽象(名(参数), 体)});
  }
  表达式 跳(std::string_view 标签, const 表达式& 值) { return 式节点({节点::函数调用续延, 名(标签)}, {值}); }
  表达式 捕获(std::string_view 续延名, const 表达式& 体) {
    return 式节点(节点::续延调用节点, {进行抽象(名(续延名), 体)});
  }
  static 表达式 逃(const 表达式& 续延, const 表达式& 值) {
    return 式节点(节点::续延调用返回节点, {续延, 值});
  }
  表达式 外(std::string_view 函数, 表达式列 参数们) {
    return 式节点({节点::解析后外部调用节点无类型, 名(函数)}, 参数们);
  }
  表达式 引(std::string_view 函数) { return 式节点({节点::函数引用节点, 名(函数)}); }

  static std::string 示(const 表达式& 式) { return 遮蔽序数(表达式表示(式)); }

  /// The message that `做` raises, digits masked.
  template <class 函>
  static std::string 错误(const 函& 做) {
    // Only this kind of exception is turned into text; another kind passes through and fails the
    // test.
    try {
      做();
    } catch (const 事故& 错) {
      return 遮蔽序数(错.消息);
    }
    return "(nothing raised)";
  }

  上下文 境;
};

}  // namespace 琪::测试
