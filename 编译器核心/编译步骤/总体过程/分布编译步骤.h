#pragma once

// The steps through which one source file is compiled. Each produces its stages again when they are not
// fresh, or when `不加载缓存` is on, and otherwise only says that their caches exist; the steps hand nothing
// to one another but cache files.

#include <vector>

#include "基础/名称.h"

namespace 琪 {

class 上下文;

/// The files that `文件` may import, each once, as import prediction finds them.
std::vector<名称> 执行依赖分析(上下文& 境, 名称 文件);

/// The parsed definitions and the semantic-token file.
void 执行语法分析(上下文& 境, 名称 文件);

/// Name resolution, type checking and erasure from the parsed definitions: the language-service file, the
/// checked definitions, then the erased forms. The files that `文件` imports must have been through this
/// step.
void 执行类型检查并擦除(上下文& 境, 名称 文件);

}  // namespace 琪
