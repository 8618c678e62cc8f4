/*
 * Checks that 源码索引 finds a name as a reference, a binder or a declaration, and that it turns byte
 * offsets into lines and columns. A fixed table holds both the index and the plain scan 逐字寻找源码范围
 * to written-out results. Random texts then compare the two with each other, so a mistake they
 * share can show only in the table. Line and column numbers are recounted separately with 串长度.
 */
#include "编译器核心/编译数据/语言服务信息/源码搜索.h"

#include <gtest/gtest.h>

#include <random>

#include "基础/文本.h"
#include "编译器核心/编译数据/上下文.h"

namespace 琪::测试 {
namespace {

constexpr auto 引用 = 源码搜索种类::名称;
constexpr auto 绑定 = 源码搜索种类::绑定;
constexpr auto 声明 = 源码搜索种类::声明;

// Lines and columns count from zero, in characters, and cover the name without its brackets; the
// number after @ is a byte offset. For 甲 in 「甲」者 this gives 0:1-0:2@9, three characters of three
// bytes.
std::string 范围表示(const std::optional<源码搜索结果>& 果) {
  if (!果) return "无";
  const 源码范围& 围 = 果->范围;
  return fmt::format("{}:{}-{}:{}@{}", 围.起始行, 围.起始列, 围.结束行, 围.结束列, 果->之后);
}

struct 搜索例 {
  const char* 文本;
  源码搜索种类 种;
  const char* 名;
  const char* 期望;
};

TEST(SourceSearch, FindsReferencesBindersAndDeclarationsAsTheScanDefines) {
  // A bracketed name followed directly by 乃, 者 or 的类型是 is a declaration and no reference, while a
  // binder search accepts it either way. Text in 『』 and nested 「：…：」 is passed over, and an
  // unclosed one hides the rest.
  const 搜索例 诸例[] = {
      {"「甲」乃", 引用, "甲", "无"},
      {"「甲」乃", 声明, "甲", "0:1-0:2@9"},
      {"「甲」乃 「甲」", 引用, "甲", "0:6-0:7@22"},
      {"「甲」者", 绑定, "甲", "0:1-0:2@9"},
      {"「甲」「甲」者", 声明, "甲", "0:4-0:5@18"},
      // Outside the brackets the characters of a name are keywords or parts of them.
      {"甲者", 声明, "甲", "无"},
      {"甲者", 绑定, "甲", "无"},
      {"乙甲乙", 引用, "甲", "无"},
      {"甲者「甲」者", 声明, "甲", "0:3-0:4@15"},
      {"会「会」而「会」", 引用, "会", "0:2-0:3@12"},
      {"「者」者「1」也。「乙」者「者」也。", 引用, "者", "0:14-0:15@46"},
      {"「甲乙」「甲」", 引用, "甲", "0:5-0:6@21"},
      {"「：「甲」「：「甲」：」「甲」：」「甲」", 引用, "甲", "0:18-0:19@60"},
      {"「：「甲」「：「甲」：」「甲」", 引用, "甲", "无"},
      {"『「甲」』「甲」", 绑定, "甲", "0:6-0:7@24"},
      {"『「甲」「甲」", 绑定, "甲", "无"},
      {"「甲 甲", 绑定, "甲", "无"},
      {"「乙\n甲」", 绑定, "乙\n甲", "0:1-1:1@13"},
      {"\r\n\r「甲」", 绑定, "甲", "1:2-1:3@12"},
      {"\n\x80「甲」", 绑定, "甲", "0:2-0:3@11"},
      {"「：「：」「甲」", 绑定, "甲", "无"},
      {"「乙」者", 绑定, "", "无"},
      {"「」者", 绑定, "", "0:1-0:1@6"},
      {"「乙」「」者", 声明, "", "0:4-0:4@15"},
      {"「甲」的类型是", 声明, "甲", "0:1-0:2@9"},
      {"「甲」 的类型是", 声明, "甲", "无"},
  };
  上下文 境;
  for (const 搜索例& 例 : 诸例) {
    源码索引 索引(例.文本);
    EXPECT_EQ(范围表示(索引.寻找(例.种, 境.名("文"), 例.名, 0)), 例.期望) << 例.文本 << " / " << 例.名;
    EXPECT_EQ(范围表示(逐字寻找源码范围(索引, 例.种, 境.名("文"), 例.名, 0)), 例.期望) << 例.文本;
  }
}

// An empty name offers no bytes to step over, so the search has to advance by itself to end.
TEST(SourceSearch, ReferenceSearchWithTheEmptyNameMovesOn) {
  上下文 境;
  源码索引 索引("者者");
  EXPECT_EQ(范围表示(索引.寻找(引用, 境.名("文"), "", 0)), "无");
}

// The index must give what the scan gives, from every position and for names that run into brackets.
TEST(SourceSearch, IndexAgreesWithTheScanEverywhere) {
  // So few pieces make nested, unclosed and stray brackets frequent even in short texts.
  const char* const 字母[] = {"甲", "乙", "者", "乃", "「",       "」",  "『",
                              "』", "：", "\n", " ",  "的类型是", "\x80"};
  const char* const 诸名[] = {"甲", "甲乙", "乙", "甲「", "」甲", "：」", "甲者", "「"};
  std::mt19937 随机(7);
  上下文 境;
  const 名称 文件 = 境.名("文");
  for (int 轮 = 0; 轮 < 400; ++轮) {
    std::string 文本;
    const int 长 = int(随机() % 40);
    for (int 序 = 0; 序 < 长; ++序) 文本 += 字母[随机() % std::size(字母)];
    源码索引 索引(文本);
    for (const char* 名 : 诸名) {
      for (源码搜索种类 种 : {引用, 绑定, 声明}) {
        for (size_t 起 = 0; 起 <= 文本.size(); ++起) {
          // Searches start only at character boundaries; the end of the text is tried too.
          if (!是字符边界吗(文本, 起)) continue;
          EXPECT_EQ(范围表示(索引.寻找(种, 文件, 名, 起)), 范围表示(逐字寻找源码范围(索引, 种, 文件, 名, 起)))
              << 文本 << " / " << 名 << " / " << int(种) << " / " << 起;
        }
      }
    }
  }
}

// Columns count characters as `串长度` does, also on long lines and across stray continuation bytes.
TEST(SourceSearch, LinesAndColumnsCountCharacters) {
  const char* const 字母[] = {"甲", "a", "\n", "\x80", "\xbf", "\r", "𝄞"};
  std::mt19937 随机(11);
  for (int 轮 = 0; 轮 < 20; ++轮) {
    std::string 文本;
    const int 长 = int(随机() % 600);
    // Even rounds draw only from the first two letters, giving one long line without breaks.
    for (int 序 = 0; 序 < 长; ++序) 文本 += 字母[随机() % (轮 % 2 ? std::size(字母) : 2)];
    源码索引 索引(文本);
    for (size_t 位 = 0, 行 = 0, 行首 = 0; 位 <= 文本.size(); ++位) {
      const std::pair<int32_t, int32_t> 期望(int32_t(行),
                                             int32_t(串长度(std::string_view(文本).substr(行首, 位 - 行首))));
      ASSERT_EQ(索引.行列(位), 期望) << 轮 << " / " << 位;
      // A line break followed by a stray continuation byte starts no new line, as in the table's
      // \n\x80 row.
      if (位 < 文本.size() && 文本[位] == '\n' && 是字符边界吗(文本, 位 + 1)) ++行, 行首 = 位 + 1;
    }
  }
}

}  // namespace
}  // namespace 琪::测试
