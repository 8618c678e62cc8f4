#pragma once

/// The one layer over the operating system, shared by the toolchain and by the runtime of compiled programs.
/// It links against libc alone and reports every failure as a value. Paths are NUL-terminated.
namespace 琪::系统 {

/// A failed operation, in the words that the user is shown; false when nothing failed.
struct [[nodiscard]] 故障 {
  /// The last line of the report.
  const char* 结语 = nullptr;
  /// When present, the report starts with a line of this text followed by the path.
  const char* 起因 = nullptr;

  explicit operator bool() const { return 结语 != nullptr; }
};

}  // namespace 琪::系统
