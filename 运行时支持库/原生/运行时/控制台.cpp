#include <poll.h>
#include <unistd.h>

#ifndef __wasi__
#include <termios.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "原语.h"
#include "运行时.h"

using namespace 琪::运行时;

namespace {

#ifndef __wasi__
struct 终端状态 {
  termios 原终端设置{};
  bool 已进入原始输入模式 = false;
  bool 已登记恢复 = false;
} 终端;

void 恢复终端输入模式() {
  if (!终端.已进入原始输入模式) return;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &终端.原终端设置);
  终端.已进入原始输入模式 = false;
}
#endif

/// Why the first write to standard output that failed did so; 0 while none has.
int 标准输出错误号 = 0;

/// Remembers why a write or flush to standard output failed, when its `结果` says it did. A reader that
/// went away is left out, so that it ends the program as it always has: natively by its signal, and not
/// at all where that signal is ignored, as Node ignores it.
void 查看输出(int 结果) {
  if (结果 >= 0 || 标准输出错误号 != 0 || errno == EPIPE) return;
  标准输出错误号 = errno != 0 ? errno : EIO;
}

琪语值 读得(bool 有, std::string_view 内容) {
  确保空间(32 + 字符串块大小(内容.size()));
  return 对子(爻值(有), 新字符串(内容));
}

}  // namespace

namespace 琪::运行时 {

int 标准输出结束状态() {
  查看输出(std::fflush(stdout));
  if (标准输出错误号 == 0) return 0;
  std::fprintf(stderr, "写入标准输出失败：%s\n", std::strerror(标准输出错误号));
  return 1;
}

}  // namespace 琪::运行时

琪语值 琪语_打印字符串(琪语值 文) {
  查看输出(std::fputs(琪语值转字符串(文), stdout));
  查看输出(std::fflush(stdout));
  return 空值;
}

琪语值 琪语_打印行(琪语值 文) {
  查看输出(std::printf("%s\n", 琪语值转字符串(文)));
  查看输出(std::fflush(stdout));
  return 空值;
}

琪语值 琪语_标准错误打印行(琪语值 文) {
  std::fprintf(stderr, "%s\n", 琪语值转字符串(文));
  std::fflush(stderr);
  return 空值;
}

琪语值 琪语_尝试读取标准输入行() {
  char* 行 = nullptr;
  size_t 容量 = 0;
  const ssize_t 读数 = getline(&行, &容量, stdin);
  if (读数 < 0) {
    std::free(行);
    return 读得(false, {});
  }
  size_t 长 = static_cast<size_t>(读数);
  if (长 > 0 && 行[长 - 1] == '\n') --长;
  if (长 > 0 && 行[长 - 1] == '\r') --长;
  const 琪语值 结果 = 读得(true, {行, 长});
  std::free(行);
  return 结果;
}

琪语值 琪语_标准输入是终端() { return 爻值(isatty(STDIN_FILENO) == 1); }

琪语值 琪语_标准输出是终端() { return 爻值(isatty(STDOUT_FILENO) == 1); }

#ifdef __wasi__
// WebAssembly programs have no terminal to configure.
琪语值 琪语_进入终端原始输入模式() { return 爻值(false); }

琪语值 琪语_退出终端原始输入模式() { return 空值; }
#else
琪语值 琪语_进入终端原始输入模式() {
  if (终端.已进入原始输入模式) return 爻值(true);
  if (isatty(STDIN_FILENO) != 1 || tcgetattr(STDIN_FILENO, &终端.原终端设置) != 0) return 爻值(false);
  termios 原始 = 终端.原终端设置;
  原始.c_iflag &= ~static_cast<tcflag_t>(BRKINT | INPCK | ISTRIP | ICRNL | IXON);
  原始.c_cflag |= CS8;
  原始.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  原始.c_cc[VMIN] = 1;
  原始.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &原始) != 0) return 爻值(false);
  终端.已进入原始输入模式 = true;
  if (!终端.已登记恢复) {
    std::atexit(恢复终端输入模式);
    终端.已登记恢复 = true;
  }
  return 爻值(true);
}

琪语值 琪语_退出终端原始输入模式() {
  恢复终端输入模式();
  return 空值;
}
#endif

琪语值 琪语_读取终端按键() {
  unsigned char 键[16];
  auto 读入 = [&](size_t 位置, size_t 数量) {
    ssize_t 得;
    do 得 = read(STDIN_FILENO, 键 + 位置, 数量);
    while (得 < 0 && errno == EINTR);
    return 得;
  };
  if (读入(0, 1) <= 0) return 读得(false, {});
  size_t 持有 = 1;
  const unsigned char 首 = 键[0];
  const size_t 后续 = (首 & 0xE0) == 0xC0 ? 1 : (首 & 0xF0) == 0xE0 ? 2 : (首 & 0xF8) == 0xF0 ? 3 : 0;
  while (持有 < 1 + 后续) {
    const ssize_t 得 = 读入(持有, 1 + 后续 - 持有);
    if (得 <= 0) break;
    持有 += 得;
  }
  if (首 == 27) {
    while (持有 < sizeof 键) {
      pollfd 关注{STDIN_FILENO, POLLIN, 0};
      if (poll(&关注, 1, 5) <= 0) break;
      const ssize_t 得 = 读入(持有, sizeof 键 - 持有);
      if (得 <= 0) break;
      持有 += 得;
    }
  }
  return 读得(true, {reinterpret_cast<char*>(键), 持有});
}
