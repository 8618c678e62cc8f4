#pragma once

#include <fmt/core.h>

#include <exception>
#include <string>
#include <utility>

namespace 琪 {

/// A raised error: it may be caught, and gains context on its way up.
struct 事故 : std::exception {
  explicit 事故(std::string 消息) : 消息(std::move(消息)) {}
  const char* what() const noexcept override { return 消息.c_str(); }

  std::string 消息;
};

/// A failure of the system around us. It is no `事故`, so that no handler of those can swallow it.
struct 致命错误 {
  /// What is printed on standard error, without the final line break.
  std::string 消息;
};

[[noreturn]] void 抛出事故(fmt::string_view 格式, fmt::format_args 参数);
[[noreturn]] void 抛出致命错误(fmt::string_view 格式, fmt::format_args 参数);

/// Raises a `事故` with the formatted message.
template <class... 类>
[[noreturn]] void 发生事故(fmt::format_string<const 类&...> 格式, const 类&... 参数) {
  抛出事故(格式, fmt::make_format_args(参数...));
}

/// Ends the run with the formatted message and status 1.
template <class... 类>
[[noreturn]] void 发生致命错误(fmt::format_string<const 类&...> 格式, const 类&... 参数) {
  抛出致命错误(格式, fmt::make_format_args(参数...));
}

}  // namespace 琪
