/*
 * Checks the string primitives byte by byte: splitting, joining, comparing, searching, JSON
 * literals and romanisation, and then how they behave when the heap runs short. Inputs become
 * runtime values through 串 or 静态串, and results are read back with 文, 整 and 元素们. Several tests also
 * look at the allocation pointer, so they depend on the exact layout of heap blocks. Cases that
 * end the program or replace the heap run in a child process, which leaves the heap of the other
 * tests untouched.
 */
#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "助手.h"
#include "运行时支持库/原生/运行时/堆.h"

namespace 琪::测试 {
namespace {

using ::testing::ElementsAreArray;
using ::testing::ExitedWithCode;

std::vector<std::string> 字符们(std::string_view 内容) {
  std::vector<std::string> 结果;
  for (const 琪语值 字 : 元素们(琪语_获取通字符(串(内容)))) 结果.push_back(文(字));
  return 结果;
}

// One rule gives every expected split: a piece is one byte plus all continuation bytes (0x80 to
// 0xBF) that follow it. So 0xC3 before "(" stands alone, a stray 0x80 joins the "a" before it, and
// a character cut short at the end stays one piece.
TEST(Strings, SplitIntoCharactersByLeadBytesWithoutValidating) {
  const std::pair<std::string_view, std::vector<std::string>> 例们[] = {
      {"a中b", {"a", "中", "b"}},
      {"", {}},
      {"\xC3\x28", {"\xC3", "("}},
      {"a\x80", {"a\x80"}},
      {"\xE4\xB8", {"\xE4\xB8"}},
      {"\x80\x80"
       "a",
       {"\x80\x80", "a"}},
      {{"a\0b", 3}, {"a", {"\0", 1}, "b"}},
      {"\xF5\xFF", {"\xF5", "\xFF"}},
      {"\xC0\xC1\x80", {"\xC0", "\xC1\x80"}},
  };
  // The count of characters is the number of pieces that the split cuts.
  for (const auto& [内容, 期望] : 例们) {
    EXPECT_THAT(字符们(内容), ElementsAreArray(期望)) << 内容;
    EXPECT_EQ(整(琪语_字符串字符数(串(内容))), static_cast<int64_t>(期望.size())) << 内容;
  }
}

TEST(Strings, JoinAndConcatenateEveryByte) {
  // Heap and static strings are mixed, and the zero byte counts: 3 + 3 + 2 = 8 bytes.
  EXPECT_EQ(文(琪语_通字符拼接(数组形式({串("甲"), 静态串("，"), 串({"\0x", 2})}))),
            std::string("甲，\0x", 8));
  EXPECT_EQ(文(琪语_通字符拼接(数组形式({}))), "");
  EXPECT_EQ(文(琪语_字符串拼接(静态串("ab"), 串("中"))), "ab中");
  // The text alone would not show how an empty result is built, so the metadata words of the value
  // and of the header slot it points to are compared.
  const 琪语值 空 = 琪语_字符串拼接(串(""), 串(""));
  EXPECT_EQ(运行时::元(空), 0x1000Au);
  EXPECT_EQ(运行时::元(*运行时::槽(空)), 0x1000Bu);
}

// A block is a 16-byte header plus the bytes and a closing zero, rounded up to 16. Length 15 gives
// 16 + 16 = 32, length 16 needs 17 bytes and gives 16 + 32 = 48, and an empty string still takes
// 32.
TEST(Strings, HeapStringsAreHeaderAndPaddedBytes) {
  for (const auto& [长, 块] : {std::pair{15, 32}, {16, 48}, {0, 32}}) {
    const char* 前 = 琪语_当前分配指针;
    串(std::string(长, 'x'));
    EXPECT_EQ(琪语_当前分配指针 - 前, 块) << 长;
  }
}

// Bytes compare as unsigned, so "é" (0xC3 first) comes after "z". Ordering stops at a zero byte
// but equality does not: "a\0x" and "a\0y" are neither before one another nor equal, so one result
// cannot be derived from the other.
TEST(Strings, CompareBytesUpToTheFirstZero) {
  const std::tuple<std::string_view, std::string_view, bool, bool> 例们[] = {
      {"ab", "abc", true, false},
      {"b", "abc", false, false},
      {"é", "z", false, false},
      {"z", "é", true, false},
      {{"a\0x", 3}, {"a\0y", 3}, false, false},
      {"a", "a", false, true},
  };
  for (const auto& [甲, 乙, 在前, 相等] : 例们) {
    EXPECT_EQ(运行时::爻之(琪语_字符串按字节在前(串(甲), 串(乙))), 在前) << 甲 << " " << 乙;
    EXPECT_EQ(运行时::爻之(琪语_字符串相等(串(甲), 串(乙))), 相等) << 甲 << " " << 乙;
  }
}

TEST(Strings, ByteAccessAndSearch) {
  // Index 3 is the closing zero, the last position that may be read; index 4 ends the program.
  EXPECT_EQ(整(琪语_字符转整数(串("abc"), 数(3))), 0);
  EXPECT_EQ(整(琪语_字符转整数(串("中"), 数(0))), 228);
  EXPECT_EQ(整(琪语_字符串字节长度(串("中文"))), 6);
  EXPECT_EQ(文(琪语_字节转字符串(数(65))), "A");
  for (const auto& [子, 全, 有] :
       {std::tuple{"", "", true}, {"ab", "a", false}, {"a", "cba", true}, {"\xB8\xAD", "中", true}}) {
    EXPECT_EQ(运行时::爻之(琪语_是子字符串(串(子), 串(全))), 有) << 子 << " in " << 全;
  }
}

// In "a中" the character takes bytes 1 to 3. Position 2 is accepted and yields the remaining two
// bytes, and position 4, the end, yields an empty substring. Matching answers false for a position
// outside the text, where taking a substring ends the program.
TEST(Strings, StreamPrimitivesWorkOnBytePositions) {
  EXPECT_EQ(文(琪语_子字符串从字节序数开始(串("a中"), 数(1))), "中");
  EXPECT_EQ(文(琪语_子字符串从字节序数开始(串("a中"), 数(4))), "");
  EXPECT_EQ(文(琪语_字符串获取字节序数当前字符(串("a中"), 数(1))), "中");
  EXPECT_EQ(文(琪语_字符串获取字节序数当前字符(串("a中"), 数(2))), "\xB8\xAD");
  for (const auto& [位置, 样, 中] : {std::tuple{0, "", true},
                                     {3, "", true},
                                     {4, "", false},
                                     {-1, "", false},
                                     {1, "bc", true},
                                     {2, "cd", false}}) {
    EXPECT_EQ(运行时::爻之(琪语_字符串匹配(串("abc"), 数(位置), 串(样))), 中) << 位置 << 样;
  }
}

// The number is the count of source bytes used, both quotes and the backslashes included: six
// escapes take 6 * 2 + 2 = 14. Text after the closing quote is not counted, and a raw line break
// is accepted.
TEST(Strings, JsonStringLiteralsDecodeTheirEscapes) {
  const std::tuple<std::string_view, std::string_view, int64_t> 例们[] = {
      {"\"a\\\"b\" x", "a\"b", 6}, {"\"\"", "", 2},
      {"\"a\\\\\"", "a\\", 5},     {"\"\\b\\f\\n\\r\\t\\/\"", "\b\f\n\r\t/", 14},
      {"\"中\n\"", "中\n", 6},
  };
  for (const auto& [字面, 期望, 用量] : 例们) {
    const 琪语值 结果 = 琪语_字符串获取JSON字符串(串(字面), 数(0));
    EXPECT_EQ(文(运行时::槽(结果)[0]), 期望) << 字面;
    EXPECT_EQ(整(运行时::槽(结果)[1]), 用量) << 字面;
  }
  // The block given back by a shortened literal is taken by the next allocation.
  const 琪语值 结果 = 琪语_字符串获取JSON字符串(串("\"\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\""), 数(0));
  const 琪语值 解码 = 运行时::槽(结果)[0];
  // The ten escapes take 20 bytes in the literal, which as a string would need a block of 48, but
  // decode to 10, which need 32. The result pair must therefore start 32 bytes after the decoded
  // string and be the last allocation.
  EXPECT_EQ(琪语_当前分配指针, reinterpret_cast<char*>(运行时::载荷(结果)) + 32);
  EXPECT_EQ(reinterpret_cast<char*>(运行时::载荷(解码)) + 32, reinterpret_cast<char*>(运行时::载荷(结果)));
}

TEST(StringsDeathTest, MisuseEndsTheProgram) {
  const std::pair<std::function<void()>, const char*> 例们[] = {
      {[] { 琪语_字符转整数(串("abc"), 数(4)); }, "字符串取字节：序数越界"},
      {[] { 琪语_字符转整数(串("abc"), 数(-1)); }, "字符串取字节：序数越界"},
      {[] { 琪语_字节转字符串(数(0)); }, "字节转字符串只接受一至二百五十五之间的整数"},
      {[] { 琪语_字节转字符串(数(256)); }, "字节转字符串只接受一至二百五十五之间的整数"},
      {[] { 琪语_子字符串从字节序数开始(串("ab"), 数(3)); }, "取子字符串：序数越界"},
      {[] { 琪语_字符串获取字节序数当前字符(串("ab"), 数(2)); }, "取 UTF-8 字符：序数越界"},
      {[] { 琪语_字符串获取JSON字符串(串("\"\\u0041\""), 数(0)); }, "JSON字符串中的转义字符不合法"},
      {[] { 琪语_字符串获取JSON字符串(串("\"abc\\\""), 数(0)); }, "JSON字符串必须以引号结束"},
      {[] { 琪语_字符串获取JSON字符串(串("\"abc"), 数(0)); }, "JSON字符串必须以引号结束"},
      {[] { 琪语_字符串获取JSON字符串(串("abc"), 数(0)); }, "JSON字符串必须以引号开始"},
      {[] { 琪语_字符串获取JSON字符串(串("\"\""), 数(2)); }, "JSON 字符串开始序数越界"},
      {[] { 运行时::复制字符串为琪语值(2, "ab"); }, "复制 C 字符串时长度必须包含结尾零字节"},
  };
  for (const auto& [做, 消息] : 例们) EXPECT_EXIT(做(), ExitedWithCode(1), 消息);
}

TEST(Romanisation, KeepsLettersAndDigitsInLowerCase) {
  EXPECT_EQ(文(琪语_字符串转无调拼音(串("Hello, World 42"))), "helloworld42");
  // A run of letters or digits gives its first character only, so 42 becomes 4.
  EXPECT_EQ(文(琪语_字符串转拼音首字母(串("Hello, World 42"))), "hw4");
  EXPECT_EQ(文(琪语_字符串转无调拼音(串({"ab\0cd", 5}))), "ab");
}

TEST(Romanisation, UsesThePlatformTransliterationWhenPresent) {
  const std::string 拼音 = 文(琪语_字符串转无调拼音(串("中文")));
  if (拼音.empty()) GTEST_SKIP() << "no transliteration service on this system";
  EXPECT_EQ(拼音, "zhongwen");
  EXPECT_EQ(文(琪语_字符串转拼音首字母(串("中文 Zoë"))), "zwz");
}

// A lead byte promises more bytes than the text has, and the walk must stop at the closing zero.
// In the last case 0xE4 claims three bytes and swallows the "A", leaving "1"; the literal is split
// so that "A1" does not extend the hex escape.
TEST(Romanisation, FallbackStopsAtTheEndOfACutCharacter) {
  // Text that is not UTF-8 is refused by the platform, so the fallback walks it.
  for (const auto& [原文, 期望] : {std::pair{"ab\xE4", "ab"},
                                   {"x\xF0\x9F", "x"},
                                   {"\xE4\xB8"
                                    "A1",
                                    "1"}}) {
    EXPECT_EQ(文(琪语_字符串转无调拼音(串(原文))), 期望) << 原文;
  }
}

TEST(HeapDeathTest, APrimitiveThatLacksRoomGrowsTheSpaceInPlace) {
  using 运行时::布局;
  // 100,000 characters take 100,000 strings of 32 bytes and an array of 1.6 MB: a space of 1 MiB doubles
  // three times, to the first size whose threshold lies above them. The child reports what it finds.
  const auto 取字 = [] {
    换堆(1, 16);
    char* const 开始 = 布局.堆开始;
    const 琪语值 字们 = 琪语_获取通字符(串(std::string(100000, 'a')));
    bool 余皆为零 = true;
    // The grown space must read as zero from the allocation pointer to its end.
    for (const char* 位 = 琪语_当前分配指针; 位 < 琪语_当前堆结束; ++位) 余皆为零 &= *位 == 0;
    // The 306254 slots are 6252 for the source text, 200000 for the characters, 100000 for the
    // array and 2 for its form. A space of 262144 slots is too small, so the next doubling,
    // 524288, is the first that fits.
    std::fprintf(stderr, "原址%s 槽数 %llu 阈值 %td 结束 %td 分配 %td 余皆为零%s 字数 %zu\n",
                 布局.堆开始 == 开始 ? "不变" : "已变", static_cast<unsigned long long>(布局.堆槽数),
                 (琪语_当前堆垃圾回收阈值 - 开始) / 16, (琪语_当前堆结束 - 开始) / 16,
                 (琪语_当前分配指针 - 开始) / 16, 余皆为零 ? "是" : "否", 元素们(字们).size());
    return 字们;
  };
  EXPECT_EXIT(
      {
        const 琪语值 字们 = 取字();
        // The next collection copies from the whole grown space into one of its size.
        栈底()[0] = 字们;
        回收(1);
        const std::vector<琪语值> 之后 = 元素们(栈底()[0]);
        std::fprintf(stderr, "回收后槽数 %llu 字数 %zu 末字 %s\n",
                     static_cast<unsigned long long>(布局.堆槽数), 之后.size(), 文(之后.back()).c_str());
        std::exit(0);
      },
      ExitedWithCode(0),
      "^原址不变 槽数 524288 阈值 471859 结束 524288 分配 306254 余皆为零是 字数 100000\n"
      "回收后槽数 524288 字数 100000 末字 a\n$");
  // The guard region follows the end of the reservation, which is twice the maximum here.
  EXPECT_EXIT(
      {
        取字();
        *reinterpret_cast<volatile char*>(布局.堆开始 + 16 * 布局.堆预留槽数) = 1;
      },
      ExitedWithCode(1), "堆大小 524288，堆偏移 2097152，回收点大小 471859\n主堆空间已经用尽");
}

TEST(HeapDeathTest, APrimitiveThatDoesNotFitEndsWithTheHeapMessage) {
  // A space already at its maximum, which a primitive cannot grow.
  const auto 留下 = [](size_t 字节) {
    // Lowering both the maximum and the reservation to the current size rules out growth; moving
    // the allocation pointer then leaves just the given number of bytes.
    运行时::布局.最大堆槽数 = 运行时::布局.堆预留槽数 = 运行时::布局.堆槽数;
    琪语_当前分配指针 = 琪语_当前堆结束 - 字节;
  };
  EXPECT_EXIT(
      {
        const 琪语值 长文 = 串(std::string(1000000, 'a'));
        留下(1 << 20);
        琪语_获取通字符(长文);
      },
      ExitedWithCode(1), "堆空间已经用尽(.|\n)*主堆空间已经用尽；请降低垃圾回收阈值，使回收更早发生");
  EXPECT_EXIT(
      {
        留下(64);
        琪语_新建引用数组(0, 数(5));
      },
      ExitedWithCode(1), "主堆空间已经用尽");
  // A negative count gets the same message, although no shortage was set up here.
  EXPECT_EXIT(琪语_新建未初始化引用数组(数(-1)), ExitedWithCode(1), "主堆空间已经用尽");
}

}  // namespace
}  // namespace 琪::测试
