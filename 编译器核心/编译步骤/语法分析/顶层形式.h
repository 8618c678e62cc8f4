#pragma once

// The top-level forms of a file (definitions, type and constructor declarations, file operations and bare
// expressions) as the file's definition list.

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

/// The entries of the declarations of the file `文件`, in order, comments removed. Each bare expression
/// and each effect of a file operation draws a fresh anonymous name; type declarations stay unmerged.
文件定义列 带注释声明列转文件定义列(上下文& 境, 名称 文件, 表达式段 声明列);

/// Merges each type declaration into the definition right after it, which may then call itself.
文件定义列 归并类型声明文件定义列(const 文件定义列& 定义列);

/// A fresh "《《内部匿名顶层表达式_n》》" that no name of the run has, for an entry that the source does not
/// name.
名称 内部匿名顶层表达式名(上下文& 境);

}  // namespace 琪
