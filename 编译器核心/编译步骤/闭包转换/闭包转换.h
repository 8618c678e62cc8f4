#pragma once

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

/// The optimised definitions of `文件名` as a group of closed, named functions: first the module's
/// initialisation function, which stores every definition, then every function literal, lifted.
表达式树组 前闭包转换顶层(上下文& 境, 名称 文件名, const 文件定义列& 定义列);

}  // namespace 琪
