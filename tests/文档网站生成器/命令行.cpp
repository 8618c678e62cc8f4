/*
 * Feeds argument lists to the command-line parser and folds both outcomes into one string, the
 * parsed fields joined by bars or the failure message, so that one table covers them.
 */
#include "工具/文档网站生成器/命令行.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "tests/支持/环境.h"

namespace 琪 {
namespace {

constexpr std::string_view 用法 =
    "用法：qy文档网站生成器 构建 入口文件 【输出目录】；构建包 包文件 输出目录 【外部包目录】";

std::string 解析(std::vector<std::string> 参数们) {
  std::string 果;
  std::string 错 = 测试::事故消息([&] {
    文档命令 命令 = 解析命令行(参数们);
    果 = fmt::format("{}|{}|{}|{}", 命令.种 == 文档命令::种类::构建 ? "构建" : "构建包", 命令.输入,
                     命令.输出目录, 命令.外部包目录);
  });
  // 果 is filled only when the callback ends without a failure, which 事故消息 reports as this fixed
  // text.
  return 错 == "（没有事故）" ? 果 : 错;
}

TEST(CommandLine, TakesTheTwoCommandsAndRefusesEverythingElse) {
  // An empty external folder equals a missing one, but an empty output folder is refused, not
  // replaced by the default.
  const std::pair<std::vector<std::string>, std::string_view> 例们[] = {
      {{"构建", "甲。琪"}, "构建|甲。琪|dist/文档网站|"},
      {{"构建", "甲。琪", "出"}, "构建|甲。琪|出|"},
      {{"构建包", "甲。包。琪", "出"}, "构建包|甲。包。琪|出|"},
      {{"构建包", "甲。包。琪", "出", "外"}, "构建包|甲。包。琪|出|外"},
      {{"构建包", "甲。包。琪", "出", ""}, "构建包|甲。包。琪|出|"},
      {{}, 用法},
      {{"构建"}, 用法},
      {{"构建", "a", "b", "c"}, 用法},
      {{"构建包", "a"}, 用法},
      {{"构建包", "a", "b", "c", "d"}, 用法},
      {{" 构建", "a"}, 用法},
      {{"build", "a"}, 用法},
      {{"构建", "甲。琪", ""}, 用法},
      {{"构建包", "甲。包。琪", ""}, 用法},
      {{"构建包", "甲。包。琪", "", "外"}, 用法},
  };
  for (const auto& [参数们, 期望] : 例们)
    EXPECT_EQ(解析(参数们), 期望) << fmt::format("{}", fmt::join(参数们, " "));
}

}  // namespace
}  // namespace 琪
