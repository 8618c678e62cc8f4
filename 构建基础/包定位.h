#pragma once

// The package that owns a file, the module file of an import, the source files of a package, and the store
// of package contexts.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "构建基础/包索引.h"

namespace 琪 {

/// The most deeply nested package whose folder holds `文件`, a canonical absolute path; raises
/// "文件不属于已发现的包：" when there is none.
const 包记录& 所属包(const 包索引& 索引, std::string_view 文件);

/// The canonical path of the module `模块路径` of `包值`, which must be a regular file of that package and
/// no other, reached under its canonical path.
std::string 定位包内文件(const 包索引& 索引, const 包记录& 包值, std::span<const std::string> 模块路径);

/// The canonical path of the module that `当前包` imports as `名称段`: the short name of itself or of a
/// direct dependency, then the module path inside it ("总集" when there is none).
std::string 定位包导入(const 包索引& 索引, const 包记录& 当前包, std::span<const std::string> 名称段);

/// The source files of the package whose folder is `目录`, in byte order of each folder, nested packages
/// and links left out. Only regular files count, so a named pipe never stalls the run.
std::vector<std::string> 收集包源码(const std::string& 目录, bool 为包根 = true);

/// The canonical path of the numbered context file that holds exactly `文本`, stored under the exclusive
/// lock of the working directory's store when it is new. Failures are fatal.
std::string 存放上下文(std::string_view 文本);

}  // namespace 琪
