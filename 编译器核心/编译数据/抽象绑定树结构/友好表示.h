#pragma once

// The indented, source-like notation of the later stages' debug output.

#include <string>

#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

inline constexpr int 缩进长度 = 2;

/// A line break and `层级` pairs of spaces.
std::string 换行(int 层级);

/// `层级` counts pairs of spaces. `另起一行` is a wish that only variables and plain nodes honour.
std::string 抽象语法友好表示(上下文& 境, bool 另起一行, int 层级, const 表达式& 式);

inline std::string 抽象语法友好表示顶层(上下文& 境, const 表达式& 式) {
  return 抽象语法友好表示(境, true, 0, 式);
}

std::string 表达式树组友好表示(上下文& 境, const 文件定义列& 定义列);

}  // namespace 琪
