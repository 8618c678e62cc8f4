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

/// What a result of a chaining operator (the comma, 〇与〇, 〇合〇, 化〇而〇) is to every other operator and
/// to the parse: a draft becomes the one node of its items (a comma sequence, a tuple, a tuple type, a
/// function type), and any other tree stays itself.
表达式 定形草稿(const 表达式& 式);
/// The kind of draft that `符` takes as it is in operand `序`: the comma its own in either operand, the other
/// chaining operators theirs on the right, where they group; nothing for every other operator and operand.
std::optional<节点> 收取草稿(const 操作符& 符, size_t 序);

/// The precedence between the template on the stack and the one just read; none when it is undefined.
std::optional<优先级关系> 文言优先级关系(std::string_view 左符名, std::string_view 右符名);
/// The same for two operators of the default set, from a matrix computed once.
std::optional<优先级关系> 默认优先级关系(const 操作符& 左, const 操作符& 右);

}  // namespace 琪
