#pragma once

// The configuration reader: a package description file is 琪语 source, of which it accepts one definition
// statement per field, and as values literals, names, static lists and dictionaries.

#include <string_view>

#include "包配置/配置数据.h"
#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

/// The fields of `文本` in file order, lexed and parsed as the source file `路径`. Lexer and parser errors
/// pass through; anything outside the accepted subset raises a message that names the field or shows the
/// tree.
配置根典 解析配置文本(上下文& 境, std::string_view 路径, std::string_view 文本);

/// `解析配置文本` of the whole file.
配置根典 解析配置文件(上下文& 境, const std::string& 路径);

/// The value that a field's tree denotes: a literal, a name, a static list or a dictionary.
配置值 解码配置表达式(const 表达式& 式);

/// Whether the dictionary has a field called `名`.
bool 配置典含字段(const 配置典& 典, std::string_view 名);

}  // namespace 琪
