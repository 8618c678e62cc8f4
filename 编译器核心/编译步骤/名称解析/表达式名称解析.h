#pragma once

#include "编译器核心/编译步骤/名称解析/名称查找.h"
#include "编译器核心/编译步骤/名称解析/模式源码绑定.h"

namespace 琪 {

struct 名称解析选项 {
  /// Whether the expression may be a bare namespace; its parts never may.
  bool 允许命名空间 = false;
  /// Whether its names are looked for in the source, to be annotated and linked.
  bool 搜索源码 = true;
  /// The binder just outside the expression, whose index 1 it may use.
  std::optional<名称解析源码绑定> 外绑定;
};

/// `式` with its free names and its projections out of namespaces resolved, and with the names and binders
/// that the source search finds annotated with their ranges. Searches are made in source order.
表达式 进行名称解析表达式(上下文& 境, const 名称解析作用域& 域, const 名称解析选项& 选项, const 表达式& 式);

}  // namespace 琪
