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

/// The erased forms optimised against the optimised forms of the files imported.
void 执行跨模块优化(上下文& 境, 名称 文件);
/// The optimised forms as closed, named functions.
void 执行闭包转换(上下文& 境, 名称 文件);
/// The closed functions in evaluation normal form.
void 执行求值正则变换(上下文& 境, 名称 文件);
/// The normal forms prepared and compiled to the file's object code, then the stage's empty marker.
void 执行代码生成(上下文& 境, 名称 文件);

}  // namespace 琪
