// What package searches make of links, named pipes, vanished entries and odd folders.

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/支持/环境.h"
#include "包配置/配置数据.h"
#include "基础/文件.h"
#include "构建基础/包发现.h"
#include "构建基础/包图.h"
#include "构建基础/包定位.h"
#include "编译器核心/编译数据/上下文.h"

namespace 琪::测试 {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// Keeps the order of the records, so the expectations below fix that order too. A package found
// under an empty owner reads as "/真".
std::vector<std::string> 名们(const std::vector<包记录>& 记录们) {
  std::vector<std::string> 果;
  果.reserve(记录们.size());
  for (const 包记录& 记录 : 记录们) 果.push_back(记录.所有者 + "/" + 记录.名);
  return 果;
}

TEST(PackageFiles, SourcesAreRegularFilesOfThePackageOnly) {
  临时目录 目录;
  for (const char* 文件 : {"甲。包。琪", "a。琪", "b.qiyu", "子/c。琪", "子包/子包。包。琪", "子包/d。琪",
                           ".git/e。琪", "old_v0/f。琪", "别处/g。琪"}) {
    写入(文件, "");
  }
  // Opening a named pipe for reading waits for a writer, so a search that opened this one would
  // hang instead of failing.
  ASSERT_EQ(mkfifo("管。琪", 0600), 0);
  fs::create_symlink(目录.路径() + "/a。琪", "链。琪");
  fs::create_directory_symlink(目录.路径() + "/别处", "链目录");
  fs::create_symlink(目录.路径() + "/无", "悬。琪");
  // 子包 holds a description of its own, so d。琪 is not a source of the outer package, while 子 has
  // none and c。琪 is. 别处/g。琪 is listed once, under its real folder and not again through 链目录.
  EXPECT_THAT(收集包源码(目录.路径()),
              ElementsAre(目录.路径() + "/a。琪", 目录.路径() + "/别处/g。琪", 目录.路径() + "/子/c。琪"));
  EXPECT_THAT(收集包源码(目录.路径() + "/子包", false), IsEmpty());
}

TEST(PackageFiles, DiscoveryTakesRegularDescriptionFilesAndNeverFollowsLinks) {
  临时目录 目录;
  写入("真/真。包。琪", "");
  写入("外/链包/说明", "");
  fs::create_symlink(目录.路径() + "/真/真。包。琪", "外/链包/链。包。琪");
  fs::create_symlink(目录.路径() + "/无", "外/悬。包。琪");
  fs::create_directory_symlink(目录.路径() + "/真", "外/链到真");
  fs::create_directories("外/管");
  ASSERT_EQ(mkfifo("外/管/管。包。琪", 0600), 0);
  // 外 offers a link to a description, a dangling link, a link to a package folder and a pipe, and
  // none of them adds a package.
  EXPECT_THAT(名们(发现包(".", "")), ElementsAre("/真"));
  EXPECT_THAT(目录包文件("外/链包"), IsEmpty());
}

TEST(PackageFiles, VanishedEntriesAreSkipped) {
  临时目录 目录;
  EXPECT_EQ(查条目种类("无"), 条目种类::已消失);
  // A missing parent folder gives the same answer as a missing entry.
  EXPECT_EQ(查条目种类("无/更深"), 条目种类::已消失);
  EXPECT_THAT(读现存文件夹("无"), IsEmpty());
  EXPECT_THAT(发现目录包(目录.路径() + "/无", "", ""), IsEmpty());
  EXPECT_THAT(收集包源码(目录.路径() + "/无"), IsEmpty());
}

TEST(PackageFiles, ExternalFolderMustNotHoldTheProject) {
  临时目录 目录;
  fs::create_directories("项目");
  // The first is the parent of the project, the second the project itself.
  for (const char* 外部 : {".", "项目"}) {
    EXPECT_EQ(事故消息([&] { 发现包("项目", 外部); }), "外部包集合目录不能等于或包含当前项目目录") << 外部;
  }
}

TEST(PackageFiles, ExcludedFolderIsNotSearched) {
  临时目录 目录;
  写入("甲/甲。包。琪", "");
  写入("甲/乙/乙。包。琪", "");
  EXPECT_THAT(名们(发现目录包(目录.路径(), "", 目录.路径() + "/甲/乙")), ElementsAre("/甲"));
  // The exclusion also holds for the folder where the search starts.
  EXPECT_THAT(名们(发现目录包(目录.路径(), "", 目录.路径())), IsEmpty());
}

class PackageLinks : public testing::Test {
 protected:
  PackageLinks() {
    for (const char* 文件 :
         {"甲/甲。包。琪", "甲/真。琪", "甲/说明.汉语.md", "甲/说明.文言.md", "别处/模。琪"})
      写入(文件, "");
    插入包索引({"某", "甲", 目录.路径() + "/甲/甲。包。琪", {}}, 索引);
  }

  // Gives the raised message, or "（没有事故）" when the module is found.
  std::string 定位(std::string 段) const {
    return 事故消息([&] { 定位包导入(索引, 索引[0], std::vector<std::string>{"甲", 段}); });
  }

  // A member and not a local of the constructor, so that the folder lasts through the test body.
  临时目录 目录;
  包索引 索引;
};

TEST_F(PackageLinks, ModulesAreReachedOnlyUnderTheirCanonicalPaths) {
  fs::create_symlink(目录.路径() + "/甲/真。琪", "甲/链。琪");
  fs::create_symlink(目录.路径() + "/无", "甲/悬。琪");
  fs::create_directory_symlink(目录.路径() + "/别处", "甲/链目录");
  EXPECT_EQ(定位("真"), "（没有事故）");
  // The link leads to a valid module of the same package and is refused all the same.
  EXPECT_EQ(定位("链"), "包内模块不能通过符号链接或非规范路径访问");
  EXPECT_EQ(事故消息([&] {
              定位包导入(索引, 索引[0], std::vector<std::string>{"甲", "链目录", "模"});
            }),
            "包内模块不能通过符号链接或非规范路径访问");
  // A dangling link is reported as a missing module, not as a link.
  EXPECT_EQ(定位("悬"), "包内模块不存在：所有者「某」的包「甲」之悬");
}

TEST_F(PackageLinks, DescriptionTextThatIsALinkIsRefused) {
  包 包值;
  包值.资料.说明 = {"说明.汉语.md", "链.文言.md"};
  fs::create_symlink(目录.路径() + "/甲/说明.文言.md", "甲/链.文言.md");
  EXPECT_EQ(事故消息([&] { 确认包说明(索引, 索引[0], 包值); }),
            "说明文件越过包边界或符号链接：" + 目录.路径() + "/甲/链.文言.md");
  包值.资料.说明 = {"说明.汉语.md", "文/说明.文言.md"};
  // A folder stands where the text file should be, and is reported as missing.
  fs::create_directories("甲/文/说明.文言.md");
  EXPECT_EQ(事故消息([&] { 确认包说明(索引, 索引[0], 包值); }),
            "说明文件不存在：" + 目录.路径() + "/甲/文/说明.文言.md");
}

}  // namespace
}  // namespace 琪::测试
