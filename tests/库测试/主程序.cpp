// The runner of the library's tests, which are 琪语 programs named `…。测试。琪` beside the modules of
// 标准库/ and 拓展库/:
//
//     qy库测试 准备 源目录 工作目录
//     qy库测试 运行 [--时限=秒] 源目录 工作目录 相对路径
//
// 准备 brings the working copy up to date (a fixture, run once before the tests). 运行 compiles one test
// program there with the driver and runs it in a fresh empty folder; it passes when the program ends with 0
// and its standard output equals the file `…。测试。期望` beside it, which QY_UPDATE=1 rewrites instead. The
// optional `…。测试。参数` holds one argument per line, `…。测试。输入` is typed on its terminal at once and
// `…。测试。按键` once it reads keys in raw mode.

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/库测试/工作区.h"
#include "tests/库测试/终端运行.h"
#include "tests/支持/环境.h"

namespace 琪::测试 {
namespace {

namespace fs = std::filesystem;

constexpr int 默认时限秒 = 120;
constexpr std::string_view 程序后缀 = "。测试。琪";

std::optional<std::string> 可读取(const fs::path& 路径) {
  if (!fs::is_regular_file(路径)) return std::nullopt;
  return 读取(路径);
}

std::vector<std::string> 各行(const std::string& 文) {
  std::vector<std::string> 行们;
  for (size_t 起 = 0; 起 < 文.size();) {
    const size_t 止 = std::min(文.find('\n', 起), 文.size());
    行们.push_back(文.substr(起, 止 - 起));
    起 = 止 + 1;
  }
  return 行们;
}

// Tests whose files share a name share the driver's program module, so their builds take turns.
class 构建锁 {
 public:
  explicit 构建锁(const fs::path& 路径) : 符_(open(路径.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    if (符_ < 0 || flock(符_, LOCK_EX) != 0) throw std::runtime_error("cannot lock " + 路径.string());
  }
  ~构建锁() { close(符_); }
  构建锁(const 构建锁&) = delete;
  构建锁& operator=(const 构建锁&) = delete;

 private:
  int 符_;
};

std::string 差异(const std::string& 期望, const std::string& 实际) {
  临时目录 目录;
  写入("期望", 期望);
  写入("实际", 实际);
  return 运行命令("diff -u --label 期望 --label 实际 期望 实际").输出;
}

// Builds the program into `程序`; the driver's messages name the source tree rather than the copy.
std::optional<std::string> 构建(const std::string& 源目录, const std::string& 工作目录,
                                const std::string& 相对路径, const std::string& 程序) {
  const fs::path 锁目录 = 工作目录 + ".锁";
  fs::create_directories(锁目录);
  fs::current_path(工作目录);
  构建锁 锁(锁目录 / fs::path(相对路径).filename());
  命令结果 果 =
      运行命令(fmt::format("{} --仅执行编译不运行=阳 --打印非常粗略调试信息=阴 --输出可执行文件路径={} {}",
                           加引号(构建路径("qy编译驱动")), 加引号(程序), 加引号(相对路径)));
  if (果.状态 == 0) return std::nullopt;
  return 全部替换(果.输出 + 果.错误, 工作目录 + "/", 源目录 + "/");
}

int 运行(const std::string& 源目录, const std::string& 工作目录, const std::string& 相对路径, int 时限秒) {
  if (!相对路径.ends_with(程序后缀)) throw std::runtime_error(相对路径 + " is not a test program");
  const std::string 基 = (fs::path(源目录) / 相对路径).string();
  const std::string 主干 = 基.substr(0, 基.size() - std::string_view("琪").size());
  const fs::path 期望文件 = 主干 + "期望";
  const bool 更新 = std::getenv("QY_UPDATE") && std::string_view(std::getenv("QY_UPDATE")) == "1";
  // The working copy is refreshed by the fixture; the test program itself is copied again, for a run
  // of one test after an edit.
  const std::string 副本 = 工作目录 + "/" + 相对路径;
  if (可读取(副本) != 读取(基)) 写入(副本, 读取(基));

  临时目录 程序目录;
  const std::string 程序 = 程序目录.路径() + "/程序";
  if (auto 错 = 构建(源目录, 工作目录, 相对路径, 程序)) {
    fmt::print("{} does not compile:\n{}\n", 相对路径, *错);
    return 1;
  }
  const std::string 运行目录 = 程序目录.路径() + "/运行";
  fs::create_directory(运行目录);
  const 终端运行结果 果 =
      在终端中运行(程序, 各行(可读取(主干 + "参数").value_or("")), 运行目录,
                   可读取(主干 + "输入").value_or(""), 可读取(主干 + "按键").value_or(""), 时限秒);

  std::vector<std::string> 问题;
  if (果.超时)
    问题.push_back(fmt::format("it was killed after {} s", 时限秒));
  else if (果.状态 != 0)
    问题.push_back(fmt::format("it ended with status {}", 果.状态));
  const std::optional<std::string> 期望 = 可读取(期望文件);
  if (更新 && 问题.empty()) {
    if (期望 != 果.输出) {
      写入(期望文件, 果.输出);
      fmt::print("{} rewritten\n", 期望文件.filename().string());
    }
  } else if (!期望) {
    问题.push_back(fmt::format("{} is missing; QY_UPDATE=1 writes it", 期望文件.filename().string()));
  } else if (*期望 != 果.输出) {
    问题.push_back(fmt::format("its standard output differs from {}:\n{}", 期望文件.filename().string(),
                               差异(*期望, 果.输出)));
  }
  if (问题.empty()) return 0;
  for (const std::string& 项 : 问题) fmt::print("{}: {}\n", 相对路径, 项);
  if (!期望 || 更新) fmt::print("standard output:\n{}\n", 果.输出);
  fmt::print("standard error:\n{}\n", 果.错误);
  return 1;
}

int 主(std::vector<std::string> 参数们) {
  int 时限秒 = 默认时限秒;
  if (参数们.size() > 1 && 参数们[1].starts_with("--时限=")) {
    时限秒 = std::stoi(参数们[1].substr(std::string_view("--时限=").size()));
    参数们.erase(参数们.begin() + 1);
  }
  // Folders are compared and replaced in the driver's messages, so they are taken absolute and plain.
  for (size_t 序 = 1; 序 < std::min<size_t>(参数们.size(), 3); ++序) {
    fs::path 目录 = fs::absolute(参数们[序]).lexically_normal();
    参数们[序] = (目录.has_filename() ? 目录 : 目录.parent_path()).string();
  }
  if (参数们.size() == 3 && 参数们[0] == "准备") {
    准备工作区(参数们[1], 参数们[2]);
    return 0;
  }
  if (参数们.size() == 4 && 参数们[0] == "运行") return 运行(参数们[1], 参数们[2], 参数们[3], 时限秒);
  fmt::print(
      stderr,
      "usage: qy库测试 准备 源目录 工作目录\n       qy库测试 运行 [--时限=秒] 源目录 工作目录 相对路径\n");
  return 2;
}

}  // namespace
}  // namespace 琪::测试

int main(int 个数, char** 参数表) {
  try {
    return 琪::测试::主(std::vector<std::string>(参数表 + 1, 参数表 + 个数));
  } catch (const std::exception& 错) {
    fmt::print("qy库测试: {}\n", 错.what());
    return 1;
  }
}
