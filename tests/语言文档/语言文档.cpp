// The examples of docs/language.md, as files of the package 例 beside a copy of the standard library: every
// 琪语 block compiles, and one that an 输出 block follows prints exactly that when it runs.

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/支持/测试包.h"
#include "tests/支持/环境.h"

namespace 琪::测试 {
namespace {

struct 例子 {
  std::string 文件;
  std::string 源码;
  std::optional<std::string> 输出;
};

// A block opens with ```琪语, optionally followed by its file's path, and an 输出 block right after it holds
// what the program prints.
std::vector<例子> 读出例子(const std::string& 页) {
  std::vector<例子> 例子们;
  std::istringstream 行们(页);
  std::string 行;
  std::string* 所收 = nullptr;
  bool 刚结束 = false;
  while (std::getline(行们, 行)) {
    if (所收) {
      if (行 == "```") {
        所收 = nullptr;
        刚结束 = true;
      } else {
        *所收 += 行 + "\n";
      }
      continue;
    }
    if (行.starts_with("```琪语")) {
      const std::string 名 = 行.size() > 9 ? 行.substr(10) : fmt::format("例/例{}。琪", 例子们.size());
      例子们.push_back({名, "", std::nullopt});
      所收 = &例子们.back().源码;
    } else if (行 == "```输出" && 刚结束) {
      例子们.back().输出.emplace();
      所收 = &*例子们.back().输出;
    }
    刚结束 = false;
  }
  return 例子们;
}

TEST(语言文档, 例子都能编译且输出如所示) {
  const std::vector<例子> 例子们 = 读出例子(读取(源码路径("docs/language.md")));
  临时目录 目录;
  namespace fs = std::filesystem;
  fs::copy(源码路径("标准库"), "标准库", fs::copy_options::recursive);
  准备运行时工作目录();
  写入("例/例.汉语.md", "");
  写入("例/例.文言.md", "");
  int 程序数 = 0;
  bool 有包描述 = false;
  for (const 例子& 例 : 例子们) {
    写入(例.文件, 例.源码);
    有包描述 = 有包描述 || 例.文件 == "例/例。包。琪";
  }
  ASSERT_TRUE(有包描述);
  const std::string 驱动 = 加引号(构建路径("qy编译驱动")) + " --打印非常粗略调试信息=阴 ";
  for (const 例子& 例 : 例子们) {
    if (例.文件.ends_with("。包。琪")) continue;
    if (!例.输出) {
      const 命令结果 果 = 运行命令(驱动 + "--仅生成模块=阳 " + 加引号(例.文件));
      EXPECT_EQ(果.状态, 0) << 例.文件 << "\n" << 果.输出 << 果.错误;
      continue;
    }
    ++程序数;
    const 命令结果 果 = 运行命令(驱动 + "--仅执行编译不运行=阴 " + 加引号(例.文件));
    EXPECT_EQ(果.状态, 0) << 例.文件 << "\n" << 果.错误;
    EXPECT_EQ(果.输出, *例.输出) << 例.文件;
  }
  EXPECT_GE(程序数, 5);
}

}  // namespace
}  // namespace 琪::测试
