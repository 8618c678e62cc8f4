/*
 * Runs one program as leader of its own session on a pseudo-terminal and collects its two output
 * pipes. The parent prepares descriptors, arguments and environment, forks, closes its copies of
 * the child's ends, then loops on poll to type input, drain output, enforce the deadline and reap
 * the child. The loop ends once both pipes have closed and the child is reaped, or when 收尾时间 has
 * passed since the reaping.
 */
#include "tests/库测试/终端运行.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace 琪::测试 {
namespace {

using 时钟 = std::chrono::steady_clock;

/// How long the pipes may stay open after the program ended, held by what it left running.
constexpr auto 收尾时间 = std::chrono::seconds(2);

void 检查(bool 成功, const char* 动作) {
  if (!成功) throw std::runtime_error(std::string(动作) + ": " + std::strerror(errno));
}

// -1 marks an end that is not open, so the destructor skips what 关 has closed.
struct 描述符组 {
  int 主 = -1, 从 = -1, 出读 = -1, 出写 = -1, 错读 = -1, 错写 = -1;
  ~描述符组() {
    for (int 符 : {主, 从, 出读, 出写, 错读, 错写})
      if (符 >= 0) close(符);
  }
  void 关(int& 符) {
    close(符);
    符 = -1;
  }
};

// Between fork and exec only async-signal-safe calls; everything else is made before the fork.
[[noreturn]] void 成为程序(const 描述符组& 符, const char* 程序, char* const* 参数表, char* const* 环境表,
                           const char* 目录) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // setsid comes first, as only a session leader can take a controlling terminal. It also makes
  // the child's pid its group id, which kill(-进程) relies on. dup2 leaves 0, 1 and 2 open across
  // execve, while the close-on-exec originals vanish.
  if (setsid() < 0 || ioctl(符.从, TIOCSCTTY, 0) < 0 || dup2(符.从, 0) < 0 || dup2(符.出写, 1) < 0 ||
      dup2(符.错写, 2) < 0 || chdir(目录) < 0)
    _exit(126);
  execve(程序, 参数表, 环境表);
  _exit(127);
}

// Reads what is there; false once the pipe has ended.
bool 读入(int 符, std::string* 收集) {
  char 块[65536];
  const ssize_t 得 = read(符, 块, sizeof 块);
  if (得 > 0) {
    if (收集) 收集->append(块, static_cast<size_t>(得));
    return true;
  }
  // A read of 0 is the end; EINTR and EAGAIN only mean nothing came this time.
  return 得 < 0 && (errno == EINTR || errno == EAGAIN);
}

bool 处于规范模式(int 主) {
  termios 设置{};
  // A failed query counts as canonical, so the keys stay unsent.
  return tcgetattr(主, &设置) != 0 || (设置.c_lflag & ICANON) != 0;
}

}  // namespace

终端运行结果 在终端中运行(const std::string& 程序, const std::vector<std::string>& 参数们,
                          const std::string& 目录, const std::string& 输入, const std::string& 按键,
                          int 时限秒) {
  描述符组 符;
  符.主 = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  检查(符.主 >= 0 && grantpt(符.主) == 0 && unlockpt(符.主) == 0, "posix_openpt");
  符.从 = open(ptsname(符.主), O_RDWR | O_NOCTTY | O_CLOEXEC);
  检查(符.从 >= 0, "open the terminal");
  int 出[2], 错[2];
  检查(pipe2(出, O_CLOEXEC) == 0 && pipe2(错, O_CLOEXEC) == 0, "pipe2");
  符.出读 = 出[0], 符.出写 = 出[1], 符.错读 = 错[0], 符.错写 = 错[1];

  std::vector<char*> 参数表{const_cast<char*>(程序.c_str())};
  for (const std::string& 参数 : 参数们) 参数表.push_back(const_cast<char*>(参数.c_str()));
  参数表.push_back(nullptr);
  std::string 测试变量 = "琪语测试变量=甲乙丙";
  std::vector<char*> 环境表{测试变量.data()};
  for (char** 项 = environ; *项; ++项)
    if (!std::string_view(*项).starts_with("琪语测试变量=")) 环境表.push_back(*项);
  环境表.push_back(nullptr);
  const pid_t 进程 = fork();
  检查(进程 >= 0, "fork");
  if (进程 == 0) 成为程序(符, 程序.c_str(), 参数表.data(), 环境表.data(), 目录.c_str());
  // While the parent held a write end, its pipe would never report the end.
  符.关(符.从);
  符.关(符.出写);
  符.关(符.错写);
  for (int 端 : {符.主, 符.出读, 符.错读}) fcntl(端, F_SETFL, fcntl(端, F_GETFL) | O_NONBLOCK);

  终端运行结果 果;
  std::string 待写 = 输入;
  bool 按键已写 = 按键.empty();
  bool 已结束 = false;
  const auto 期限 = 时钟::now() + std::chrono::seconds(时限秒);
  auto 收尾期限 = 时钟::time_point::max();
  while (符.出读 >= 0 || 符.错读 >= 0 || !已结束) {
    if (!按键已写 && !处于规范模式(符.主)) {
      待写 += 按键;
      按键已写 = true;
    }
    // poll ignores negative descriptors, so closed pipes may stay listed. POLLOUT is asked for
    // only while text waits, or poll would keep returning at once.
    pollfd 待[3] = {{符.出读, POLLIN, 0},
                    {符.错读, POLLIN, 0},
                    {符.主, static_cast<short>(待写.empty() ? POLLIN : POLLIN | POLLOUT), 0}};
    // The 10 ms limit lets the loop notice a mode change, the deadline or the child's exit, which
    // need not wake poll.
    poll(待, 3, 10);
    if (符.出读 >= 0 && (待[0].revents & (POLLIN | POLLHUP)) && !读入(符.出读, &果.输出)) 符.关(符.出读);
    if (符.错读 >= 0 && (待[1].revents & (POLLIN | POLLHUP)) && !读入(符.错读, &果.错误)) 符.关(符.错读);
    // The terminal's echo is read and dropped, lest its buffer fill and stall the typing.
    if (待[2].revents & POLLIN) 读入(符.主, nullptr);
    if (!待写.empty() && (待[2].revents & POLLOUT)) {
      const ssize_t 写了 = write(符.主, 待写.data(), 待写.size());
      if (写了 > 0) 待写.erase(0, static_cast<size_t>(写了));
    }
    if (!已结束 && 时钟::now() > 期限) {
      kill(-进程, SIGKILL);
      // Reaches the child even if it has not yet called setsid and has no group of its own.
      kill(进程, SIGKILL);
      果.超时 = true;
    }
    int 状态;
    // After a kill the wait blocks, so the child is reaped in this same pass; death by SIGKILL
    // gives 128 + 9 = 137.
    if (!已结束 && waitpid(进程, &状态, 果.超时 ? 0 : WNOHANG) == 进程) {
      已结束 = true;
      果.状态 = WIFEXITED(状态) ? WEXITSTATUS(状态) : 128 + WTERMSIG(状态);
      收尾期限 = 时钟::now() + 收尾时间;
    }
    // What the program wrote before it ended is still read.
    if (已结束 && 时钟::now() > 收尾期限) break;
  }
  return 果;
}

}  // namespace 琪::测试
