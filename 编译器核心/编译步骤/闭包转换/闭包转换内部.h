#pragma once

// The steps of closure conversion, one file each, in the order in which a file goes through them.

#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

/// Replaces each recursive binding by a one-slot tuple that the value reads itself from and is then stored
/// into.
表达式 递归节点闭包前变换顶层(上下文& 境, const 表达式& 式);
/// Makes every function literal a closure tuple of itself and what it captures, and passes the closure to
/// every call of a function value.
表达式 前闭包转换(上下文& 境, const 表达式& 式);
/// The module-initialisation code: each definition's cell registered as a collector root, then stored.
表达式 文件定义列全局储存转换(上下文& 境, 名称 文件名, const 文件定义列& 定义列);
/// The initialisation function of the module, then each function literal of `式` as a named function.
表达式树组 函数提升顶层(上下文& 境, 名称 文件名, const 表达式& 式);

}  // namespace 琪
