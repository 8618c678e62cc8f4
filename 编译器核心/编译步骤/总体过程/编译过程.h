#pragma once

// The driver: the order in which a program's files are compiled, and the compile of one file.

#include <string>
#include <string_view>
#include <vector>

#include "基础/名称.h"
#include "基础/散列表.h"

namespace 琪 {

class 上下文;

/// Sets `文件编译顺序` to `入口` and every file that it reaches through imports, each once and after the
/// files it imports, the entry last under its real path. Among one file's imports the first is finished
/// first. Raises "模块导入成环：" and the files of the cycle joined by " → " when a file reaches itself.
void 所有依赖分析(上下文& 境, std::string_view 入口);

/// The compile order of `入口` without the files whose real paths `已完成` holds, to which it adds the
/// others: several entries visit their shared files once so, and each gets the files that are new to it in
/// the order of `所有依赖分析`. Leaves `文件编译顺序` alone.
std::vector<std::string> 新增依赖顺序(上下文& 境, std::string_view 入口, 散列集<名称>& 已完成);

/// Brings the caches of the file up to date, as far as `仅执行语法分析` and `仅执行类型检查` allow.
void 进行编译(上下文& 境, std::string_view 文件路径);

/// The path by which the caller named a file that the driver compiles under its real path.
std::string_view 源文件显示路径(上下文& 境, 名称 文件);

}  // namespace 琪
