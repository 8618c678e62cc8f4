#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "缓冲.h"

namespace 琪::系统 {

/// Makes a system call again for as long as a signal interrupts it.
template <typename 调用>
auto 重试(调用 一次) {
  auto 结果 = 一次();
  while (结果 < 0 && errno == EINTR) 结果 = 一次();
  return 结果;
}

/// Owns a file descriptor; false when it holds none. An operation that fails leaves its reason in errno.
class 描述符 {
 public:
  explicit 描述符(int 编号 = -1) : 编号_(编号) {}
  描述符(描述符&& 他) noexcept : 编号_(他.交出()) {}
  描述符& operator=(描述符&& 他) noexcept;
  /// Closes the descriptor without disturbing errno.
  ~描述符();

  /// Opens a file that child processes do not inherit.
  static 描述符 打开(const char* 路径, int 标志, mode_t 权限 = 0666);

  explicit operator bool() const { return 编号_ >= 0; }
  int 编号() const { return 编号_; }
  /// Gives up ownership.
  int 交出();
  bool 关闭();

  /// Appends everything up to the end of the file to `内容`, however large the file says it is. A file too
  /// large for memory fails with ENOMEM before anything is read; one of more than `上限` bytes fails with
  /// EFBIG, before anything is read when its size says so.
  bool 读尽(缓冲& 内容, size_t 上限 = SIZE_MAX) const;
  bool 写尽(std::string_view 内容) const;
  bool 禁止继承() const;
  bool 设为非阻塞() const;
#ifndef __wasi__
  /// Waits for an exclusive lock on the open file, which lasts until every descriptor of it is closed.
  bool 独占锁定() const;
  /// Waits for a shared lock, which others may hold too but not beside an exclusive one.
  bool 共享锁定() const;
  /// Takes the lock of `共享锁定` or `独占锁定` only when that needs no wait; false, with EWOULDBLOCK in
  /// errno when another holds a lock in the way.
  bool 尝试锁定(bool 共享) const;
#endif

 private:
  int 编号_;
};

/// Reads until `数量` bytes are in, the input ends or a read fails, and returns how many are in.
size_t 读满(int 编号, char* 去处, size_t 数量);

}  // namespace 琪::系统
