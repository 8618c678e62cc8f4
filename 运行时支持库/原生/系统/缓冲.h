#pragma once

#include <cstddef>
#include <cstdlib>
#include <string_view>

namespace 琪::系统 {

/// Growable bytes followed by a NUL. Running out of memory ends the process with a message and status 1.
class 缓冲 {
 public:
  缓冲() = default;
  explicit 缓冲(std::string_view 初值) { 追加(初值); }
  缓冲(const 缓冲&) = delete;
  缓冲& operator=(const 缓冲&) = delete;
  ~缓冲() { std::free(字节_); }

  std::string_view 视图() const { return {文本(), 长度_}; }
  const char* 文本() const { return 字节_ != nullptr ? 字节_ : ""; }
  size_t 长度() const { return 长度_; }

  /// Returns room for `数量` bytes after the contents; `计入` then adds those that were written.
  char* 预留(size_t 数量);
  /// Like `预留`, but gives null, with the contents kept, when the memory cannot be had.
  char* 尝试预留(size_t 数量);
  void 计入(size_t 数量) {
    长度_ += 数量;
    字节_[长度_] = '\0';
  }

  缓冲& 追加(std::string_view 内容);
  /// Keeps the first `长度` bytes, of which there must be as many.
  void 截短(size_t 长度);

 private:
  char* 字节_ = nullptr;
  size_t 长度_ = 0;
  size_t 容量_ = 0;
};

}  // namespace 琪::系统
