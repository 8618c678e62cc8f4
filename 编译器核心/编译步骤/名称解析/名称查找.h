#pragma once

// What a free name of the file denotes: one of its earlier definitions, a namespace, or a definition of an
// opened or aliased file, read from that file's checked definitions.

#include <vector>

#include "基础/散列表.h"
#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

/// The top-level names that the walk of a file has met so far.
struct 名称解析作用域 {
  名称 文件名;
  /// The tree that a use of each earlier definition becomes; the first definition of a name holds it.
  散列表<名称, 表达式> 当前绑定们;
  /// The file of each alias; the newest alias holds it.
  散列表<名称, 名称> 命名空间们;
  /// The opened files, the newest last.
  std::vector<名称> 打开文件们;
};

inline bool 是裸命名空间(const 表达式& 式) { return 式.是(节点::文件引用节点, 0); }
inline 表达式 命名空间式(名称 文件名) { return 式节点({节点::文件引用节点, 文件名}); }

/// The tree of this file's definition `名`, or no tree.
表达式 名称解析查找当前绑定(const 名称解析作用域& 域, 名称 名);
/// The file of the alias `名`, or no name.
名称 名称解析查找命名空间(const 名称解析作用域& 域, 名称 名);
/// The tree that `名` denotes in the file, or no tree.
表达式 名称解析文件投影(上下文& 境, 名称 文件名, 名称 名);
/// What a use of the free name `式` becomes; `式` itself when nothing defines it.
表达式 名称解析自由变量(上下文& 境, const 名称解析作用域& 域, const 表达式& 式);

}  // namespace 琪
