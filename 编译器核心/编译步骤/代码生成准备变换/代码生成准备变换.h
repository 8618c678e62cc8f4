#pragma once

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

/// Each function of a file in continuation-passing normal form as a prepared function: a tree group of
/// labelled blocks over explicit frame slots, the dispatch on the call ordinal first and the top block
/// second. Names, flags and order are kept; `文件名` is not read.
表达式树组 代码生成准备变换顶层(上下文& 境, 名称 文件名, const 表达式树组& 定义列);

}  // namespace 琪
