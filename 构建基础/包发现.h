#pragma once

// Package discovery: a package is a folder that holds exactly one description file, a regular file whose
// name ends in "。包。琪". Searches never follow a symbolic link and skip what vanishes while they look, for
// they walk the output folders of other runs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "构建基础/包索引.h"

namespace 琪 {

/// Whether `路径` lies strictly inside `目录`, by their texts.
bool 路径位于目录(std::string_view 路径, std::string_view 目录);

/// Whether searches skip a folder of this name: ".", "..", ".git", ".qybuild", ".qybuild.nosync" and every
/// name ending in "_v0".
bool 忽略发现目录(std::string_view 名);

/// What is at a path itself, links not followed.
enum class 条目种类 : uint8_t { 已消失, 符号链接, 普通文件, 文件夹, 其他 };

/// `条目种类` of the path; a failure other than its absence is fatal.
条目种类 查条目种类(const std::string& 路径);

/// The entry names of a folder in byte order; none when it has vanished.
std::vector<std::string> 读现存文件夹(const std::string& 目录);

/// The names of the folder's package description files, in byte order.
std::vector<std::string> 目录包文件(const std::string& 目录);

/// The packages in and below `目录`, each owned by `所有者`, the folder `排除目录` and all below it left
/// out; a folder's own package comes before those of its sub-folders.
std::vector<包记录> 发现目录包(const std::string& 目录, const std::string& 所有者, std::string_view 排除目录);

/// The packages of the project folder, then those of the external folder ("" for none), whose first level
/// is a folder per owner. Not sorted, and one identity may occur twice.
std::vector<包记录> 发现包(const std::string& 项目目录, const std::string& 外部目录);

}  // namespace 琪
