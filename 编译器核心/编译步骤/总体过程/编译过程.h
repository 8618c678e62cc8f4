#pragma once

// The driver: the order in which a program's files are compiled, and the compile of one file.

#include <string_view>

#include "基础/名称.h"

namespace 琪 {

class 上下文;

/// Sets `文件编译顺序` to `入口` and every file that it reaches through imports, each once and after the
/// files it imports, the entry last under its real path. Among one file's imports the first is finished
/// first. Raises "模块导入成环：" and the files of the cycle joined by " → " when a file reaches itself.
void 所有依赖分析(上下文& 境, std::string_view 入口);

/// Brings the caches of the file up to date, as far as `仅执行语法分析` and `仅执行类型检查` allow.
void 进行编译(上下文& 境, std::string_view 文件路径);

/// The path by which the caller named a file that the driver compiles under its real path.
std::string_view 源文件显示路径(上下文& 境, 名称 文件);

}  // namespace 琪
