#pragma once

// Types as the one line of Chinese text that a hover shows. No environment is consulted: names are shown as
// the tree carries them, and bound variables by their index.

#include <string>
#include <string_view>

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

/// "类型：" and the type's text.
std::string 悬停类型文字(const 表达式& 类型);

/// Never fails: a form without a rendering is shown as "未识别类型".
std::string 悬停类型表示(const 表达式& 类型);

/// The word of a builtin constant, such as "整数" or "抛出异常函数".
std::string_view 内建常量悬停表示(内建常量 常量);

}  // namespace 琪
