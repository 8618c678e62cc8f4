#pragma once

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

/// The erased definitions of `文件名` optimised one by one, each knowing the optimised forms of those before
/// it, all made public; the list itself when optimisation is off or the file is never optimised.
文件定义列 所有跨文件优化步骤(上下文& 境, 名称 文件名, const 文件定义列& 定义列);

}  // namespace 琪
