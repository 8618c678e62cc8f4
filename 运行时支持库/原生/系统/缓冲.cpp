/*
 * Grows the buffer through one reservation step that keeps room for the closing NUL.
 */
#include "缓冲.h"

#include <cstdio>
#include <cstring>

namespace 琪::系统 {

char* 缓冲::尝试预留(size_t 数量) {
  const size_t 所需 = 长度_ + 数量 + 1;
  // The sum wrapped: asking for SIZE_MAX after 5 bytes gives 5.
  if (所需 <= 数量) return nullptr;
  if (所需 > 容量_) {
    // Doubling keeps repeated appends cheap: capacity 8 with 10 needed becomes 16.
    const size_t 新容量 = 所需 > 2 * 容量_ ? 所需 : 2 * 容量_;
    char* const 新字节 = static_cast<char*>(std::realloc(字节_, 新容量));
    if (新字节 == nullptr) return nullptr;
    字节_ = 新字节;
    容量_ = 新容量;
    字节_[长度_] = '\0';
  }
  return 字节_ + 长度_;
}

char* 缓冲::预留(size_t 数量) {
  char* const 空位 = 尝试预留(数量);
  if (空位 == nullptr) {
    std::fputs("无法分配内存\n", stderr);
    std::exit(1);
  }
  return 空位;
}

缓冲& 缓冲::追加(std::string_view 内容) {
  if (内容.empty()) return *this;
  std::memcpy(预留(内容.size()), 内容.data(), 内容.size());
  计入(内容.size());
  return *this;
}

void 缓冲::截短(size_t 长度) {
  长度_ = 长度;
  if (字节_ != nullptr) 字节_[长度] = '\0';
}

}  // namespace 琪::系统
