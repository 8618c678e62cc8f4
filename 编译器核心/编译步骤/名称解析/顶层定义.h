#pragma once

#include "编译器核心/编译步骤/名称解析/表达式名称解析.h"

namespace 琪 {

/// The resolved value of the definition `定义名`. A recursive value bound under the definition's own name
/// links its uses to `名称范围`, the range of the declaration; any other value may resolve to a namespace.
表达式 进行顶层定义名称解析(上下文& 境, const 名称解析作用域& 域, bool 搜索源码, 名称 定义名,
                            const std::optional<源码范围>& 名称范围, const 表达式& 后类型, const 表达式& 值);

/// The checked definitions of the file `文件名` as items of the file that re-exports it, all public. Its
/// anonymous entries are left out, but the references keep their positions in the whole list.
文件定义列 名称解析导出定义(名称 文件名, const 文件定义列& 定义列);

}  // namespace 琪
