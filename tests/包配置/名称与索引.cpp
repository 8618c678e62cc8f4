// Name segments, package identities and the package index.

#include <gmock/gmock.h>

#include <algorithm>

#include "tests/支持/环境.h"
#include "包配置/名称段.h"
#include "构建基础/包发现.h"
#include "构建基础/包定位.h"

namespace 琪::测试 {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Checks the rules for single names first, then the package index built on them: its order,
// insertion, lookup, visible names and the package that owns a path. Index tests make their
// records with one helper, whose folders, such as /p, are never created on disk. Errors are
// compared as whole messages, and a fixed text stands for a call that raises none.
TEST(NameSegments, SplitKeepsEmptyPartsAndGivesNoneForTheEmptyText) {
  EXPECT_THAT(按字符分段('/', ""), IsEmpty());
  EXPECT_THAT(按字符分段('.', "a.b.c"), ElementsAre("a", "b", "c"));
  EXPECT_THAT(按字符分段('.', "甲乙"), ElementsAre("甲乙"));
  EXPECT_THAT(按字符分段('/', "/a"), ElementsAre("", "a"));
  EXPECT_THAT(按字符分段('/', "a/"), ElementsAre("a", ""));
  EXPECT_THAT(按字符分段('/', "a//b"), ElementsAre("a", "", "b"));
  // Each separator adds a part, even at either end, so one separator alone gives two empty parts.
  EXPECT_THAT(按字符分段('/', "/"), ElementsAre("", ""));
}

TEST(NameSegments, MembershipComparesWholeTexts) {
  const std::vector<std::string> 名们{"ab", "甲"};
  EXPECT_FALSE(包内含名(名们, "a"));
  EXPECT_TRUE(包内含名(名们, "甲"));
  EXPECT_FALSE(包内含名({}, ""));
}

TEST(NameSegments, RuleAndItsMessages) {
  // Only the exact names "." and ".." are refused for their dots; "..." and "a.b" pass, as do
  // spaces.
  const std::pair<std::string, std::string> 例们[]{
      {"a.b", "（没有事故）"},
      {"...", "（没有事故）"},
      {"a b", "（没有事故）"},
      {"中文名", "（没有事故）"},
      {"", "包或模块名称不可为空、点或双点"},
      {".", "包或模块名称不可为空、点或双点"},
      {"..", "包或模块名称不可为空、点或双点"},
      {"a/b", "名称含非法路径或控制字符：a/b"},
      {"a\\b", "名称含非法路径或控制字符：a\\b"},
      {"a\nb", "名称含非法路径或控制字符：a\nb"},
      {"a\tb", "名称含非法路径或控制字符：a\tb"},
  };
  for (const auto& [名, 期望] : 例们) EXPECT_EQ(事故消息([&] { 确认名称段(名); }), 期望) << 名;
}

TEST(NameSegments, SystemLibraryNames) {
  for (const char* 名 : {"ssl", "stdc++", "gtk+-3.0", "libz.so", "m"}) {
    EXPECT_EQ(事故消息([&] { 确认系统库名(名); }), "（没有事故）") << 名;
  }
  // Both of these are valid name segments, but the rule for system libraries is narrower.
  for (const char* 名 : {"a b", "数学"}) {
    EXPECT_EQ(事故消息([&] { 确认系统库名(名); }), "系统库名只接受 ASCII 字母、数字及 _ + - .") << 名;
  }
  // A dot is in the accepted character set, so this refusal comes from the rule for name segments.
  EXPECT_EQ(事故消息([] { 确认系统库名("."); }), "包或模块名称不可为空、点或双点");
}

TEST(NameSegments, ShortNameOfADescriptionFile) {
  EXPECT_EQ(包文件短名("/x/y/甲。包。琪"), "甲");
  EXPECT_EQ(包文件短名("甲。包。琪"), "甲");
  EXPECT_EQ(事故消息([] { 包文件短名("/x/y/甲。包。琪.bak"); }), "不是包描述文件：/x/y/甲。包。琪.bak");
  EXPECT_EQ(事故消息([] { 包文件短名("/x/。包。琪"); }), "包或模块名称不可为空、点或双点");
  // Removing the suffix leaves "..", which the segment rule refuses.
  EXPECT_EQ(事故消息([] { 包文件短名("/x/..。包。琪"); }), "包或模块名称不可为空、点或双点");
}

包记录 记录(std::string 所有者, const std::string& 名, const std::string& 目录 = "/p",
            std::vector<包标识> 依赖 = {}) {
  return {std::move(所有者), 名, 目录 + "/" + 名 + "。包。琪", std::move(依赖)};
}

std::vector<std::string> 身份们(const 包索引& 索引) {
  std::vector<std::string> 文们;
  for (const 包记录& 项 : 索引) 文们.push_back(项.所有者 + "/" + 项.名);
  return 文们;
}

TEST(PackageIndex, NamesInMessages) {
  EXPECT_EQ(包标识表示({"", "甲"}), "甲");
  EXPECT_EQ(包标识表示({"乙", "甲"}), "所有者「乙」的包「甲」");
  EXPECT_EQ(包目录(记录("", "甲", "/a/b")), "/a/b");
}

TEST(PackageIndex, OrderIsByOwnerThenNameInBytes) {
  EXPECT_TRUE(包名在前({"", "b"}, {"x", "a"}));
  EXPECT_TRUE(包名在前({"x", "a"}, {"x", "ab"}));
  EXPECT_FALSE(包名在前({"x", "a"}, {"x", "a"}));
  // Bytes decide, not the customary order of these two signs: 乙 is E4 B9 99 and 甲 is E7 94 B2.
  EXPECT_TRUE(包名在前({"", "乙"}, {"", "甲"}));
}

TEST(PackageIndex, InsertionInAnyOrderGivesOneIndex) {
  std::vector<包记录> 记录们{记录("x", "a"), 记录("", "b"), 记录("", "a")};
  std::sort(记录们.begin(), 记录们.end(), [](const 包记录& 甲, const 包记录& 乙) { return 甲.名 < 乙.名; });
  do {
    包索引 索引;
    // Insertion itself puts a record in its sorted place; nothing sorts the index afterwards.
    for (const 包记录& 项 : 记录们) 插入包索引(项, 索引);
    EXPECT_THAT(身份们(索引), ElementsAre("/a", "/b", "x/a"));
  } while (std::next_permutation(记录们.begin(), 记录们.end(), [](const 包记录& 甲, const 包记录& 乙) {
    return 包名在前(甲.身份(), 乙.身份());
  }));
}

TEST(PackageIndex, LookupsAndTheirMessages) {
  包索引 索引;
  EXPECT_EQ(事故消息([&] { 查包(索引, {"乙", "甲"}); }), "发现范围内没有包：所有者「乙」的包「甲」");
  插入包索引(记录("", "甲"), 索引);
  插入包索引(记录("乙", "甲", "/e"), 索引);
  // An empty owner asks for a search by name alone, so even the record whose owner really is empty
  // does not win over the one of 乙.
  EXPECT_EQ(事故消息([&] { 选择包身份(索引, {"", "甲"}); }), "目标包名不唯一，请用 --所有者 指定所有者");
  EXPECT_EQ(选择包身份(索引, {"乙", "甲"}), (包标识{"乙", "甲"}));
  EXPECT_EQ(事故消息([&] { 选择包身份(索引, {"丙", "甲"}); }), "发现范围内没有包：所有者「丙」的包「甲」");
  EXPECT_EQ(事故消息([&] { 选择包身份(索引, {"", "丁"}); }), "没有包：丁");
  // The message lists the file being inserted first, then the one already in the index.
  EXPECT_EQ(事故消息([&] { 插入包索引(记录("乙", "甲", "/f"), 索引); }),
            "包名冲突：所有者「乙」的包「甲」\n/f/甲。包。琪\n/e/甲。包。琪");
}

TEST(PackageIndex, VisibleNamesAreDistinct) {
  EXPECT_EQ(
      事故消息([] {
        // The two identities differ, yet they clash, because only the short name counts here. The
        // package's own name takes part too, as the next check shows.
        确认可见包名(记录("", "甲", "/p", {{"乙", "丙"}, {"丁", "丙"}}));
      }),
      "可见包名冲突：甲 中的「丙」；自身与直接依赖为：甲，所有者「乙」的包「丙」，所有者「丁」的包「丙」");
  EXPECT_EQ(事故消息([] {
              确认可见包名(记录("", "甲", "/p", {{"乙", "甲"}}));
            }),
            "可见包名冲突：甲 中的「甲」；自身与直接依赖为：甲，所有者「乙」的包「甲」");
  EXPECT_EQ(事故消息([] { 确认可见包名(记录("", "甲")); }), "（没有事故）");
}

TEST(PackageIndex, PathsInsideFolders) {
  // The shared text "/a/b" is not enough: the match must end at a path separator.
  EXPECT_FALSE(路径位于目录("/a/bc", "/a/b"));
  EXPECT_TRUE(路径位于目录("/a/b/c", "/a/b"));
  EXPECT_FALSE(路径位于目录("/a/b", "/a/b"));
  EXPECT_TRUE(路径位于目录("/a/b/c", "/a/b/"));
  for (const char* 名 : {".", "..", ".git", ".qybuild", ".qybuild.nosync", "old_v0", "_v0"})
    EXPECT_TRUE(忽略发现目录(名));
  // Near misses: ".github" merely begins with an ignored name, "v0" lacks the underscore, and
  // "old_v01" does not end in "_v0".
  for (const char* 名 : {".github", "v0", "old_v01", "qybuild"}) EXPECT_FALSE(忽略发现目录(名)) << 名;
}

TEST(PackageIndex, OwnerIsTheMostDeeplyNestedPackage) {
  包索引 索引;
  插入包索引(记录("", "甲", "/p"), 索引);
  插入包索引(记录("", "乙", "/p/q"), 索引);
  // Both /p and /p/q contain this file; the deeper folder wins, whatever its place in the index.
  EXPECT_EQ(所属包(索引, "/p/q/r。琪").名, "乙");
  EXPECT_EQ(所属包(索引, "/p/s。琪").名, "甲");
  for (const char* 文件 : {"/p", "/x/y。琪", "/p2/a。琪"}) {
    EXPECT_EQ(事故消息([&] { 所属包(索引, 文件); }), std::string("文件不属于已发现的包：") + 文件);
  }
}

TEST(PackageIndex, ImportsNeedANameAndAModule) {
  包索引 索引;
  插入包索引(记录("", "甲"), 索引);
  EXPECT_EQ(事故消息([&] { 定位包导入(索引, 索引[0], {}); }), "导入缺少包名");
  EXPECT_EQ(事故消息([&] { 定位包内文件(索引, 索引[0], {}); }), "未指定包内入口模块");
  // The first segment names an existing package, but the module segments after it must pass the
  // segment rule as well.
  const std::vector<std::string> 段们{"甲", ".."};
  EXPECT_EQ(事故消息([&] { 定位包导入(索引, 索引[0], 段们); }), "包或模块名称不可为空、点或双点");
}

}  // namespace
}  // namespace 琪::测试
