#include <gmock/gmock.h>

#include <tuple>

#include "基础/文本.h"
#include "基础/路径.h"

namespace 琪 {
namespace {

TEST(Text, ContinuationBytesJoinTheCharacterBeforeThem) {
  const std::vector<std::string_view> 诸例[] = {
      {}, {"a", "中", "b"}, {"\xC3", "("}, {"a\x80"}, {"\xE4\xB8"}, {"\x80\x80", "a"},
  };
  for (const auto& 诸字符 : 诸例) {
    const std::string 串 = 间合("", 诸字符);
    EXPECT_EQ(串转通字符(串), 诸字符);
    EXPECT_EQ(串长度(串), 诸字符.size());
  }
}

TEST(Text, ReplacementNeitherOverlapsNorRescans) {
  EXPECT_EQ(串查找替换("a&b&", "&", "&amp;"), "a&amp;b&amp;");
  EXPECT_EQ(串查找替换("aaa", "aa", "b"), "ba");
}

TEST(Paths, SplitAtTheLastSeparator) {
  const std::tuple<const char*, const char*, const char*> 诸例[] = {
      {"/a/b", "/a", "b"}, {"a/b/", "a/b", ""}, {"a", "", "a"}, {"/a", "", "/a"}, {"/", "", "/"},
  };
  for (const auto& [路径, 文件夹, 文件] : 诸例) {
    EXPECT_EQ(获取文件夹名(路径), 文件夹);
    EXPECT_EQ(获取文件名(路径), 文件);
  }
}

TEST(Paths, JoinLeavesOneSeparatorAtTheSeam) {
  const std::tuple<const char*, const char*, const char*> 诸例[] = {
      {"x", ".", "x"},     {"", ".", ""},           {"x", "./", "x/"},  {"x", "././y", "x/y"},
      {"x", "./.", "x"},   {"x//", "//y", "x///y"}, {"x", "/y", "x/y"}, {"x/", "y", "x/y"},
      {"x/", "/y", "x/y"}, {"x", "", "x/"},         {"", "y", "/y"},    {"x", "../y", "x/../y"},
  };
  for (const auto& [前, 后, 结果] : 诸例) EXPECT_EQ(路径合并(前, 后), 结果);
}

TEST(Paths, AbsoluteMeansRootDriveOrFileUrl) {
  for (const char* 路径 : {"/x", "C:/x", "盘:/", "file:///x"}) EXPECT_TRUE(路径名是绝对路径(路径)) << 路径;
  for (const char* 路径 : {"", "x", "./x", "C:", ":/", "file:/x", "C:\\x"})
    EXPECT_FALSE(路径名是绝对路径(路径)) << 路径;
}

}  // namespace
}  // namespace 琪
