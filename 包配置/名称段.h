#pragma once

// The rule for every name that becomes part of a path or of a package identity: package names, owners, the
// parts of relative paths, module path segments, entry names and executable file names.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace 琪 {

/// Whether some element equals `值` byte for byte.
bool 包内含名(std::span<const std::string> 列值, std::string_view 值);

/// The parts of `串` between occurrences of the ASCII `分隔符`: k separators give k + 1 parts, empty ones
/// included, and the empty text gives none.
std::vector<std::string> 按字符分段(char 分隔符, std::string_view 串);

/// Raises unless the name is non-empty, not "." or "..", and holds no "/", backslash, line break or tab.
void 确认名称段(std::string_view 名称);

inline void 确认短包名(std::string_view 名) { 确认名称段(名); }

/// `确认名称段`, and only ASCII letters, digits and _ + - . besides.
void 确认系统库名(std::string_view 名);

/// The package name of a description file: its file name without "。包。琪", which must be a valid name.
std::string 包文件短名(std::string_view 路径);

}  // namespace 琪
