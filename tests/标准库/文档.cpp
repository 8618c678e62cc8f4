// The standard library as the real program documents it: a copy of the package in a temporary working
// directory, so that no other package of the repository is discovered beside it.

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/支持/测试包.h"
#include "tests/支持/环境.h"
#include "tests/支持/站点.h"

namespace 琪::测试 {
namespace {

/// The names of the cards whose type is shown as a module: the module markers.
std::vector<std::string> 模块标记名称(const std::string& 页) {
  std::vector<std::string> 名们;
  const std::string 标记类型 = "<code>「模块」</code>";
  for (size_t 位 = 页.find("<h3>"); 位 != std::string::npos; 位 = 页.find("<h3>", 位 + 1)) {
    const size_t 下一个 = 页.find("<h3>", 位 + 1);
    const size_t 类型处 = 页.find(标记类型, 位);
    if (类型处 < 下一个) 名们.push_back(页.substr(位 + 4, 页.find("</h3>", 位) - 位 - 4));
  }
  return 名们;
}

/// The words of a text that are separated by single spaces.
std::vector<std::string> 按空格分开(std::string_view 文) {
  std::vector<std::string> 词们;
  for (size_t 起 = 0; 起 <= 文.size();) {
    const size_t 止 = std::min(文.find(' ', 起), 文.size());
    词们.emplace_back(文.substr(起, 止 - 起));
    起 = 止 + 1;
  }
  return 词们;
}

/// The page of the module whose heading is `标题`, among the pages of a site.
std::string 模块页(const std::vector<std::string>& 页们, std::string_view 标题) {
  const std::string 标题行 = "<h2>" + std::string(标题) + "</h2>";
  for (const std::string& 页 : 页们)
    if (页.find(标题行) != std::string::npos) return 页;
  return {};
}

using ::testing::HasSubstr;
using ::testing::Not;

namespace 文件系统 = std::filesystem;

TEST(标准库, 整个包都能检查并生成文档) {
  临时目录 目录;
  复制包与网页资源({"标准库"});

  命令结果 果 = 运行命令(加引号(构建路径("qy文档网站生成器")) + " 构建包 标准库/标准库。包。琪 站点");
  ASSERT_EQ(果.状态, 0) << 果.输出 << 果.错误;
  EXPECT_THAT(果.输出, HasSubstr("文档静态站已生成"));

  std::vector<std::string> 页们;
  for (const auto& 项 : 文件系统::recursive_directory_iterator("站点")) {
    if (项.path().extension() != ".html") continue;
    const std::string 页 = 读取(项.path().string());
    EXPECT_THAT(页, Not(HasSubstr("「未知类型」"))) << 项.path();
    // The index lists every module's heading; only module pages are looked up by theirs.
    if (项.path().filename() != "index.html") 页们.push_back(页);
  }
  EXPECT_GT(页们.size(), 1u);
  const std::vector<std::string> 内核名称 = 卡片名称(模块页(页们, "琪语标准内核。琪"));

  // The prelude holds every definition of its twelve modules, module after module, each in its own order:
  // the first name of each module stands at a fixed place.
  ASSERT_EQ(内核名称.size(), 169u);
  const std::pair<size_t, std::string_view> 各模块之首[] = {
      {0, "字符串"},      {8, "引用类"}, {21, "抛出异常"},  {25, "列"},      {49, "一元素列"},
      {82, "串转通字符"}, {115, "非"},   {120, "等"},       {135, "或可有"}, {142, "串典"},
      {157, "行"},        {158, "打印"}, {168, "调试打印"},
  };
  for (const auto& [序, 名] : 各模块之首) EXPECT_EQ(内核名称[序], 名) << 序;

  // The operating-system aggregator holds one marker per module of its folder.
  const std::vector<std::string> 操作系统模块 =
      按空格分开("子进程 命令行参数 文件系统 进程 时间 路径 系统名称 环境变量");
  const std::string 操作系统页 = 模块页(页们, "操作系统。琪");
  EXPECT_EQ(卡片名称(操作系统页), 操作系统模块);
  EXPECT_EQ(模块标记名称(操作系统页), 操作系统模块);

  // The whole-library aggregator: what each folder's aggregator holds, a marker for each of those
  // aggregators, then the prelude's names in the prelude's order. Only the pairs and the two types without
  // parameters, 大小 and 字节串, are not markers.
  const std::vector<std::string> 总集之首 = 按空格分开(
      "子进程 命令行参数 文件系统 进程 时间 路径 系统名称 环境变量 惰性求值 异步 转换 具体列 随机 大小 "
      "数组转换 多态列 多态列工具 爻术 字符串术 字符流术 "
      "整数操作 特殊字符 二对子取零 二对子取一 解构二对子 二对子操作 二对子操作零 二对子操作一 二对子相等 "
      "二对子表示 三对子取零 三对子取一 三对子取二 对子术 "
      "字典术 可选值 小数操作 列表搜索 函数操作 字节串 笔 内建类型 续延 动态分类 异常 引用 不安全 "
      "传输控制协议 异步传输控制协议 超文本传输协议 控制 "
      "操作系统 数学运算 数据结构 输入输出 语言核心 网络");
  const std::string 总集页 = 模块页(页们, "总集。琪");
  const std::vector<std::string> 总集名称 = 卡片名称(总集页);
  ASSERT_EQ(总集名称.size(), 226u);
  EXPECT_EQ(std::vector<std::string>(总集名称.begin(), 总集名称.begin() + 57), 总集之首);
  EXPECT_EQ(std::vector<std::string>(总集名称.begin() + 57, 总集名称.end()), 内核名称);
  std::vector<std::string> 总集标记;
  for (const std::string& 名 : 总集之首)
    if (名 != "大小" && 名 != "字节串" && !名.starts_with("二对子") && !名.starts_with("三对子") &&
        名 != "解构二对子")
      总集标记.push_back(名);
  EXPECT_EQ(模块标记名称(总集页), 总集标记);
}

// Importing the package by its name alone opens its whole-library module: the prelude's names, and every
// other module through its marker.
TEST(标准库, 只写包名的导入得到总集) {
  临时目录 目录;
  复制包与网页资源({"标准库"});
  写用包();
  写入("用/入口。琪",
       "寻观「标准库」之书。\n"
       "「合」乃「字符串」也。\n"
       "「合」者「路径」之「路径合并」于『a』于（「串组合并」于（「列」【『b』，『c』】））也。\n"
       "「表」乃「列」于「整数」也。\n「表」者「列」【「1」，「2」】也。\n"
       "「长」乃「整数」也。\n「长」者「长度」于「表」也。\n");
  const 命令结果 果 = 运行命令(加引号(构建路径("qy文档网站生成器")) + " 构建 用/入口。琪 站点");
  ASSERT_EQ(果.状态, 0) << 果.输出 << 果.错误;
  bool 见到入口 = false;
  for (const auto& 项 : 文件系统::directory_iterator("站点")) {
    const std::string 页 = 读取(项.path().string());
    // The index lists every module's heading too.
    if (项.path().filename() == "index.html" || 页.find("<h2>用/入口。琪</h2>") == std::string::npos)
      continue;
    见到入口 = true;
    EXPECT_EQ(卡片名称(页), (std::vector<std::string>{"合", "表", "长"}));
  }
  EXPECT_TRUE(见到入口);
}

}  // namespace
}  // namespace 琪::测试
