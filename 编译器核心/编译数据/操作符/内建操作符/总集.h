#pragma once

// The builtin operators: the classical grammar of 41 templates and a keyword-only operator per builtin
// constant.

#include <optional>
#include <string_view>

#include "编译器核心/编译数据/操作符/操作符数据结构.h"

namespace 琪 {

/// Builds the builtin operators of the run, drawing their numbers. The context does this first of all.
void 建立内建操作符(上下文& 境);

/// The 41 classical operators in their set order.
操作符集 文言符集(上下文& 境);
/// One keyword-only operator per builtin constant, in constant order.
操作符集 内建符(上下文& 境);
/// `文言符集` followed by `内建符`: every parse takes its candidates from here.
操作符集 默认操作符(上下文& 境);

/// The number of "〇之〇" and of "〇于〇".
int64_t 结构投影符标号(上下文& 境);
int64_t 函数调用操作符标号(上下文& 境);

/// What a result of the comma operator is to every other operator and to the parse: a draft becomes the one
/// comma sequence node of its items, and any other tree stays itself.
表达式 定形逗号序列(const 表达式& 式);
/// Whether `符` is the comma, the one operator that takes drafts as they are.
bool 收取逗号草稿(const 操作符& 符);

/// The precedence between the template on the stack and the one just read; none when it is undefined.
std::optional<优先级关系> 文言优先级关系(std::string_view 左符名, std::string_view 右符名);
/// The same for two operators of the default set, from a matrix computed once.
std::optional<优先级关系> 默认优先级关系(const 操作符& 左, const 操作符& 右);

}  // namespace 琪
