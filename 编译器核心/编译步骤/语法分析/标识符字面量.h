#pragma once

// Names that denote literals: 阳, 阴 and 元, the written forms of the builtin constants, and numerals.

#include <optional>
#include <string_view>

#include "编译器核心/编译数据/操作符/操作符数据结构.h"

namespace 琪 {

/// The builtin constant written as `名`, such as "《《内建类型：整数》》".
std::optional<内建常量> 尝试解析标识符为内建常量(std::string_view 名);

/// `式` with every free variable that names a literal replaced by the literal.
表达式 解析标识符字面量(上下文& 境, const 表达式& 式);

/// Resolves the literals of every entry; names and flags stay.
void 解析文件定义列标识符字面量(上下文& 境, 文件定义列& 定义列);

/// A reference draft whose text is a numeral becomes a numeral draft.
语义标记草稿 解析语义标记草稿标识符字面量(上下文& 境, 语义标记草稿 草稿);

}  // namespace 琪
