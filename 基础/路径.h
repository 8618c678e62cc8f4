#pragma once

#include <string>
#include <string_view>

// Paths as texts: nothing here asks the file system. The separator is the character "/", so a "/" that a
// stray continuation byte follows is no separator.

namespace 琪 {

inline constexpr std::string_view 路径分隔符 = "/";

/// The text before the last "/", or the empty text if there is none.
std::string_view 获取文件夹名(std::string_view 路径);

/// The text after the last "/", or the whole path if its folder part is empty (as in "/a").
std::string_view 获取文件名(std::string_view 路径);

/// Joins with one "/" at the seam after dropping every leading "./" of `后`; `后` of "." gives `前`, and an
/// absolute `后` is appended too. Neither "." elsewhere nor ".." is interpreted.
std::string 路径合并(std::string_view 前, std::string_view 后);

/// Whether the path begins with "/", with a drive such as "C:/", or with "file://".
bool 路径名是绝对路径(std::string_view 路径);

}  // namespace 琪
