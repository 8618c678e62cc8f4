#include "进程.h"

#ifndef __wasi__

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <utility>

#include "描述符.h"

// Not every C library declares it.
extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace 琪::系统 {
namespace {

/// A child that is being set up, and then runs. Every step answers with an error number, or 0.
class 子进程 {
 public:
  子进程() { posix_spawn_file_actions_init(&动作_); }
  子进程(const 子进程&) = delete;
  子进程& operator=(const 子进程&) = delete;
  ~子进程() { posix_spawn_file_actions_destroy(&动作_); }

  void 接到空设备(int 流) {
    记下(posix_spawn_file_actions_addopen(&动作_, 流, "/dev/null", 流 == STDIN_FILENO ? O_RDONLY : O_WRONLY,
                                          0));
  }

  /// Leads `流` into a new pipe and returns the end to read from.
  描述符 接到管道(int 流) {
    int 两端[2] = {-1, -1};
    if (pipe(两端) != 0) 记下(errno);
    描述符 读端(两端[0]);
    描述符& 写端 = 写端_[流 - STDOUT_FILENO] = 描述符(两端[1]);
    if (!读端.禁止继承() || !写端.禁止继承() || !读端.设为非阻塞()) 记下(errno);
    记下(posix_spawn_file_actions_adddup2(&动作_, 写端.编号(), 流));
    return 读端;
  }

  int 派生(const char* const* 命令, const char* 文件 = nullptr) {
    if (文件 == nullptr) 文件 = 命令[0];
    if (错误号_ == 0) 记下(posix_spawnp(&编号_, 文件, &动作_, nullptr, const_cast<char**>(命令), environ));
    for (描述符& 写端 : 写端_) 写端 = 描述符();
    if (错误号_ != 0) std::fprintf(stderr, "派生子进程失败： %s: %s\n", 命令[0], std::strerror(错误号_));
    return 错误号_;
  }

  int 等待() {
    int 状态 = 0;
    if (重试([&] { return waitpid(编号_, &状态, 0); }) < 0) return errno;
    退出码_ = WIFEXITED(状态) ? WEXITSTATUS(状态) : WIFSIGNALED(状态) ? 128 + WTERMSIG(状态) : 1;
    return 0;
  }

  int 等待并报告() {
    const int 错误号 = 等待();
    if (错误号 != 0) std::fprintf(stderr, "等待子进程失败： %s\n", std::strerror(错误号));
    return 错误号;
  }

  int 退出码() const { return 退出码_; }

 private:
  void 记下(int 错误号) {
    if (错误号_ == 0) 错误号_ = 错误号;
  }

  posix_spawn_file_actions_t 动作_;
  描述符 写端_[2];
  pid_t 编号_ = 0;
  int 错误号_ = 0;
  int 退出码_ = 1;
};

/// Reads both pipes to their ends side by side, so that a child that fills one cannot stall.
int 排空管道(描述符 输出端, 描述符 错误端, 子进程输出& 输出) {
  描述符* const 读端[] = {&输出端, &错误端};
  缓冲* const 去处[] = {&输出.标准输出, &输出.错误输出};
  while (输出端 || 错误端) {
    pollfd 关注[] = {{输出端.编号(), POLLIN, 0}, {错误端.编号(), POLLIN, 0}};
    if (重试([&] { return poll(关注, 2, -1); }) < 0) return errno;
    for (int 序 = 0; 序 < 2; ++序) {
      if (关注[序].revents == 0) continue;
      if (读端[序]->读尽(*去处[序])) {
        读端[序]->关闭();
      } else if (errno != EAGAIN) {
        return errno;
      }
    }
  }
  return 0;
}

}  // namespace

故障 运行并获取输出(const char* const* 命令, 子进程输出& 输出) {
  子进程 子;
  子.接到空设备(STDIN_FILENO);
  描述符 输出端 = 子.接到管道(STDOUT_FILENO);
  描述符 错误端 = 子.接到管道(STDERR_FILENO);
  if (子.派生(命令) != 0) return {"派生子进程失败"};
  const int 读取错误 = 排空管道(std::move(输出端), std::move(错误端), 输出);
  const int 等待错误 = 子.等待();
  if (读取错误 != 0 || 等待错误 != 0) {
    std::fprintf(stderr, "子进程输入输出失败： %s\n", std::strerror(读取错误 != 0 ? 读取错误 : 等待错误));
    return {"子进程执行失败"};
  }
  输出.成功 = 子.退出码() == 0;
  return {};
}

bool 静默运行(const char* const* 命令) {
  子进程 子;
  for (int 流 = STDIN_FILENO; 流 <= STDERR_FILENO; ++流) 子.接到空设备(流);
  return 子.派生(命令) == 0 && 子.等待并报告() == 0 && 子.退出码() == 0;
}

int 运行并传递输出(const char* const* 命令, const char* 文件) {
  子进程 子;
  子.接到空设备(STDIN_FILENO);
  if (const int 错误号 = 子.派生(命令, 文件)) return 错误号;
  if (const int 错误号 = 子.等待并报告()) return 错误号;
  return 子.退出码();
}

namespace {

// Caught rather than ignored: a write past the limit fails all the same, and exec gives a child the default
// action again, as it keeps an ignore that this process was handed.
void 不理越限信号(int) {}

}  // namespace

void 越限写入只报失败() {
  struct sigaction 旧 {};
  if (sigaction(SIGXFSZ, nullptr, &旧) != 0 || 旧.sa_handler != SIG_DFL) return;
  struct sigaction 新 {};
  新.sa_handler = 不理越限信号;
  新.sa_flags = SA_RESTART;
  sigemptyset(&新.sa_mask);
  sigaction(SIGXFSZ, &新, nullptr);
}

int 运行并继承标准流(const char* const* 命令) {
  子进程 子;
  if (子.派生(命令) != 0) return 127;
  return 子.等待并报告() == 0 ? 子.退出码() : 1;
}

}  // namespace 琪::系统

#endif
