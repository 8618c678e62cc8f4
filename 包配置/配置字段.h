#pragma once

// Field access for the decoders of package descriptions. Messages start with a label that the caller
// chooses, such as a field name or "依赖典的所有者", followed directly by fixed text.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "包配置/配置数据.h"

namespace 琪 {

/// The first field called `名`, or none.
const 配置值* 配置典取字段(const 配置典& 典, std::string_view 名);

/// The field called `名`; raises "琪构配置缺少必需字段「名」" when there is none.
const 配置值& 必取配置字段(const 配置典& 典, std::string_view 名);

/// The text of a string.
const std::string& 配置值取字符串(std::string_view 标签, const 配置值& 值);

/// The text of a string or of a bare name.
const std::string& 配置值取名称(std::string_view 标签, const 配置值& 值);

/// The texts of a list of strings, or of a single string; bare names too when `接受符号`.
std::vector<std::string> 配置值取字符串列(std::string_view 标签, bool 接受符号, const 配置值& 值);

/// Raises for the first field, in file order, whose name is not among `可用名`.
void 确认无未知字段(std::string_view 标签, std::initializer_list<std::string_view> 可用名, const 配置典& 典);

/// One element of the dependency list: a package-name string, or a dictionary of 所有者 and 包.
包引用 解码包引用(const 配置值& 值);

/// The dependency list, in the order written.
std::vector<包引用> 解码依赖列表(const 配置值& 值);

}  // namespace 琪
