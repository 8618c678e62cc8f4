/*
 * Stores a text under the first number whose file already holds it, or in a new file at the first
 * number that is free. The folders are made first, then the search and the creation run under one
 * lock, and the path found is made canonical last.
 */
#include "包上下文存放.h"

#ifndef __wasi__

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "描述符.h"
#include "文件.h"

namespace 琪::系统 {
namespace {

using 编号路径 = char[64];

故障 确保私有文件夹(const char* 路径) {
  if (mkdir(路径, 0700) != 0 && errno != EEXIST) return {"无法创建包上下文目录"};
  // The link itself is examined, so a symbolic link is refused even when it leads to a folder.
  const auto 状态 = 取链接状态(路径);
  if (!状态 || 状态->种类 != 文件种类::文件夹) return {"包上下文目录不是普通目录"};
  return {};
}

bool 内容相同(const 描述符& 文件, std::string_view 文本) {
  struct stat 状态;
  if (fstat(文件.编号(), &状态) != 0 || !S_ISREG(状态.st_mode)) return false;
  缓冲 内容;
  return static_cast<size_t>(状态.st_size) == 文本.size() && 文件.读尽(内容) && 内容.视图() == 文本;
}

故障 创建(const char* 路径, std::string_view 文本) {
  描述符 文件 = 描述符::打开(路径, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
  if (!文件) return {"无法创建包上下文"};
  const bool 已写 = 文件.写尽(文本);
  if (文件.关闭() && 已写) return {};
  // A partial file left here would keep its number taken for later searches.
  unlink(路径);
  return {已写 ? "无法保存包上下文" : "无法写入包上下文"};
}

constexpr const char* 锁路径 = ".qybuild/琪构上下文/锁";

/// Takes the lock, and says on standard error what it waits for when another process holds it.
bool 锁定(const 描述符& 锁) {
  if (锁.尝试锁定(false)) return true;
  if (errno != EWOULDBLOCK) return false;
  std::fprintf(stderr, "正在等候另一个构建存放包上下文：%s\n", 锁路径);
  std::fflush(stderr);
  return 锁.独占锁定();
}

故障 持锁存放(std::string_view 文本, 编号路径& 路径) {
  // The lock lasts as long as this object, so it also covers the writing of a new file.
  const 描述符 锁 = 描述符::打开(锁路径, O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
  if (!锁) return {"无法打开包上下文锁"};
  if (!锁定(锁)) return {"无法取得包上下文锁"};
  for (unsigned long long 编号 = 1;; ++编号) {
    std::snprintf(路径, sizeof 路径, ".qybuild/琪构上下文/%llu.上下文", 编号);
    // Without O_NONBLOCK a named pipe of that name would stall everyone who waits for the lock.
    const 描述符 文件 = 描述符::打开(路径, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    // With files 1 and 2 holding other texts, opening 3 fails with ENOENT and 3 is created.
    if (!文件) return errno == ENOENT ? 创建(路径, 文本) : 故障{"无法读取包上下文"};
    if (内容相同(文件, 文本)) return {};
  }
}

}  // namespace

故障 存放包上下文(std::string_view 文本, 缓冲& 路径) {
  if (const 故障 错 = 确保私有文件夹(".qybuild")) return 错;
  if (const 故障 错 = 确保私有文件夹(".qybuild/琪构上下文")) return 错;
  编号路径 相对路径;
  if (const 故障 错 = 持锁存放(文本, 相对路径)) return 错;
  if (真实路径(相对路径, 路径)) return {"无法定位包上下文"};
  return {};
}

}  // namespace 琪::系统

#endif
