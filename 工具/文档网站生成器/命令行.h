#pragma once

// The two commands of the documentation site generator.

#include <span>
#include <string>
#include <string_view>

namespace 琪 {

inline constexpr std::string_view 默认输出目录 = "dist/文档网站";

struct 文档命令 {
  enum class 种类 { 构建, 构建包 };

  种类 种;
  /// The entry file, or the package description file.
  std::string 输入;
  std::string 输出目录;
  /// "" for none.
  std::string 外部包目录;
};

/// The command that the arguments after the program name give; any other arguments, an empty output folder
/// among them, raise the usage text.
文档命令 解析命令行(std::span<const std::string> 参数们);

}  // namespace 琪
