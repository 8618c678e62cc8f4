#pragma once

// The per-run state behind the language-service operations, a part of the context.

#include <memory>
#include <vector>

#include "基础/散列表.h"
#include "编译器核心/编译数据/语言服务信息/源码搜索.h"
#include "编译器核心/编译数据/语言服务信息/语言服务信息.h"

namespace 琪 {

struct 源码范围散列 {
  size_t operator()(const 源码范围& 范围) const noexcept;
};

struct 定义键散列 {
  size_t operator()(const std::pair<名称, 名称>& 键) const noexcept;
};

struct 语言服务记录 {
  名称 当前文件;
  std::shared_ptr<源码索引> 当前源码 = std::make_shared<源码索引>("");
  /// The entries, oldest first.
  std::vector<语言服务信息> 信息们;
  /// Whether the entries stand in the order of their starts, so that pruning only looks at the last ones.
  bool 信息有序 = true;
  /// Byte positions in the current text.
  size_t 名称搜索位置 = 0;
  size_t 定义搜索位置 = 0;
  散列表<std::pair<名称, 名称>, 源码范围, 定义键散列> 定义范围缓存;
  散列集<源码范围, 源码范围散列> 当前悬停范围;
  /// The texts searched for declarations, by path. Preparing a file reads it afresh; another is read once.
  散列表<名称, std::shared_ptr<源码索引>> 源码们;
};

}  // namespace 琪
