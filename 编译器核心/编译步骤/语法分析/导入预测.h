#pragma once

// The files that a source file depends on, known before it is compiled: its parse needs no other file.

#include <vector>

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

/// The file of every file operation of the declarations of `路径`, one per statement: first those of the
/// statements that import (寻), then those of the statements that only open (观) or export (诵), each group
/// in statement order, repeats kept.
std::vector<名称> 寻找可能导入文件(上下文& 境, 名称 路径, 表达式段 声明列);

/// The files that `路径` depends on, each once: the imported files in the order of their first import, then
/// the files that are only opened or exported, whose definitions are read from their caches all the same.
std::vector<名称> 寻找可能导入文件顶层(上下文& 境, 名称 路径);

}  // namespace 琪
