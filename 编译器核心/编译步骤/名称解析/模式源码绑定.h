#pragma once

#include <optional>
#include <vector>

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

/// A name bound in the source, and where it is bound if the source search found it.
struct 名称解析源码绑定 {
  名称 名;
  std::optional<源码范围> 范围;
};

/// The variables of a resolved pattern, in source order: its free names that were found in the source.
std::vector<名称解析源码绑定> 收集模式源码绑定(const 表达式& 模式);

}  // namespace 琪
