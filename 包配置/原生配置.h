#pragma once

// The native C part of a package: its C sources, include directories and system libraries.

#include <string>
#include <string_view>
#include <vector>

#include "包配置/配置数据.h"

namespace 琪 {

/// Raises unless every "/"-separated part of the path is a valid name segment, so that the path is relative
/// and stays inside its folder. The empty path has no parts and passes.
void 确认原生路径(std::string_view 路径);

/// The field 原生, a dictionary of 源文件, 包含目录 and 系统依赖.
原生配置 解码原生配置(const 配置值& 值);

/// The libraries listed under 系统依赖 of 原生 in the root dictionary; none when absent.
std::vector<std::string> 解码系统依赖(const 配置根典& 典);

}  // namespace 琪
