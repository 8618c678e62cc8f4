#pragma once

#include <string>

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

/// The text that the runtime's value printer would give for the tree as a 琪语 value, for debug traces.
std::string 通用值表示(const 表达式& 式);
std::string 通用值表示(const 节点名称& 名);

}  // namespace 琪
