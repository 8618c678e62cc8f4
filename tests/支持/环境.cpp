/*
 * Gives tests a scratch working directory, file access, child processes with captured output, and
 * functions that normalise text before it is compared. Both ways of running a command send output
 * to files in a fresh folder, read them back once the command has ended, and then delete the
 * folder. The working directory belongs to the whole process, so a 临时目录 affects relative paths
 * everywhere while it lives.
 */
#include "tests/支持/环境.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "基础/错误.h"

namespace 琪::测试 {

namespace fs = std::filesystem;

namespace {

std::string 新建临时目录() {
  // mkdtemp replaces the six X's within this string, so afterwards it holds the real name.
  std::string 路径 = fs::temp_directory_path() / "qiyu-XXXXXX";
  if (!mkdtemp(路径.data())) throw std::runtime_error("cannot make " + 路径);
  // Resolves symbolic links, so that the path matches the one a program gets when it asks for its
  // working directory.
  return fs::canonical(路径);
}

}  // namespace

std::string 源码路径(std::string_view 相对路径) { return fs::path(QY_SOURCE_DIR) / 相对路径; }

std::string 构建路径(std::string_view 相对路径) { return fs::path(QY_BUILD_DIR) / 相对路径; }

// Both members are set before the body changes directory, so 原目录_ still records the old one.
临时目录::临时目录() : 路径_(新建临时目录()), 原目录_(fs::current_path()) { fs::current_path(路径_); }

临时目录::~临时目录() {
  // The overloads that take an error code report failure through it, so the destructor does not
  // throw. The old directory is restored first, so the process does not stay in a deleted one.
  std::error_code 忽略;
  fs::current_path(原目录_, 忽略);
  fs::remove_all(路径_, 忽略);
}

void 写入(const std::string& 路径, std::string_view 内容) {
  // A bare name such as "深.json" has an empty parent path; making it absolute first yields a
  // folder that can be created.
  fs::create_directories(fs::absolute(路径).parent_path());
  if (!(std::ofstream(路径, std::ios::binary) << 内容)) throw std::runtime_error("cannot write " + 路径);
}

std::string 读取(const std::string& 路径) {
  std::ifstream 文件(路径, std::ios::binary);
  if (!文件) throw std::runtime_error("cannot read " + 路径);
  std::ostringstream 内容;
  // For an empty file this sets the fail bit of 内容, which is harmless: str() still returns "".
  内容 << 文件.rdbuf();
  return 内容.str();
}

命令结果 运行命令(const std::string& 命令) {
  std::string 目录 = 新建临时目录();
  // The parentheses make the redirections cover the whole command line, and the line break before
  // the closing one keeps a trailing shell comment from swallowing it.
  int 状态 = std::system(fmt::format("({0}\n) </dev/null >{1}/1 2>{1}/2", 命令, 加引号(目录)).c_str());
  // Braced initialisers are evaluated in order, and both files are read before their folder goes.
  // A shell ended by signal 13 gives 141.
  命令结果 果{WIFEXITED(状态) ? WEXITSTATUS(状态) : 128 + WTERMSIG(状态), 读取(目录 + "/1"),
              读取(目录 + "/2")};
  fs::remove_all(目录);
  return 果;
}

命令结果 运行进程(const std::vector<std::string>& 参数们, const std::vector<std::string>& 环境,
                  标准输出去处 去处) {
  const std::string 目录 = 新建临时目录();
  posix_spawn_file_actions_t 动作;
  posix_spawn_file_actions_init(&动作);
  posix_spawn_file_actions_addopen(&动作, 0, "/dev/null", O_RDONLY, 0);
  int 管道[2] = {-1, -1};
  switch (去处) {
    case 标准输出去处::捕获:
      posix_spawn_file_actions_addopen(&动作, 1, (目录 + "/1").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      break;
    case 标准输出去处::满设备: posix_spawn_file_actions_addopen(&动作, 1, "/dev/full", O_WRONLY, 0); break;
    case 标准输出去处::空设备: posix_spawn_file_actions_addopen(&动作, 1, "/dev/null", O_WRONLY, 0); break;
    case 标准输出去处::关闭: posix_spawn_file_actions_addclose(&动作, 1); break;
    case 标准输出去处::读者已走的管道:
      // The reader is gone before the command starts, so its first write meets a broken pipe.
      if (pipe2(管道, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
      close(管道[0]);
      // The duplicate on descriptor 1 lacks the close-on-exec flag, so it survives into the
      // command while the original end closes there.
      posix_spawn_file_actions_adddup2(&动作, 管道[1], 1);
      break;
  }
  posix_spawn_file_actions_addopen(&动作, 2, (目录 + "/2").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Whoever started the tests may ignore the signal, and the command would inherit that.
  posix_spawnattr_t 属性;
  posix_spawnattr_init(&属性);
  sigset_t 默认信号;
  sigemptyset(&默认信号);
  sigaddset(&默认信号, SIGPIPE);
  posix_spawnattr_setsigdefault(&属性, &默认信号);
  // Without this flag the signal set above would have no effect.
  posix_spawnattr_setflags(&属性, POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> 参数;
  参数.reserve(参数们.size() + 1);
  for (const std::string& 参 : 参数们) 参数.push_back(const_cast<char*>(参.c_str()));
  参数.push_back(nullptr);
  std::vector<char*> 变量们;
  for (char** 项 = environ; *项 != nullptr; ++项) 变量们.push_back(*项);
  for (const std::string& 项 : 环境) 变量们.push_back(const_cast<char*>(项.c_str()));
  变量们.push_back(nullptr);
  pid_t 号 = 0;
  // The wait status of a process that exited with 127, as a shell reports a command not found; it
  // stands if the spawn fails.
  int 状态 = 127 << 8;
  if (posix_spawnp(&号, 参数[0], &动作, &属性, 参数.data(), 变量们.data()) == 0) waitpid(号, &状态, 0);
  posix_spawnattr_destroy(&属性);
  posix_spawn_file_actions_destroy(&动作);
  if (管道[1] >= 0) close(管道[1]);
  命令结果 果{WIFEXITED(状态) ? WEXITSTATUS(状态) : 128 + WTERMSIG(状态),
              去处 == 标准输出去处::捕获 ? 读取(目录 + "/1") : "", 读取(目录 + "/2")};
  fs::remove_all(目录);
  return 果;
}

std::string 输出错误与状态(const 命令结果& 果) {
  return fmt::format("{}{}状态 {}", 果.输出, 果.错误, 果.状态);
}

// A quote cannot be escaped within single quotes, so each one closes the word, adds an escaped
// quote and reopens it: it's becomes 'it'\''s'.
std::string 加引号(std::string_view 文) { return "'" + 全部替换(std::string(文), "'", R"('\'')") + "'"; }

std::string 去掉时间标记(std::string_view 输出) {
  std::string 行们;
  for (std::string_view 余 = 输出; !余.empty();) {
    const size_t 止 = 余.find('\n') + 1;
    const std::string_view 行 = 余.substr(0, 止);
    // Records a failure without throwing, so the remaining lines are still handled.
    if (!行.starts_with("[")) ADD_FAILURE() << "no time stamp: " << 行;
    行们 += 行.substr(行.find("] ") + 2);
    余.remove_prefix(止);
  }
  return 行们;
}

std::string 掩去堆状态(const std::string& 输出) {
  static const std::regex 堆状态("(堆开始|堆大小) [^\n]*");
  return std::regex_replace(输出, 堆状态, "$1 …");
}

std::string 去掉行首时间(const std::string& 输出) {
  // The multiline flag lets ^ match after each line break, not just at the start of the text.
  static const std::regex 时间(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\] )", std::regex::multiline);
  return std::regex_replace(输出, 时间, "");
}

std::string 全部替换(std::string 文, std::string_view 旧, std::string_view 新) {
  // The search resumes after the inserted text, so a replacement that contains 旧, as in 加引号, is
  // not replaced again.
  for (size_t 位 = 0; (位 = 文.find(旧, 位)) != std::string::npos; 位 += 新.size())
    文.replace(位, 旧.size(), 新);
  return 文;
}

// Only a 事故 is turned into text; any other exception passes through to the caller.
std::string 事故消息(函数引用<void()> 动作) {
  try {
    动作();
  } catch (const 事故& 错) {
    return 错.消息;
  }
  return "（没有事故）";
}

std::string 致命消息(函数引用<void()> 动作) {
  try {
    动作();
  } catch (const 致命错误& 错) {
    return 错.消息;
  }
  return "（没有致命错误）";
}

}  // namespace 琪::测试
