#pragma once

// Time-stamped debug and progress lines on standard error. The message is a format with its arguments, or a
// function that gives the text where the arguments themselves cost something; neither runs for a silent line.

#include <concepts>
#include <string>

#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"

namespace 琪 {

bool 列有标识符(const 全局配置::文本列& 标识符们, std::string_view 标识符);

/// Whether the lines of `标识符` are printed.
inline bool 调试已启用(const 上下文& 境, std::string_view 标识符) {
  return !境.配置.编译调试打印标识符.empty() && 列有标识符(境.配置.编译调试打印标识符, 标识符);
}

/// The local time as a line's prefix, in the format "[%Y-%m-%d %H:%M:%S] ".
std::string 时间前缀();
/// Writes `文` and a line break to standard error, and flushes it.
void 标准错误打印行(std::string_view 文);
void 打印带时间行(std::string_view 文);

// The time is taken before the message is built, and nothing is printed if building it raises.
template <class... 类>
void 打印调试行(const 上下文&, fmt::string_view 格式, const 类&... 参数) {
  std::string 文 = 时间前缀();
  文 += fmt::vformat(格式, fmt::make_format_args(参数...));
  标准错误打印行(文);
}

void 打印调试行(const 上下文&, const std::invocable auto& 消息) {
  std::string 文 = 时间前缀();
  文 += 消息();
  标准错误打印行(文);
}

void 非常粗略调试打印行(const 上下文& 境, const auto&... 消息) {
  if (境.配置.打印非常粗略调试信息) 打印调试行(境, 消息...);
}

void 粗略调试打印行(const 上下文& 境, const auto&... 消息) {
  if (境.配置.打印粗略调试信息) [[unlikely]]
    打印调试行(境, 消息...);
}

void 详细调试打印行(const 上下文& 境, const auto&... 消息) {
  if (境.配置.打印详细调试信息) [[unlikely]]
    打印调试行(境, 消息...);
}

void 非常详细调试打印行(const 上下文& 境, const auto&... 消息) {
  if (境.配置.打印非常详细调试信息) [[unlikely]]
    打印调试行(境, 消息...);
}

void 编译调试打印行(const 上下文& 境, std::string_view 标识符, const auto&... 消息) {
  if (调试已启用(境, 标识符)) [[unlikely]]
    打印调试行(境, 消息...);
}

/// Runs `检查` and gives its result when its identifier is listed in `编译调试条件检查标识符`.
template <std::invocable 函>
std::invoke_result_t<const 函&> 编译调试条件检查(const 上下文& 境, std::string_view 标识符, const 函& 检查) {
  if (列有标识符(境.配置.编译调试条件检查标识符, 标识符)) return 检查();
  return std::invoke_result_t<const 函&>();
}

}  // namespace 琪
