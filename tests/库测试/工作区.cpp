/*
 * Mirrors the two package folders into the working copy, then runs the driver on each module found
 * there. The mirror runs before the current folder changes, since 源目录 and 工作目录 may be relative;
 * the module scan and the paths given to the driver are relative to the copy. A module that fails
 * is counted and printed, and the loop goes on.
 */
#include "tests/库测试/工作区.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "tests/支持/测试包.h"
#include "tests/支持/环境.h"

namespace 琪::测试 {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view 包们[] = {"标准库", "拓展库"};

// Copies only files whose bytes changed, so that the caches of the others stay fresh.
void 同步(const fs::path& 源, const fs::path& 靶) {
  // Covers a whole package that 源目录 lacks: its old copy goes too.
  if (!fs::is_directory(源)) {
    fs::remove_all(靶);
    return;
  }
  // A plain file standing where a folder is due must go first, or create_directories fails.
  if (!fs::is_directory(靶)) fs::remove_all(靶);
  fs::create_directories(靶);
  for (const auto& 项 : fs::directory_iterator(靶)) {
    const fs::path 对应 = 源 / 项.path().filename();
    if (!fs::is_directory(对应) && !fs::is_regular_file(对应)) fs::remove_all(项.path());
  }
  for (const auto& 项 : fs::directory_iterator(源)) {
    const fs::path 对应 = 靶 / 项.path().filename();
    if (项.is_directory()) {
      同步(项.path(), 对应);
    } else if (项.is_regular_file()) {
      if (fs::is_directory(对应)) fs::remove_all(对应);
      if (!fs::exists(对应) || 读取(项.path()) != 读取(对应)) 写入(对应, 读取(项.path()));
    }
  }
}

bool 是模块(const fs::path& 路径) {
  const std::string 名 = 路径.filename().string();
  // All three suffixes end in 。琪, hence the exclusions: 笔。琪 is a module, 标准库。包。琪 is not.
  return 名.ends_with("。琪") && !名.ends_with("。测试。琪") && !名.ends_with("。包。琪");
}

}  // namespace

void 准备工作区(const std::string& 源目录, const std::string& 工作目录) {
  const auto 起 = std::chrono::steady_clock::now();
  fs::create_directories(工作目录);
  for (std::string_view 包 : 包们) 同步(fs::path(源目录) / 包, fs::path(工作目录) / 包);
  fs::current_path(工作目录);
  准备运行时工作目录();

  std::vector<std::string> 模块们;
  for (std::string_view 包 : 包们) {
    if (!fs::is_directory(包)) continue;
    for (const auto& 项 : fs::recursive_directory_iterator(包)) {
      if (项.is_regular_file() && 是模块(项.path())) 模块们.push_back(项.path().string());
    }
  }
  // Directory iteration has no fixed order; sorting makes runs comparable.
  std::sort(模块们.begin(), 模块们.end());
  int 失败数 = 0;
  for (const std::string& 模块 : 模块们) {
    命令结果 果 = 运行命令(fmt::format("{} --仅生成模块=阳 --打印非常粗略调试信息=阴 {}",
                                       加引号(构建路径("qy编译驱动")), 加引号(模块)));
    if (果.状态 != 0) {
      ++失败数;
      fmt::print("{} does not compile:\n{}{}\n", 模块, 果.输出, 果.错误);
    }
  }
  const auto 毫秒 =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - 起).count();
  fmt::print("{} modules compiled, {} failed, in {} ms\n", 模块们.size(), 失败数, 毫秒);
}

}  // namespace 琪::测试
