#pragma once

#include <string_view>

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

/// The tokens of a whole source text, in order: identifiers as free variables, strings, lexical comments and
/// one node for every other character but a blank. Equal tokens may be one shared node.
表达式列 词法解析顶层(上下文& 境, std::string_view 源码);

}  // namespace 琪
