#pragma once

// The classes of operators that give the keywords of a reduced operator their semantic-token kinds.

#include <string_view>

#include "编译器核心/编译数据/操作符/操作符数据结构.h"

namespace 琪 {

/// Whether an operator with the number of `符` is in `集`.
bool 操作符在集合中(const 操作符& 符, 操作符集 集);

/// The file and declaration operators.
操作符集 结构操作符们(上下文& 境);
/// The function-type, pair-type and type-judgement operators.
操作符集 类型操作符们(上下文& 境);
/// The match, condition, fixed-point, let and lambda operators.
操作符集 控制操作符们(上下文& 境);

/// The kind of the keyword `关键词` of `符`: by its class, else by the builtin-constant prefix of the text.
语义标记种类 操作符标记种类(上下文& 境, const 操作符& 符, std::string_view 关键词);

}  // namespace 琪
