#pragma once

// The package graph: the completed index, and the dependencies of one target resolved depth first.

#include <string>
#include <vector>

#include "构建基础/包索引.h"

namespace 琪 {

class 上下文;
struct 包;

/// Each record with the owner that its description file declares, which a package of an external owner
/// folder must match, inserted into a new index.
包索引 补全包索引(上下文& 境, const std::vector<包记录>& 记录们);

/// `补全包索引` of the packages discovered in the two folders (the external one "" for none).
包索引 发现具名包(上下文& 境, const std::string& 项目目录, const std::string& 外部目录);

/// Raises unless both description texts of the package are regular files of its own, reached under their
/// canonical paths.
void 确认包说明(const 包索引& 索引, const 包记录& 记录, const 包& 包值);

struct 已解析包图 {
  /// The completed index; each record that the target reaches carries its direct dependencies.
  包索引 索引;
  /// Every reached package once, each after its dependencies; the target last.
  std::vector<包标识> 顺序;
  /// The target's entries; none for a library.
  std::vector<std::string> 入口;
};

/// The graph of the package that `目标` names (its owner may be ""). An error inside a package's step
/// reaches the caller after the description-file path of every package on the way, each with "：\n".
已解析包图 解析包图(上下文& 境, const 包索引& 索引, const 包标识& 目标);

}  // namespace 琪
