#pragma once

// The optimisation passes, one file each, in the order in which the pass lists run them.

#include <string_view>

#include "基础/函数引用.h"
#include "编译器核心/编译数据/抽象绑定树结构/命名环境.h"

namespace 琪 {

/// Whether `文件名` is one of the modules of exceptions and continuations, which must stay as written.
bool 路径不应当优化(名称 文件名);
/// Prints `消息()` when optimisation debugging is on.
void 优化调试信息打印(const 上下文& 境, 函数引用<std::string()> 消息);

// The cross-file list, per definition.

表达式 结构顶层绑定优化顶层(名称 文件名, const 表达式& 式);
表达式 去柯里化顶层(名称 文件名, const 表达式& 式);
/// Reduces calls of known one-parameter functions, reads known tuple elements and drops unused pure lets;
/// `环境` holds the file's earlier definitions.
表达式 常量内联带环境顶层(上下文& 境, 名称 文件名, const 命名环境& 环境, const 表达式& 式);
/// Turns local functions that are only called in tail position into named continuations.
表达式 函数续延化变换顶层(上下文& 境, const 表达式& 式);
表达式 函数参数优化顶层(名称 文件名, const 表达式& 式);

// The list before closure conversion, per definition.

/// Tail calls, then stack tuples; `式` itself when the file is not optimised.
表达式 所有闭包转换前优化步骤(上下文& 境, 名称 文件名, const 表达式& 式);
/// Gives every call that ends a function's body the tail form.
表达式 尾调用优化顶层(上下文& 境, const 表达式& 式);
/// Builds on the stack the one-element tuples passed to known functions that do not let them escape.
表达式 栈分配优化顶层(上下文& 境, 名称 文件名, const 表达式& 式);

/// How many optimisations the passes have recorded in this run.
struct 优化统计信息 {
  int64_t 当前优化数量 = 0;
};
void 记录优化(上下文& 境);

}  // namespace 琪
