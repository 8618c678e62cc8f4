/*
 * Checks the lexer by comparing its printed tokens, or its error message, with expected text.
 * Tables of sources cover the token forms, the side of comments and the errors, and separate tests
 * cover deep and long input, shared nodes and the debug trace. The final test lexes random bytes
 * and compares each outcome with 逐字词法, a second and simpler lexer kept here. A change to the
 * lexical rules therefore has to be made in both.
 */
#include "编译器核心/编译步骤/语法分析/词法分析.h"

#include <gmock/gmock.h>

#include <random>
#include <string>

#include "tests/支持/环境.h"
#include "tests/语法分析_词法/词元表示.h"
#include "基础/文本.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"

namespace 琪 {
namespace {

using 测试::事故消息;

std::string 词法(std::string_view 源) {
  上下文 境;
  return 词元表示(词法解析顶层(境, 源));
}

// Lexes in the caller's context, which lets the random test use one context for all its rounds.
std::string 词法(上下文& 境, std::string_view 源) { return 词元表示(词法解析顶层(境, 源)); }

// The second text holds the printed tokens or, in the table of errors, the expected message.
struct 词法例 {
  std::string_view 源, 词元;
};

TEST(Lexer, TokensOfEachForm) {
  // Tokens are printed with one space between them, whatever blanks the source had. Space, tab and
  // line feed are dropped between tokens, but \r and the bytes E3 80 80 come out as character
  // tokens. Nested comments stay one token with the inner delimiters in its text.
  const 词法例 诸例[] = {
      {"", ""},
      {" \t\n \n", ""},
      {"「问候」者『你好「：换行：」』也。「：打招呼：」\n「：下一行：」",
       "「问候」 者 『你好\n』 也 。 后「：打招呼：」 前「：下一行：」"},
      {"「」『』", "「」 『』"},
      {"「甲 乙\n丙」", "「甲 乙\n丙」"},
      {"「：：」", "前「：：」"},
      {"「：a「：b：」c：」", "前「：a「：b：」c：」"},
      {"「：『：」", "前「：『：」"},
      {"「：」：」", "前「：」：」"},
      {"『「：「：：」「：制表：」「：』：」』", "『「：\t』』"},
      {"『一\n二』", "『一\n二』"},
      {"」』：", "」 』 ："},
      {"3「3」", "3 「3」"},
      {"\r\n\xE3\x80\x80", "\r \xE3\x80\x80"},
      // A character is a byte with the continuation bytes after it, so none of these is a delimiter or a
      // blank.
      {"「\x80」", "「\x80 」"},
      {" \x80\xE3\x80\x8C\x80\x80", "\x20\x80 \xE3\x80\x8C\x80\x80"},
      {"\x80\x81"
       "a",
       "\x80\x81 a"},
      {"\xE3\x80\x8E\x80", "\xE3\x80\x8E\x80"},
  };
  for (const auto& [源, 词元] : 诸例) EXPECT_EQ(词法(源), 词元) << 源;
}

TEST(Lexer, CommentSideFollowsTheLine) {
  // A comment is trailing when a token other than a comment stands before it on its line. In
  // 。「：甲\n：」「：乙：」 the full stop makes 甲 trailing, and the line break inside 甲 then makes 乙
  // leading.
  const 词法例 诸例[] = {
      {"「：甲：」", "前「：甲：」"},
      {"「x」「：甲：」", "「x」 后「：甲：」"},
      {"『x』「：甲：」", "『x』 后「：甲：」"},
      {"。「：甲：」", "。 后「：甲：」"},
      {"。\n \t「：甲：」", "。 前「：甲：」"},
      // Comments do not fill the line; one that ends on a later line leaves it empty.
      {"「：甲：」「：乙：」", "前「：甲：」 前「：乙：」"},
      {"。「：甲\n：」「：乙：」", "。 后「：甲\n：」 前「：乙：」"},
      {"。「：「：\n：」：」「：乙：」", "。 后「：「：\n：」：」 前「：乙：」"},
      {"。「：甲：」「：乙：」", "。 后「：甲：」 后「：乙：」"},
      // The line break of an identifier or a string is no line break of the source's lines.
      {"「\n」「：甲：」", "「\n」 后「：甲：」"},
      {"『\n』「：甲：」", "『\n』 后「：甲：」"},
      {"。\r「：甲：」", "。 \r 后「：甲：」"},
  };
  for (const auto& [源, 词元] : 诸例) EXPECT_EQ(词法(源), 词元) << 源;
}

TEST(Lexer, ErrorsNameWhatIsLeftOpen) {
  // The innermost open form is the one named: 『「：换行 reports the escape, not the string. In 「：」 the
  // colon already belongs to the opener, so it cannot also begin the closer.
  const 词法例 诸例[] = {
      {"「甲", "未关闭的标识符"},
      {"「甲」」「", "未关闭的标识符"},
      {"『甲", "未关闭的字符串"},
      {"『甲「：换行：」", "未关闭的字符串"},
      {"『「：换行", "未关闭的字符串转义序列"},
      {"『「：换行：』", "未关闭的字符串转义序列"},
      {"『「：空格：」』", "无法识别的转义序列：（开始）空格（结束）"},
      {"『「：：」』", "无法识别的转义序列：（开始）（结束）"},
      {"「：", "未关闭的注释"},
      {"「：」", "未关闭的注释"},
      {"「：a「：b：」", "未关闭的注释"},
      {"「：：\x80」", "未关闭的注释"},
  };
  for (const auto& [源, 消息] : 诸例) EXPECT_EQ(事故消息([&] { 词法(源); }), 消息) << 源;
}

TEST(Lexer, DeepAndLongTextsTakeOnePass) {
  std::string 深;
  // The 100000 nested comments must come out as one token, which a lexer that recursed for each
  // level or rescanned the rest would hardly manage.
  for (int 次 = 0; 次 < 100000; ++次) 深 += "「：";
  for (int 次 = 0; 次 < 100000; ++次) 深 += "：」";
  上下文 境;
  EXPECT_EQ(词法解析顶层(境, 深).size(), 1u);
  // A closing 」 takes three bytes in UTF-8, so this cuts off exactly the last one and leaves the
  // outermost comment open.
  EXPECT_EQ(事故消息([&] { 词法解析顶层(境, 深.substr(0, 深.size() - 3)); }), "未关闭的注释");
  const std::string 长(1 << 20, 'a');
  EXPECT_EQ(词法解析顶层(境, 长).size(), 长.size());
  EXPECT_EQ(事故消息([&] { 词法解析顶层(境, 长 + "「" + 长); }), "未关闭的标识符");
  EXPECT_EQ(事故消息([&] { 词法解析顶层(境, 长 + "『" + 长); }), "未关闭的字符串");
}

TEST(Lexer, EqualTokensAreOneNode) {
  上下文 境;
  表达式列 词元 = 词法解析顶层(境, "甲「乙」『丙』甲「乙」『丙』");
  ASSERT_EQ(词元.size(), 6u);
  // Tokens three apart have equal text, such as the two 甲 at 0 and 3, and must be the same node in
  // one context.
  for (size_t 序 = 0; 序 < 3; ++序) EXPECT_TRUE(词元[序].同一(词元[序 + 3]));
}

TEST(Lexer, TraceShowsEveryStep) {
  上下文 境;
  境.配置.打印非常详细调试信息 = true;
  testing::internal::CaptureStderr();
  词法解析顶层(境, "甲 「乙」");
  const std::string 输出 = testing::internal::GetCapturedStderr();
  std::vector<std::string> 行们;
  // Each line must be at least 22 bytes long and end in a line feed, since the cut and the step to
  // the next line are both computed from its position.
  for (std::string_view 余 = 输出; !余.empty();) {
    const size_t 尾 = 余.find('\n');
    // Each line starts with the local time: "[YYYY-MM-DD HH:MM:SS] ".
    行们.emplace_back(余.substr(22, 尾 - 22));
    余.remove_prefix(尾 + 1);
  }
  EXPECT_THAT(行们,
              testing::ElementsAre("词法解析，【输入】：甲· ·「·乙·」    ||  【栈】：",
                                   "词法解析，【输入】：甲· ·「·乙·」    ||  【栈】：（开始符）++[]",
                                   "词法解析，【输入】： ·「·乙·」    ||  【栈】：（开始符）++[『甲』ᶜ[]]",
                                   "词法解析，【输入】：「·乙·」    ||  【栈】：（开始符）++[『甲』ᶜ[]]",
                                   "词法解析，【输入】：    ||  【栈】：（开始符）++[『甲』ᶜ[]；「 乙 」]"));
}

// The rules one character at a time, as plainly as they can be written, to hold the byte-level lexer to.
std::string 逐字词法(std::string_view 源) {
  // Positions from here on count characters, not bytes. A stray continuation byte stays with the
  // character before it, so 「 followed by \x80 does not equal 「.
  const std::vector<std::string_view> 字 = 串转通字符(源);
  // Positions past the end give false, so callers can look ahead without checking the bounds
  // first.
  auto 是 = [&](size_t 位, std::string_view 甲, std::string_view 乙 = {}) {
    return 位 < 字.size() && 字[位] == 甲 && (乙.empty() || (位 + 1 < 字.size() && 字[位 + 1] == 乙));
  };
  std::vector<std::string> 诸文;
  bool 行有词元 = false;
  for (size_t 位 = 0; 位 < 字.size();) {
    // Comments must be tested before identifiers, because both begin with 「.
    if (是(位, "「", "：")) {
      std::string 文;
      // Counts the openers inside the outermost comment. For 「：a「：b：」c：」 it rises to 1, the inner
      // closer brings it back to 0, and the next closer finds 0 and ends the token.
      int 深度 = 0;
      bool 含换行 = false;
      for (位 += 2;; ++位) {
        if (位 >= 字.size()) return "未关闭的注释";
        if (是(位, "「", "：")) {
          ++深度, ++位, 文 += "「：";
        } else if (是(位, "：", "」")) {
          if (深度-- == 0) break;
          ++位, 文 += "：」";
        } else {
          含换行 |= 字[位] == "\n";
          文 += 字[位];
        }
      }
      // The side is fixed before the line flag is cleared, so a line break inside a comment
      // affects only the comments after it.
      诸文.push_back((行有词元 ? "后「：" : "前「：") + 文 + "：」");
      位 += 2;
      if (含换行) 行有词元 = false;
    } else if (是(位, "「")) {
      std::string 文;
      for (++位; !是(位, "」"); ++位) {
        if (位 >= 字.size()) return "未关闭的标识符";
        文 += 字[位];
      }
      诸文.push_back("「" + 文 + "」");
      // A line break inside an identifier or a string does not clear the flag: a comment right
      // after one is still trailing.
      ++位, 行有词元 = true;
    } else if (是(位, "『")) {
      std::string 文;
      for (++位; !是(位, "』"); ++位) {
        if (位 >= 字.size()) return "未关闭的字符串";
        if (!是(位, "「", "：")) {
          文 += 字[位];
          continue;
        }
        std::string 名;
        // A 』 does not end an escape, so 『「：换行：』 runs to the end of the text and reports the
        // escape as open.
        for (位 += 2; !是(位, "：", "」"); ++位) {
          if (位 >= 字.size()) return "未关闭的字符串转义序列";
          名 += 字[位];
        }
        // Moves from the ： of the closer to its 」; the step of the enclosing loop then passes that
        // too.
        ++位;
        if (名 == "换行")
          文 += "\n";
        else if (名 == "制表")
          文 += "\t";
        else if (名 == "』" || 名 == "「：")
          文 += 名;
        else
          return "无法识别的转义序列：（开始）" + 名 + "（结束）";
      }
      诸文.push_back("『" + 文 + "』");
      ++位, 行有词元 = true;
    } else if (字[位] == "\n") {
      ++位, 行有词元 = false;
    } else if (字[位] == " " || 字[位] == "\t") {
      ++位;
    } else {
      诸文.emplace_back(字[位++]);
      行有词元 = true;
    }
  }
  return 间合(" ", 诸文);
}

// Delimiters, their parts and stray bytes, so that random texts reach every rule and every error.
constexpr std::string_view 碎片[] = {
    "「",   "」",
    "『",   "』",
    "：",   "「：",
    "：」", "换行",
    "制表", " ",
    "\n",   "\t",
    "\r",   "甲",
    "a",    "。",
    "\xE3", "\x80",
    "\x8C", "\x8D",
    "\xEF", "\xBC",
    "\x9A", "\xFF",
    "\xC0", std::string_view("\0", 1),
};

TEST(Lexer, ArbitraryBytesLexAsTheRulesSayOrRaise) {
  // The fixed seed repeats the same texts from run to run with the same standard library, so a
  // failure can be reproduced.
  std::mt19937 随机(20261228);
  上下文 境;
  int 成功数 = 0;
  for (int 轮 = 0; 轮 < 20000; ++轮) {
    std::string 源;
    const int 长 = std::uniform_int_distribution<int>(0, 40)(随机);
    for (int 次 = 0; 次 < 长; ++次) {
      // About a quarter of the pieces are arbitrary bytes and the rest come from 碎片, since bytes
      // alone would seldom form a delimiter.
      if (随机() % 4 == 0) {
        源 += static_cast<char>(随机() % 256);
      } else {
        源 += 碎片[随机() % std::size(碎片)];
      }
    }
    std::string 结果;
    try {
      结果 = 词法(境, 源);
      ++成功数;
    } catch (const 事故& 错) {
      // An error counts as a result too, so both lexers must also agree on which error comes
      // first.
      结果 = 错.消息;
    }
    ASSERT_EQ(结果, 逐字词法(源)) << testing::PrintToString(源);
  }
  // Both outcomes must be common, or the texts say little.
  EXPECT_GT(成功数, 2000);
  EXPECT_LT(成功数, 18000);
}

}  // namespace
}  // namespace 琪
