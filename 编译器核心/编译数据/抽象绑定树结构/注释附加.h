#pragma once

// The comment wrappers at the surface of a tree.

#include <vector>

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

/// The tree under its comment and top-level comment wrappers of one child each.
const 表达式& 去除表达式表层注释(const 表达式& 式);
/// The leading and the trailing comments of the outermost comment wrapper.
std::vector<名称> 表达式表层前置注释(const 表达式& 式);
std::vector<名称> 表达式表层后置注释(const 表达式& 式);
/// `式` with the comments added, in a wrapper of its own or joined with the one it has.
表达式 添加注释列到表达式(上下文& 境, const 表达式& 式, std::vector<名称> 前注释列,
                          std::vector<名称> 后注释列);
/// `目标` with the surface comments of `源` added.
表达式 转移表达式表层注释(上下文& 境, const 表达式& 源, const 表达式& 目标);

}  // namespace 琪
