#pragma once

// Package description files: the fields 名称, 所有者, 版本, 简介, 说明, 类型, 依赖 and 原生, their forms, the
// order in which they are checked and the first violation's message.

#include <string>
#include <string_view>

#include "包配置/配置数据.h"

namespace 琪 {

class 上下文;

/// The package that the file at `路径` describes.
包 解析包文件(上下文& 境, const std::string& 路径);

/// The package that `文本` describes; `路径` names the file for its short name and for messages only.
包 解析包文本(上下文& 境, std::string_view 路径, std::string_view 文本);

/// `解析包文本` with its raised error caught as the result's message.
包解析结果 尝试解析包文本(上下文& 境, std::string_view 路径, std::string_view 文本);

/// The package record of a decoded description file.
包 配置典解码为包(std::string_view 路径, const 配置根典& 典);

/// Raises unless the version is three decimal numbers joined by ".", without leading zeros.
void 确认包版本(std::string_view 版本);

}  // namespace 琪
