#pragma once

#include "编译器核心/编译数据/抽象绑定树结构/文件定义.h"

namespace 琪 {
class 上下文;
}

namespace 琪::测试 {

/// The input of type erasure for the source file `文件`, after the front end and the structure check; its
/// checked definitions are recorded for the cache under ".缓存/" of the working directory.
文件定义列 检查到擦除前(上下文& 境, 名称 文件);

/// The definitions of the source file `文件` after the front end and type erasure, with its stage trees kept
/// under ".缓存/" of the working directory.
文件定义列 擦除(上下文& 境, 名称 文件);

}  // namespace 琪::测试
