#pragma once

// The passes of erasure and the match compiler, one file each, as they call one another.

#include <string_view>
#include <vector>

#include "基础/函数引用.h"
#include "编译器核心/编译数据/抽象绑定树结构/命名环境.h"
#include "编译器核心/编译数据/抽象绑定树结构/绑定操作.h"

namespace 琪 {

// Per file.

/// Erases each definition in the environment of those before it; the checked definitions give their types.
文件定义列 转换擦除顶层(上下文& 境, 名称 文件名, const 文件定义列& 定义列);
/// Drops implicit lambdas and arguments, and splits every call into calls of one argument each.
文件定义列 隐式参数擦除顶层(上下文& 境, const 文件定义列& 定义列);
表达式 隐式参数擦除(上下文& 境, const 表达式& 式);

// Per definition, in this order.

/// Compiles the matches and lowers builtins, constructors and sequences; leaves the types.
表达式 模式匹配转换(上下文& 境, const 命名环境& 环境, const 表达式& 式);
/// Removes the types and reduces argument forms to implicit and one explicit.
表达式 类型擦除(上下文& 境, const 命名环境& 环境, const 表达式& 式);
/// Gives each continuation capture a fresh continuation that only continuation returns use.
表达式 当前续延调用转换(上下文& 境, const 表达式& 式);

// Parts of the conversion walk.

/// A branch pattern as a pattern tree: constructors by ordinal with their explicit fields, literals,
/// booleans, tuples and new variables. `环境` only goes into the error.
表达式 转换模式匹配模式(上下文& 境, const 命名环境& 环境, const 表达式& 模式);
/// Nested lambdas, one per parameter of `类`, around what `完成` makes of the explicit parameters.
表达式 展开构造器节点(上下文& 境, const 表达式& 类, 函数引用<表达式(表达式列)> 完成);
/// The term that stands for a builtin constant outside types.
表达式 内建常量展开(上下文& 境, 内建常量 常量);
/// A constructor applied to its fields as an ordinal with the tuple of the fields.
表达式 展开展开后唯一构造器节点(const 表达式& 式);

// The match compiler.

/// Compiles one converted match into lets, tests and projections.
表达式 展开模式匹配顶层(上下文& 境, const 表达式& 匹配);

struct 匹配行 {
  表达式列 模式们;
  表达式 体;
};

/// The rows as a tree of one-level matches on `待匹配`, with `报错式` wherever no row applies.
表达式 展开模式匹配(上下文& 境, const 表达式& 报错式, 表达式段 待匹配, std::vector<匹配行> 行们);

/// The kind of a pattern with its field, and how many sub-patterns it has.
struct 模式头 {
  节点名称 名;
  size_t 参数长;
};

/// The distinct heads of a column in order of first appearance. `各行头序`, if given, receives for each
/// pattern the position of its head, or -1 for a variable.
std::vector<模式头> 收集模式头(表达式段 列, std::vector<int64_t>* 各行头序 = nullptr);
/// Whether two heads are the same; heads that cannot be compared raise with `标签` in front.
bool 检查模式头一致(std::string_view 标签, const 节点名称& 甲, const 节点名称& 乙);

/// Lowers one expanded match, and every match that its expansion left below it.
表达式 模式匹配消除(上下文& 境, const 表达式& 匹配);
/// `式` with the matches of an expansion eliminated: at its top and below the tests and lets around them.
表达式 消除展开后匹配(上下文& 境, const 表达式& 式);

// Shared helpers.

/// `绑定式` itself when `新体` is the very body it was opened to under its own hint, else `新体` closed over
/// `名`.
表达式 重新抽象(const 表达式& 绑定式, 名称 名, const 表达式& 开体, const 表达式& 新体);
/// `表达式统一操作`, except that the body of a binder whose variable is unused is rewritten without opening
/// it, and comes back in the very same binder when nothing changes.
表达式 统一改写(上下文& 境, 式操作 操作, const 表达式& 式);
/// `式` itself when the kind, the fields and every child are the same, else the new node.
表达式 重建节点(const 表达式& 式, const 节点名称& 名, 表达式列 子式);

}  // namespace 琪
