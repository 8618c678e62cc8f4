#pragma once

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

/// The erased forms of the definitions of `文件名` as the type checker hands them on: matches compiled into
/// tests, constructors into ordinal tuples, builtins written out, no types and no implicit arguments. The
/// file's checked definitions must be in the compile cache already.
文件定义列 进行类型标注擦除顶层(上下文& 境, 名称 文件名, const 文件定义列& 定义列);

}  // namespace 琪
