#pragma once

// Import resolution. The parser knows nothing of packages: the package stage installs the resolver of its
// active context, and until one is installed a module name is a path below the working directory.

#include <memory>
#include <span>

#include "基础/名称.h"

namespace 琪 {

class 上下文;

/// Turns the module name of an import into the path of the module's source file.
class 导入解析器 {
 public:
  virtual ~导入解析器() = default;

  /// The source file of the module whose name segments, as written, are `模块名`, seen from `导入文件`;
  /// raises when there is none.
  virtual 名称 解析(上下文& 境, 名称 导入文件, std::span<const 名称> 模块名) = 0;
};

/// Makes `解析器` resolve every later import of the run; no resolver restores the default.
void 设置导入解析器(上下文& 境, std::shared_ptr<导入解析器> 解析器);

/// The path of the source file that `导入文件` imports under `模块名`. Without a resolver it is the segments
/// joined by "/" with "。琪" appended, relative to the working directory.
名称 解析导入文件名(上下文& 境, 名称 导入文件, std::span<const 名称> 模块名);

}  // namespace 琪
