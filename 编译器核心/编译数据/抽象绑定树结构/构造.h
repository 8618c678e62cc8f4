#pragma once

// Builders and destructors of the canonical shapes: calls, arrows, implicit Π types, builtins and references.

#include <optional>

#include "编译器核心/编译数据/抽象绑定树结构/绑定操作.h"

namespace 琪 {

// A call is one node: the head, then a `参数节点` for each step of application.

inline 表达式 参数节点式(参数形式 参式, 表达式段 参数们) { return 式节点({节点::参数节点, 参式}, 参数们); }
inline 表达式 参数节点式(参数形式 参式, const 表达式& 参数) { return 参数节点式(参式, {&参数, 1}); }
表达式 函数调用式(const 表达式& 头, 表达式段 参数节点们);
/// A call with all its arguments in one `参数节点`.
表达式 分组函数调用式(参数形式 参式, const 表达式& 头, 表达式段 参数们);
/// `式` applied to one more argument; a call grows instead of nesting.
表达式 添加函数调用参数(const 表达式& 式, 参数形式 参式, const 表达式& 参数);

struct 头与参数 {
  表达式 头;
  表达式列 参数们;
};

/// The head and the arguments of every step, without their forms.
头与参数 解构函数调用式(const 表达式& 调用);

struct 末参数 {
  表达式 其余;
  参数形式 参式;
  表达式 参数;
};

末参数 拆分函数调用末参数(const 表达式& 调用);

// An arrow is one node: the domains, then the codomain.

/// Flattens a codomain that is an arrow.
表达式 函数类型(const 表达式& 定义域, const 表达式& 值域);
/// Leaves the codomain as it is.
表达式 多参数函数类型(表达式段 定义域们, const 表达式& 值域);
/// The domains and the codomain, if `类` is an arrow.
std::optional<std::pair<表达式列, 表达式>> 拆分多参数函数类型(const 表达式& 类);
/// The arrow `类` from its item `起` on: [A, B, C] from 1 gives [B, C], from 2 gives C. `起` is below the
/// last item.
表达式 箭头后段(const 表达式& 类, size_t 起);
/// The first domain and the type of the rest, if `类` is an arrow.
std::optional<std::pair<表达式, 表达式>> 拆分首函数类型参数(const 表达式& 类);

// An implicit Π type is one node over n nested binders, the first parameter outermost.

/// `体` with `名` bound as a new first parameter.
表达式 隐式类型函数类型(名称 名, const 表达式& 体);
表达式 应用首隐式类型参数(const 表达式& 类, const 表达式& 参数);
/// Opens the first parameter under a name that is `可用`.
已开绑定 打开首隐式派类型(上下文& 境, const 表达式& 类, 函数引用<bool(名称)> 可用);
/// Opens the first parameter under a name that is not among `避免`.
已开绑定 打开首隐式派类型(上下文& 境, const 表达式& 类, std::span<const 名称> 避免);

// Calls of the runtime.

/// A call of the runtime routine `例程`, in the untyped form that erasure and the later passes use.
表达式 外部调用式(上下文& 境, std::string_view 例程, 表达式段 参数们 = {});

// Builtins.

inline 表达式 内建(内建常量 常量) { return 式节点({节点::内建节点, 常量}); }
inline bool 是内建(const 表达式& 式, 内建常量 常量) { return 式.是(节点::内建节点, 0) && 式->常量() == 常量; }
inline 表达式 内建元类型式() { return 内建(内建类型元类型); }
inline 表达式 内建元类型() { return 内建元类型式(); }
inline 表达式 整数类型() { return 内建(内建类型整数); }
inline 表达式 爻类型() { return 内建(内建类型爻); }
inline 表达式 字符串类型() { return 内建(内建类型字符串); }
inline 表达式 动态分类值类型() { return 内建(内建类型动态分类值); }
inline 表达式 有类型() { return 内建(内建类型有); }
/// A type variable, free until an implicit Π type binds it.
inline 表达式 自由变量类型(名称 名) { return 自由变量(名); }
表达式 内建物类型(上下文& 境, 内建常量 常量);

inline bool 是自由变量(const 表达式& 式) { return 式.是(节点::自由变量); }
inline bool 表达式是绑定(const 表达式& 式) { return 式.是(节点::绑定); }

// Names and references.

inline 表达式 文件定义引用式(名称 文件名, 名称 定义名, int64_t 序数) {
  return 式节点({节点::文件定义引用节点, 文件名, 定义名, 序数});
}

/// The dotted name 甲之乙之丙 as projections of a free variable.
表达式 结构名称转表达式(std::span<const 名称> 段们);
表达式 模式匹配新变量转自由变量(上下文& 境, const 表达式& 式);
/// Replaces each file reference for whose file `替换` gives a tree.
表达式 式文件引用替换(上下文& 境, 函数引用<表达式(名称)> 替换, const 表达式& 式);

/// Binds `值` to a fresh name drawn from `提示`, and goes on with what `造体` makes of that name.
表达式 简单内联虑变换(上下文& 境, std::string_view 提示, const 表达式& 值, 函数引用<表达式(名称)> 造体);
/// Binds `值` to a fresh name, and goes on with what `造体` makes of that name or else just returns it.
表达式 简单内联虑变换(上下文& 境, const 表达式& 值, 函数引用<表达式(名称)> 造体);
表达式 简单内联虑变换(上下文& 境, const 表达式& 值);

}  // namespace 琪
