#pragma once

#include <string>

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

/// Tokens as written, with a comment's side in front of it and a wrapper's comments after what it wraps:
/// 「甲」{前|后}, and 「甲」⟪前|后⟫ for top-level comments. Other trees are in the one-line notation.
std::string 词元表示(const 表达式& 词元);

/// The tokens joined by spaces.
std::string 词元表示(表达式段 词元);

}  // namespace 琪
