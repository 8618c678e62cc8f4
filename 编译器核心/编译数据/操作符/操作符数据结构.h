#pragma once

// The data that the mixfix grammar and the expression parser share.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

/// One component of an operator template: a keyword, an operand hole 〇 or a binder hole □.
struct 组件 {
  enum class 形 : uint8_t { 字符串组件, 元素组件, 绑定组件 };

  bool 是字符串组件() const { return 种类 == 形::字符串组件; }

  形 种类;
  /// The keyword of a `字符串组件`; empty for a hole.
  std::string_view 串;
};

struct 操作符;

/// Elaborates one occurrence of `符`: the operand trees come one per hole, in template order. No tree means
/// that the operator does not apply, which abandons the reading without an error.
using 阐述函数 = 表达式 (*)(上下文& 境, const 操作符& 符, 名称 当前文件名, 表达式段 操作数);

/// A mixfix operator. Operators are told apart by `标号` alone.
struct 操作符 {
  std::vector<组件> 组;
  int64_t 标号;
  阐述函数 阐述;
  /// The template, such as "虑□者〇而〇".
  std::string_view 符名;
  /// The position in the default set, which indexes the precedence matrix.
  int32_t 序 = -1;
  /// What the elaboration needs besides the operands, such as the builtin constant of a keyword-only
  /// operator.
  int64_t 参数 = 0;
};

/// The order is the order in which the parser is offered candidates.
using 操作符集 = std::span<const 操作符* const>;

/// The answer about two operators that compete for the operand between them.
enum class 优先级关系 : uint8_t {
  /// The left operator, already on the stack, is completed first and takes the operand.
  左规约,
  /// The right operator, just read, takes the operand; the left one waits.
  右规约,
};
using enum 优先级关系;

enum class 语义标记种类 : uint8_t {
  结构操作符标记,
  类型操作符标记,
  控制操作符标记,
  普通操作符标记,
  内建类型标记,
  内建函数标记,
  内建常量标记,
  绑定标识符标记,
  引用标识符标记,
  数值标记,
  字符串标记,
  注释标记,
  结构终止符标记,
};
using enum 语义标记种类;

/// A token as the expression parser sees it, before it has a position. Drafts come in source order.
struct 语义标记草稿 {
  bool operator==(const 语义标记草稿&) const = default;

  语义标记种类 种类;
  /// The token's text exactly as written.
  名称 文字;
};

/// A candidate reading of a keyword: the operator and the 0-based index of the keyword in its template.
struct 符序 {
  bool operator==(const 符序&) const = default;

  const 操作符* 符;
  int32_t 序;
};

}  // namespace 琪
