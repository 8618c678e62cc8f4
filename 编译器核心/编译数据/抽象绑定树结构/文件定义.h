#pragma once

#include <optional>

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

/// `定义列` with a public definition in front.
文件定义列 文件定义列前加(名称 名, 表达式 式, 文件定义列 定义列);

std::vector<名称> 收集文件定义列标签(const 文件定义列& 定义列);

/// The ordinal of the first definition called `名`, by a linear search.
std::optional<size_t> 文件定义列投影(const 文件定义列& 定义列, 名称 名);

/// The first definition called `名`, which must exist.
const 文件定义& 树组找到定义(const 表达式树组& 组, 名称 名);

inline 表达式 构造检查后普通定义项(const 表达式& 类, const 表达式& 物) {
  return 式节点(节点::类型判断节点, {类, 物});
}

struct 类及物 {
  表达式 类;
  表达式 物;
};

/// The type and value of a checked definition as its users see it: an opaque one's value is a reference to
/// it.
类及物 检查后定义项类及物(名称 文件名, 名称 定义名, int64_t 序数, const 表达式& 项);

}  // namespace 琪
