#pragma once

#include <utility>

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

struct 文件结构检查结果 {
  /// What the file's checked-definitions cache holds.
  文件定义列 检查后定义;
  /// What type-annotation erasure takes.
  文件定义列 擦除输入;
};

/// Type-checks the name-resolved definitions of `文件名` in order. Every error carries the file name last.
文件结构检查结果 进行文件结构检查顶层(上下文& 境, 名称 文件名, const 文件定义列& 定义列);

}  // namespace 琪
