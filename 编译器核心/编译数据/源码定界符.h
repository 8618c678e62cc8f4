#pragma once

// The delimiters of comments, strings and quoted names in source, for the passes that read source text.

#include <string_view>

namespace 琪 {

inline constexpr std::string_view 注释开 = "「：";
inline constexpr std::string_view 注释闭 = "：」";
inline constexpr std::string_view 串开 = "『";
inline constexpr std::string_view 串闭 = "』";
inline constexpr std::string_view 引开 = "「";
inline constexpr std::string_view 引闭 = "」";

}  // namespace 琪
