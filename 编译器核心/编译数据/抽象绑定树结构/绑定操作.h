#pragma once

// Closing, opening and substitution. All of them skip the subtrees that they cannot change, and share them.

#include "基础/函数引用.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"

namespace 琪 {

/// Raised when a binder is opened under a name that is already free in its body.
struct 名称重复 : 事故 {
  名称重复() : 事故("名称重复") {}
};

/// An opened binder: the body, in which `名` stands for the bound variable.
struct 已开绑定 {
  名称 名;
  表达式 体;
};

// Closing.

/// Turns the free variable `名` into the bound variable that has index `深度` at the top of `式`.
表达式 抽象替换自由变量(名称 名, int64_t 深度, const 表达式& 式);
/// A binder over `体` that binds `名` and has it as its hint.
表达式 进行抽象(名称 名, const 表达式& 体);
/// Nested binders, the first name outermost, closed in one pass.
表达式 进行多抽象(std::span<const 名称> 名们, const 表达式& 体);
inline 表达式 进行无名抽象(表达式 体) { return 绑定({}, std::move(体)); }
/// A binder over what `造体` makes of a fresh name.
表达式 构造抽象(上下文& 境, std::string_view 基名, 函数引用<表达式(名称)> 造体);

/// A binder that binds `名` and has it as its hint, over a body in which `名` is still free. A tree built
/// from the inside out makes its binders so and closes them all in one walk once it is whole
/// (`闭合延迟抽象`): closing each name at once would walk the path to each of its uses, and in a long
/// expression the values are used at its end. Until then the name stands free in the body, to whatever looks
/// into it.
表达式 延迟抽象(名称 名, 表达式 体);
表达式 延迟构造抽象(上下文& 境, std::string_view 基名, 函数引用<表达式(名称)> 造体);
/// Binds each free name to the nearest enclosing binder whose hint it is. The binders that were closed
/// already must hold no free use of their own hint, as those that opening renames do not.
表达式 闭合延迟抽象(const 表达式& 式);

// Opening.

/// Replaces the bound variable that has index `深度` at the top of `式` by `值`, which must be locally
/// closed.
表达式 解构替换绑定变量(int64_t 深度, const 表达式& 值, const 表达式& 式);
/// The same with the free variable `名`, which must not occur yet; inner binders hinted `名` get fresh hints.
表达式 解构替换绑定名非重复(上下文& 境, int64_t 深度, 名称 名, const 表达式& 式);
/// Whether the body of a binder holds a binder of the same hint, which opening it under its hint renames.
/// The first question about a tree answers it for every binder in it.
bool 体内有同提示绑定(const 表达式& 绑定式);
/// A binder's hint, or a fresh name if it has none.
名称 获取可能绑定名(上下文& 境, const 表达式& 绑定式);
/// Opens a binder under its hint, or under a fresh name if the hint is free in the body.
已开绑定 解构抽象(上下文& 境, const 表达式& 绑定式);
/// The same, but first renames the hint until it is `可用`.
已开绑定 解构抽象名称条件(上下文& 境, const 表达式& 绑定式, 函数引用<bool(名称)> 可用);
已开绑定 解构抽象不重复名称(上下文& 境, const 表达式& 绑定式, std::span<const 名称> 避免);
/// The same, raising if the name found is still among `避免`.
已开绑定 解构抽象不重复名并继续(上下文& 境, std::span<const 名称> 避免, const 表达式& 绑定式);
/// Opens a binder and hands its name and body to `继续`.
template <class 函>
decltype(auto) 解构抽象并继续(上下文& 境, const 表达式& 绑定式, 函&& 继续) {
  已开绑定 开 = 解构抽象(境, 绑定式);
  return 继续(开.名, 开.体);
}
/// Opens `个数` nested binders and appends their names to `名们`, outermost first.
表达式 解构多抽象(上下文& 境, int64_t 个数, std::vector<名称>& 名们, 表达式 式);
/// A binder's body with its indices untouched.
const 表达式& 解构无名抽象(const 表达式& 绑定式);
/// The body of a binder whose variable is unused; `场合` goes into the error otherwise.
表达式 解构无绑定抽象(std::string_view 场合, const 表达式& 绑定式);

// Opening, rewriting and closing again.

using 带名操作 = 函数引用<表达式(名称, const 表达式&)>;
using 式操作 = 函数引用<表达式(const 表达式&)>;

/// Applies `操作` to the name and the opened body; a hint that is `须避免` is renamed first.
表达式 抽象表达式带名操作条件(上下文& 境, 函数引用<bool(名称)> 须避免, const 表达式& 绑定式, 带名操作 操作);
表达式 抽象表达式带名操作条件(上下文& 境, std::span<const 名称> 避免, const 表达式& 绑定式, 带名操作 操作);
表达式 抽象表达式带名操作(上下文& 境, const 表达式& 绑定式, 带名操作 操作);
表达式 抽象表达式操作(上下文& 境, const 表达式& 绑定式, 式操作 操作);
/// Applies `操作` to a node's children, or to a binder's opened body.
表达式 表达式统一操作(上下文& 境, 式操作 操作, const 表达式& 式);
/// Rewrites top-down; where `规则` gives no tree, the rewrite goes on below.
表达式 表达式可选操作(上下文& 境, 式操作 规则, const 表达式& 式);

// Substitution.

/// The body of a binder with `值` for its variable.
表达式 式替换(const 表达式& 值, const 表达式& 绑定式);
表达式 式替换不重复名(上下文& 境, 名称 名, const 表达式& 绑定式);
/// `式` with `值` for the free variable `名`.
表达式 式有名替换(const 表达式& 值, 名称 名, const 表达式& 式);
/// Replaces all the names at once; of a name given twice, the last counts.
表达式 同时式替换(表达式段 值们, std::span<const 名称> 名们, const 表达式& 式);

// Hints and indices.

表达式 替换抽象名称(名称 名, const 表达式& 绑定式);
/// The binder with a fresh hint made from its own.
表达式 更新可能绑定名(上下文& 境, const 表达式& 绑定式);
表达式 更新可能绑定名特殊变换(上下文& 境, 函数引用<std::string(std::string_view)> 变换, const 表达式& 绑定式);
/// `式` under `层数` more binders: its loose indices grow by that many.
表达式 绑定变量移入(const 表达式& 式, int64_t 层数);
/// `式` with each loose index, counted from its top (1 is the nearest binder around it), replaced by what
/// `值` gives for it, which must be locally closed. A walk that keeps the names of the binders it entered
/// thus names their variables in a piece without opening the binders above it.
表达式 代入松散变量(const 表达式& 式, 函数引用<表达式(int64_t)> 值);
/// Gives `式` back, after checking that no index reaches the binder at `深度` or beyond.
表达式 绑定变量少一(int64_t 深度, const 表达式& 式);
bool 绑定变量包括(const 上下文& 境, int64_t 深度, const 表达式& 式);
/// Whether a binder's variable is used.
bool 抽象是有名的(const 上下文& 境, const 表达式& 绑定式);
/// Raises unless, below `深度` binders, every index is bound and every free name is a builtin's.
void 表达式完整性检查(int64_t 深度, const 表达式& 式);

}  // namespace 琪
