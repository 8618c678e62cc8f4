/*
 * Wraps POSIX descriptors in an owner that closes them, with whole-file reads and writes, flags
 * and locks on top. Ownership moves by handing over the number and leaving -1 behind, and
 * interrupted calls are repeated, except for close.
 */
#include "描述符.h"

#include <fcntl.h>
#ifndef __wasi__
#include <sys/file.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

namespace 琪::系统 {

描述符& 描述符::operator=(描述符&& 他) noexcept {
  const 描述符 旧(编号_);
  编号_ = 他.交出();
  return *this;
}

描述符::~描述符() {
  if (编号_ < 0) return;
  const int 原错误号 = errno;
  close(编号_);
  errno = 原错误号;
}

描述符 描述符::打开(const char* 路径, int 标志, mode_t 权限) {
  return 描述符(重试([&] { return open(路径, 标志 | O_CLOEXEC, 权限); }));
}

int 描述符::交出() {
  const int 编号 = 编号_;
  编号_ = -1;
  return 编号;
}

// Ownership goes before the call, so the destructor cannot close the number again even when this
// fails.
bool 描述符::关闭() { return close(交出()) == 0; }

bool 描述符::读尽(缓冲& 内容, size_t 上限) const {
  constexpr size_t 未知大小的步长 = 16384;
  struct stat 状态;
  // A size of zero is not believed, since files such as those in /proc report it and still have
  // content.
  const bool 已知大小 = fstat(编号_, &状态) == 0 && S_ISREG(状态.st_mode) && 状态.st_size > 0;
  if (已知大小 && static_cast<uint64_t>(状态.st_size) > 上限) {
    errno = EFBIG;
    return false;
  }
  // The extra byte lets the read that finds the end do so without growing the buffer.
  size_t 空位 = 已知大小 ? static_cast<size_t>(状态.st_size) + 1 : 未知大小的步长;
  if (已知大小 && 内容.尝试预留(空位) == nullptr) {
    errno = ENOMEM;
    return false;
  }
  const size_t 起 = 内容.长度();
  while (true) {
    char* 去处 = 内容.预留(空位);
    const ssize_t 读得 = 重试([&] { return read(编号_, 去处, 空位); });
    // Zero means the end. A failure, such as EAGAIN on a non-blocking pipe, keeps what was already
    // appended, so a later call can continue.
    if (读得 <= 0) return 读得 == 0;
    内容.计入(读得);
    if (内容.长度() - 起 > 上限) {
      errno = EFBIG;
      return false;
    }
    // A 100-byte file starts with room for 101; after 100 are read, the one left serves the read
    // that returns zero.
    空位 -= 读得;
    if (空位 == 0) 空位 = 未知大小的步长;
  }
}

bool 描述符::写尽(std::string_view 内容) const {
  while (!内容.empty()) {
    const ssize_t 写出 = 重试([&] { return write(编号_, 内容.data(), 内容.size()); });
    // Counting zero as failure keeps the loop from spinning without progress.
    if (写出 <= 0) return false;
    内容.remove_prefix(写出);
  }
  return true;
}

bool 描述符::禁止继承() const {
  const int 标志 = fcntl(编号_, F_GETFD);
  return 标志 >= 0 && fcntl(编号_, F_SETFD, 标志 | FD_CLOEXEC) == 0;
}

bool 描述符::设为非阻塞() const {
  const int 标志 = fcntl(编号_, F_GETFL);
  return 标志 >= 0 && fcntl(编号_, F_SETFL, 标志 | O_NONBLOCK) == 0;
}

#ifndef __wasi__
bool 描述符::独占锁定() const {
  return 重试([&] { return flock(编号_, LOCK_EX); }) == 0;
}

bool 描述符::共享锁定() const {
  return 重试([&] { return flock(编号_, LOCK_SH); }) == 0;
}

bool 描述符::尝试锁定(bool 共享) const {
  return 重试([&] { return flock(编号_, (共享 ? LOCK_SH : LOCK_EX) | LOCK_NB); }) == 0;
}
#endif

size_t 读满(int 编号, char* 去处, size_t 数量) {
  size_t 已读 = 0;
  while (已读 < 数量) {
    const ssize_t 读得 = 重试([&] { return read(编号, 去处 + 已读, 数量 - 已读); });
    if (读得 <= 0) break;
    已读 += 读得;
  }
  return 已读;
}

}  // namespace 琪::系统
