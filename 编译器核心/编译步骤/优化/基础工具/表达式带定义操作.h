#pragma once

// Working under binders with a table of what each opened name stands for. None of these walks a whole tree:
// the operation that the caller passes recurses where it wants to.

#include "基础/函数引用.h"
#include "编译器核心/编译数据/抽象绑定树结构/命名环境.h"

namespace 琪 {

using 带定义回调 = 函数引用<表达式(const 命名环境&, const 表达式&)>;

/// What a name that stands for no particular expression, a parameter say, is bound to.
表达式 占位式();

/// Opens `绑定式` under a name that `环境` lacks, binds it to `值`, and closes what `回调` makes of the body.
表达式 带定义绑定递归(上下文& 境, const 命名环境& 环境, const 表达式& 值, const 表达式& 绑定式,
                      带定义回调 回调);
/// The same for `个数` nested binders, each bound to `值`; `回调` gets the innermost body.
表达式 带定义多绑定递归(上下文& 境, int64_t 个数, const 命名环境& 环境, const 表达式& 值, const 表达式& 式,
                        带定义回调 回调);
/// The same from an empty table, where `回调` needs only the body.
表达式 多绑定递归(上下文& 境, int64_t 个数, const 表达式& 式, 函数引用<表达式(const 表达式&)> 回调);

/// Applies `操作` to every child of `式` with the table that holds there: a let's body sees its name bound to
/// the rewritten value, any other binder's name stands for `占位式`. Gives `式` itself when nothing changes.
表达式 表达式带定义统一操作(上下文& 境, 带定义回调 操作, const 命名环境& 环境, const 表达式& 式);

/// Follows names, annotations and projections of known tuples to the expression behind `式`.
表达式 命名环境读取具体定义式(上下文& 境, const 命名环境& 环境, const 表达式& 式);

/// Rebuilds a function of all its parameters at once around what `变换` makes of its body, in which each
/// parameter is bound to `占位式`.
表达式 处理闭包函数定义(上下文& 境, const 表达式& 定义, 带定义回调 变换);

}  // namespace 琪
