// The standard library as the real program documents it: a copy of the package in a temporary working
// directory, so that no other package of the repository is discovered beside it.

#include <gmock/gmock.h>

#include <filesystem>

#include "tests/支持/环境.h"

namespace 琪::测试 {
namespace {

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
  for (const auto& 项 : 文件系统::recursive_directory_iterator("站点")) {
    if (项.path().extension() != ".html") continue;
    ++页数;
    EXPECT_THAT(读取(项.path().string()), Not(HasSubstr("「未知类型」"))) << 项.path();
  }
  EXPECT_GT(页数, 1);
}

}  // namespace
}  // namespace 琪::测试
