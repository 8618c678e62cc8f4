// The standard library as the real program documents it: a copy of the package in a temporary working
// directory, so that no other package of the repository is discovered beside it.

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/支持/环境.h"

namespace 琪::测试 {
namespace {

/// The names of a module page's cards, in page order.
std::vector<std::string> 卡片名称(const std::string& 页) {
  std::vector<std::string> 名们;
  for (size_t 位 = 页.find("<h3>"); 位 != std::string::npos; 位 = 页.find("<h3>", 位 + 1)) {
    名们.push_back(页.substr(位 + 4, 页.find("</h3>", 位) - 位 - 4));
  }
  return 名们;
}

using ::testing::HasSubstr;
using ::testing::Not;

TEST(标准库, 整个包都能检查并生成文档) {
  临时目录 目录;
  namespace 文件系统 = std::filesystem;
  文件系统::copy(源码路径("标准库"), "标准库", 文件系统::copy_options::recursive);
  for (std::string_view 资源 : {"网站/共用/主题.css", "网站/共用/界面.js", "工具/文档网站生成器/界面.css"}) {
    文件系统::create_directories(文件系统::path(std::string(资源)).parent_path());
    文件系统::copy_file(源码路径(资源), std::string(资源));
  }

  命令结果 果 = 运行命令(加引号(构建路径("qy文档网站生成器")) + " 构建包 标准库/标准库。包。琪 站点");
  ASSERT_EQ(果.状态, 0) << 果.输出 << 果.错误;
  EXPECT_THAT(果.输出, HasSubstr("文档静态站已生成"));

  int 页数 = 0;
  std::vector<std::string> 内核名称;
  for (const auto& 项 : 文件系统::recursive_directory_iterator("站点")) {
    if (项.path().extension() != ".html") continue;
    ++页数;
    const std::string 页 = 读取(项.path().string());
    EXPECT_THAT(页, Not(HasSubstr("「未知类型」"))) << 项.path();
    if (页.find("<h2>琪语标准内核。琪</h2>") != std::string::npos) 内核名称 = 卡片名称(页);
  }
  EXPECT_GT(页数, 1);

  // The prelude holds every definition of its twelve modules, module after module, each in its own order:
  // the first name of each module stands at a fixed place.
  ASSERT_EQ(内核名称.size(), 169u);
  const std::pair<size_t, std::string_view> 各模块之首[] = {
      {0, "字符串"},      {8, "引用类"}, {21, "抛出异常"},  {25, "列"},      {49, "一元素列"},
      {82, "串转通字符"}, {115, "非"},   {120, "等"},       {135, "或可有"}, {142, "串典"},
      {157, "行"},        {158, "打印"}, {168, "调试打印"},
  };
  for (const auto& [序, 名] : 各模块之首) EXPECT_EQ(内核名称[序], 名) << 序;
}

}  // namespace
}  // namespace 琪::测试
