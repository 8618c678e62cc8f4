#pragma once

// Operand trees and operators for the tests of the builtin grammar.

#include <string>
#include <string_view>
#include <vector>

#include "tests/支持/环境.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/注释附加.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译数据/操作符/内建操作符/总集.h"

namespace 琪::测试 {

struct 构件 {
  表达式 变(std::string_view 名) { return 自由变量(境.名(名)); }
  表达式 串(std::string_view 文) { return 式节点({节点::字符串节点, 境.名(文)}); }
  表达式 整(int64_t 数) { return 式节点({节点::整数节点, 数}); }
  表达式 节(节点 种类, std::initializer_list<表达式> 子式) { return 式节点(种类, 子式); }
  表达式 注(const 表达式& 式, std::initializer_list<std::string_view> 前,
            std::initializer_list<std::string_view> 后 = {}) {
    std::vector<名称> 前列, 后列;
    for (std::string_view 文 : 前) 前列.push_back(境.名(文));
    for (std::string_view 文 : 后) 后列.push_back(境.名(文));
    return 添加注释列到表达式(境, 式, std::move(前列), std::move(后列));
  }

  /// The default operator with this template; the test fails without one.
  const 操作符& 符(std::string_view 符名) {
    for (const 操作符* 符 : 默认操作符(境)) {
      if (符->符名 == 符名) return *符;
    }
    throw std::runtime_error("no operator " + std::string(符名));
  }

  /// The notation of what the operator makes of the operands, "可无", or "事故：" and the message.
  std::string 阐述(std::string_view 符名, const 表达式列& 操作数, std::string_view 文件 = "/源/甲。琪") {
    const 操作符& 那符 = 符(符名);
    表达式 果;
    std::string 消息 = 事故消息([&] { 果 = 那符.阐述(境, 那符, 境.名(文件), 操作数); });
    if (消息 != "（没有事故）") return "事故：" + 消息;
    return 果 ? 表达式表示(定形草稿(果)) : "可无";
  }

  上下文 境;
};

}  // namespace 琪::测试
