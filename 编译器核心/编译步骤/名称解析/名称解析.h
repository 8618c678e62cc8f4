#pragma once

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

/// The parsed definitions of the file `文件名` with its header items consumed, its re-exports expanded and
/// its names resolved. Each definition's reference carries its position among the checked definitions.
/// The file's language-service record must be prepared, and the files it uses checked.
文件定义列 进行文件名称解析顶层(上下文& 境, 名称 文件名, const 文件定义列& 定义列);

}  // namespace 琪
