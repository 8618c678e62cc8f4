#pragma once

// Where one source file stands in a run.

#include <cstdint>
#include <vector>

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

/// The compile state of one source file. The five fields are set in the first two states only.
struct 编译单元 {
  enum class 状态 : uint8_t { 已从缓存加载, 已编译, 正在编译, 尚未编译 };

  static 编译单元 已从缓存加载(名称 文件名, 文件定义列 定义列, std::vector<名称> 依赖, int64_t 修改时间,
                               名称 缓存路径) {
    return {状态::已从缓存加载, 文件名, std::move(定义列), std::move(依赖), 修改时间, 缓存路径};
  }
  static 编译单元 已编译(名称 文件名, 文件定义列 定义列, std::vector<名称> 依赖, int64_t 修改时间,
                         名称 缓存路径) {
    return {状态::已编译, 文件名, std::move(定义列), std::move(依赖), 修改时间, 缓存路径};
  }
  static 编译单元 正在编译() { return {状态::正在编译}; }
  static 编译单元 尚未编译() { return {状态::尚未编译}; }

  状态 态 = 状态::尚未编译;
  名称 文件名;
  /// The file's checked definitions.
  文件定义列 定义列;
  /// The files it imports.
  std::vector<名称> 依赖;
  /// Of the source, in nanoseconds.
  int64_t 修改时间 = 0;
  /// The cache that holds the definitions, or no name.
  名称 缓存路径;
};

}  // namespace 琪
