/*
 * Tables of inputs and expected results for the text, number and path functions. Throughout, a
 * character is a byte together with the continuation bytes (0x80 to 0xBF) that follow it, whether
 * or not this is valid UTF-8. Searches, cuts and path functions therefore match only whole
 * characters, and a slash followed by \x80 is no separator. The tests share no state, so each
 * table can be extended on its own.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <tuple>

#include "tests/支持/环境.h"
#include "基础/数值.h"
#include "基础/文本.h"
#include "基础/路径.h"

namespace 琪::测试 {
namespace {

using namespace std::string_literals;
using 可选位置 = std::optional<size_t>;

TEST(Text, ContinuationBytesJoinTheCharacterBeforeThem) {
  // A lead byte without its continuation stands alone, a truncated sequence is still one
  // character, and continuation bytes at the very start form a character together.
  const std::vector<std::string_view> 诸例[] = {
      {}, {"a", "中", "b"}, {"\xC3", "("}, {"a\x80"}, {"\xE4\xB8"}, {"\x80\x80", "a"},
  };
  for (const auto& 诸字符 : 诸例) {
    const std::string 串 = 间合("", 诸字符);
    EXPECT_EQ(串转通字符(串), 诸字符);
    EXPECT_EQ(串长度(串), 诸字符.size());
  }
}

TEST(Text, PrefixesAndSuffixesAreWholeCharacters) {
  // The columns are the part, the text, and whether the text starts and ends with the part. "a"
  // does not start "a\x80", because those two bytes are one character.
  const std::tuple<const char*, const char*, bool, bool> 诸例[] = {
      {"", "abc", true, true},         {"", "", true, true},
      {"abc", "ab", false, false},     {"a", "a\x80", false, false},
      {"\x80", "a\x80", false, false}, {"\x80", "\x80", true, true},
      {"中", "中文", true, false},     {"文", "中文", false, true},
      {"\xE4", "中", false, false},
  };
  for (const auto& [部分, 串, 是开头, 是结尾] : 诸例) {
    EXPECT_EQ(串开头是它吗(部分, 串), 是开头) << 部分 << " " << 串;
    EXPECT_EQ(串结尾是它吗(部分, 串), 是结尾) << 部分 << " " << 串;
  }
}

TEST(Text, CuttingCountsCharacters) {
  // The range is half open and counts characters: 1 to 3 of "abcde" is "bc". An end past the text
  // is cut to its length, and an end before the start means the rest of the text, as in 2 to 1 of
  // "abcd", which gives "cd".
  const std::tuple<int64_t, int64_t, const char*, const char*> 诸例[] = {
      {1, 3, "abcde", "bc"}, {2, 10, "abc", "c"},    {2, 1, "abcd", "cd"},
      {3, 3, "abc", ""},     {1, 2, "中文字", "文"},
  };
  for (const auto& [起, 止, 串, 结果] : 诸例) EXPECT_EQ(获取子字符串(起, 止, 串), 结果);
  // Only the length of the first argument matters; it is not compared with what is removed.
  EXPECT_EQ(去除串开头("ab", "xyz"), "z");
  EXPECT_EQ(去除串结尾("ab", "中文字"), "中");
  EXPECT_EQ(去除串结尾("a", "a\x80"), "");
  // The unary plus turns each lambda into a plain function pointer, which gives the list one
  // element type. A start equal to the length is allowed above, while one past it raises.
  for (auto 动作 : {+[] { 获取子字符串(4, 5, "abc"); }, +[] { 获取子字符串(-1, 1, "abc"); },
                    +[] { 去除串开头("abcd", "xyz"); }, +[] { 去除串结尾("abcd", "xyz"); }})
    EXPECT_EQ(事故消息(动作), "索引异常");
}

TEST(Text, SearchFindsWholeCharactersAndGivesBytePositions) {
  // The last two columns are the first match from the left and from the right, in bytes: "文" in
  // "中文" is at 3. An empty target matches at the start of each character but not at the end of the
  // text. The literal with "a\x80" is split because a following a would be read as another hex
  // digit.
  const std::tuple<const char*, const char*, 可选位置, 可选位置> 诸例[] = {
      {"/", "a/b/c", 1, 3},
      {"/", "abc", {}, {}},
      {"文", "中文", 3, 3},
      {"", "abc", 0, 2},
      {"", "", {}, {}},
      {"", "a中", 0, 1},
      {"/", "/\x80/", 2, 2},
      {"a",
       "a\x80"
       "a",
       2, 2},
      {"\x80", "a\x80", {}, {}},
      {"aa", "aaa", 0, 1},
  };
  for (const auto& [目标, 串, 左, 右] : 诸例) {
    EXPECT_EQ(串从左搜索单个(目标, 串), 左) << 目标 << " " << 串;
    EXPECT_EQ(串从右搜索单个(目标, 串), 右) << 目标 << " " << 串;
  }
}

TEST(Text, ReplacementNeitherOverlapsNorRescans) {
  // "aaa" is matched from the left, so its first two letters become "b" and the last stays. An
  // empty search text changes nothing.
  const std::tuple<const char*, const char*, const char*, const char*> 诸例[] = {
      {"a&b&", "&", "&amp;", "a&amp;b&amp;"},
      {"aaa", "aa", "b", "ba"},
      {"a&\x80&", "&", "+", "a&\x80+"},
      {"abc", "", "x", "abc"},
  };
  for (const auto& [原串, 查找, 替换, 结果] : 诸例) EXPECT_EQ(串查找替换(原串, 查找, 替换), 结果);
}

TEST(Text, ByteOrderEndsAtTheFirstZeroByte) {
  EXPECT_TRUE(字符串按字节在前("ab", "abc"));
  EXPECT_FALSE(字符串按字节在前("b", "abc"));
  // Bytes compare as unsigned: z is 0x7A and é begins with 0xC3.
  EXPECT_TRUE(字符串按字节在前("z", "é"));
  EXPECT_FALSE(字符串按字节在前("a\0b"s, "a\0c"s));
  EXPECT_FALSE(字符串按字节在前("a\0c"s, "a\0b"s));
}

TEST(Text, ListsAreShownWithFullWidthPunctuation) {
  const auto 数字 = [](int 数) { return std::to_string(数); };
  EXPECT_EQ(多态列表示(数字, std::vector<int>{}), "【】");
  EXPECT_EQ(多态列表示(数字, std::vector{1, 2}), "【1，2】");
  EXPECT_EQ(串列表示(std::vector<std::string>{"a，b", "c"}), "【a，b，c】");
}

TEST(Numbers, TextsAreReadAsTheCLibraryReadsThem) {
  // Reading is decimal and stops at the first byte that does not fit, so "0x1A" gives 0; values
  // out of range stop at the nearest limit. The literal with \0 is split so that the 2 does not
  // join the octal escape.
  const std::pair<std::string, int64_t> 诸整数[] = {
      {"  42abc", 42},
      {"abc", 0},
      {"", 0},
      {"-17", -17},
      {"+5", 5},
      {"0x1A", 0},
      {"1\0"
       "2"s,
       1},
      {std::string(20, '9'), INT64_MAX},
      {"-" + std::string(20, '9'), INT64_MIN},
      {std::string(100, ' ') + "7", 7},
  };
  for (const auto& [文, 数] : 诸整数) EXPECT_EQ(理解整数(文), 数) << 文;
  EXPECT_EQ(理解小数("3.5x"), 3.5);
  EXPECT_EQ(理解小数("abc"), 0.0);
  EXPECT_EQ(理解小数("1e400"), HUGE_VAL);
}

TEST(Numbers, FloatsHaveSixDecimalsAndNoExponent) {
  const std::pair<double, const char*> 诸例[] = {
      {1.5, "1.500000"},   {0.1, "0.100000"},       {1e-7, "0.000000"},
      {-0.0, "-0.000000"}, {-0.5, "-0.500000"},     {1e20, "100000000000000000000.000000"},
      {HUGE_VAL, "inf"},   {-HUGE_VAL, "-inf"},     {NAN, "nan"},
      {-NAN, "-nan"},      {0.0000005, "0.000000"}, {2.5e-6, "0.000003"},
  };
  for (const auto& [数, 文] : 诸例) EXPECT_EQ(小数表示(数), 文);
  // A sign, 309 digits, the point and six decimals make 317.
  EXPECT_EQ(小数表示(-std::numeric_limits<double>::max()).size(), 317);
  char 文[400];
  // Scales values between about -7000 and 7142 by powers of two from -80 to 39, and takes printf
  // as the reference.
  for (int 序 = 0; 序 < 20'000; ++序) {
    const double 数 = std::ldexp(序 * 0.7071067811865476 - 7000, 序 % 120 - 80);
    std::snprintf(文, sizeof 文, "%f", 数);
    EXPECT_EQ(小数表示(数), 文);
  }
}

TEST(Numbers, IntegerArithmeticWrapsAndDividesTowardZero) {
  EXPECT_EQ(整数加(INT64_MAX, 1), INT64_MIN);
  EXPECT_EQ(整数减(INT64_MIN, 1), INT64_MAX);
  // 2^32 times 2^32 is 2^64, which wraps to 0.
  EXPECT_EQ(整数乘(4294967296, 4294967296), 0);
  // Division by zero gives 0, and INT64_MIN by -1 wraps back to itself; the plain C++ operator
  // leaves both undefined.
  const std::tuple<int64_t, int64_t, int64_t> 诸商[] = {
      {7, 2, 3}, {-7, 2, -3}, {7, 0, 0}, {INT64_MIN, -1, INT64_MIN}, {7, -1, -7},
  };
  for (const auto& [被除数, 除数, 商] : 诸商) EXPECT_EQ(整数除以(被除数, 除数), 商);
  const std::pair<double, int64_t> 诸例[] = {
      {2.9, 2},
      {-2.9, -2},
      {NAN, 0},
      {1e300, INT64_MAX},
      {9223372036854775808.0, INT64_MAX},
      {-1e300, INT64_MIN},
  };
  for (const auto& [数, 整数] : 诸例) EXPECT_EQ(小数转整数(数), 整数) << 数;
}

TEST(Paths, SplitAtTheLastSeparator) {
  // A separator at the very start does not split, so "/a" is all file name. In "a/b/\x80" the last
  // slash belongs to a longer character, and the split falls on the one before it.
  const std::tuple<const char*, const char*, const char*> 诸例[] = {
      {"/a/b", "/a", "b"},
      {"a/b/", "a/b", ""},
      {"a", "", "a"},
      {"/a", "", "/a"},
      {"/", "", "/"},
      {"a/\x80"
       "b",
       "",
       "a/\x80"
       "b"},
      {"a/b/\x80", "a", "b/\x80"},
  };
  for (const auto& [路径, 文件夹, 文件] : 诸例) {
    EXPECT_EQ(获取文件夹名(路径), 文件夹);
    EXPECT_EQ(获取文件名(路径), 文件);
  }
}

// Leading "./" parts and a lone "." of the second path are dropped, but "../" stays. Only one pair
// of slashes at the seam is merged: "x//" and "//y" keep three of their four.
TEST(Paths, JoinLeavesOneSeparatorAtTheSeam) {
  const std::tuple<const char*, const char*, const char*> 诸例[] = {
      {"x", ".", "x"},
      {"", ".", ""},
      {"x", "./", "x/"},
      {"x", "././y", "x/y"},
      {"x", "./.", "x"},
      {"x//", "//y", "x///y"},
      {"x", "/y", "x/y"},
      {"x/", "y", "x/y"},
      {"x/", "/y", "x/y"},
      {"x", "", "x/"},
      {"", "y", "/y"},
      {"x", "../y", "x/../y"},
      {"x", "./\x80", "x/./\x80"},
      {"x", "/\x80", "x//\x80"},
      {"x/\x80", "y", "x/\x80/y"},
  };
  for (const auto& [前, 后, 结果] : 诸例) EXPECT_EQ(路径合并(前, 后), 结果) << 前 << " " << 后;
}

TEST(Paths, AbsoluteMeansRootDriveOrFileUrl) {
  // A drive is any one character before ":/", so "盘:/" counts, and a bare "C:" or a backslash does
  // not.
  for (const char* 路径 : {"/x", "C:/x", "盘:/", "file:///x", "C\x80:/"})
    EXPECT_TRUE(路径名是绝对路径(路径)) << 路径;
  for (const char* 路径 : {"", "x", "./x", "C:", ":/", "file:/x", "C:\\x", "/\x80x", "C:/\x80"})
    EXPECT_FALSE(路径名是绝对路径(路径)) << 路径;
}

}  // namespace
}  // namespace 琪::测试
