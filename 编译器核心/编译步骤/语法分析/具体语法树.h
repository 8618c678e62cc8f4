#pragma once

#include <optional>
#include <string_view>

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

/// The tokens after `关键词` when `词元` begins with its characters, one character token each; blanks are
/// gone already, and any other token between two characters prevents the match.
std::optional<表达式段> 顶层匹配(表达式段 词元, std::string_view 关键词);

}  // namespace 琪
