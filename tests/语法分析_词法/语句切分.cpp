/*
 * Tests the steps between lexing and parsing: matching a keyword at the front of the tokens,
 * splitting tokens into statements at full stops, and reading name paths from a tree or from
 * tokens. Most cases start from source text that goes through the lexer, and outcomes are compared
 * as printed tokens, names or error messages.
 */
#include "编译器核心/编译步骤/语法分析/语句切分.h"

#include <gmock/gmock.h>

#include "tests/支持/环境.h"
#include "tests/语法分析_词法/词元表示.h"
#include "基础/文本.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译步骤/语法分析/具体语法树.h"
#include "编译器核心/编译步骤/语法分析/解析栈.h"
#include "编译器核心/编译步骤/语法分析/词法分析.h"

namespace 琪 {
namespace {

using 测试::事故消息;

struct 匹配例 {
  std::string_view 源, 关键词;
  /// What follows the keyword, or "无" when it does not match.
  std::string_view 其余;
};

TEST(KeywordMatch, OnlyCharacterTokensMatchOneCharacterEach) {
  // The match takes one character token for each character of the keyword. Blanks are gone after
  // lexing, so 若 \n则 matches 若则, while 「若」, 『若』 or a comment in between stops it.
  const 匹配例 诸例[] = {
      {"", "", ""},
      {"若则", "", "若 则"},
      {"若则", "若", "则"},
      {"若则", "若则", ""},
      {"若 \n则否", "若则", "否"},
      {"若则", "若则否", "无"},
      {"「若」则", "若", "无"},
      {"『若』则", "若", "无"},
      {"若「：注：」则", "若则", "无"},
      {"，】", "，】", ""},
      {"若则", "则", "无"},
  };
  for (const auto& [源, 关键词, 其余] : 诸例) {
    上下文 境;
    const 表达式列 词元 = 词法解析顶层(境, 源);
    const std::optional<表达式段> 剩余 = 顶层匹配(词元, 关键词);
    // A match that uses up all the tokens still has a value and must not be confused with no
    // match.
    EXPECT_EQ(剩余 ? 词元表示(*剩余) : "无", 其余) << 源 << " " << 关键词;
  }
}

std::string 语句表示(std::string_view 源) {
  上下文 境;
  const 表达式列 词元 = 词法解析顶层(境, 源);
  std::vector<std::string> 诸文;
  for (表达式段 语句 : 切分顶层语句(词元)) 诸文.push_back(词元表示(语句));
  return 间合(" / ", 诸文);
}

TEST(StatementSplit, FullStopsOutsideRoundBracketsEndStatements) {
  // Only （ and ） count for depth. A ） without an opener does not take the depth below zero, so
  // 甲）。乙 still splits. An opener left unclosed keeps the depth at 1 in （（甲）。乙。, so everything
  // after it stays in one statement.
  const std::pair<std::string_view, std::string_view> 诸例[] = {
      {"", ""},
      {"。。", ""},
      {"甲。。乙。", "甲 / 乙"},
      {"甲（乙。丙）。丁", "甲 （ 乙 。 丙 ） / 丁"},
      {"甲）。乙", "甲 ） / 乙"},
      {"（甲。乙）丙）。丁", "（ 甲 。 乙 ） 丙 ） / 丁"},
      {"（（甲）。乙。", "（ （ 甲 ） 。 乙 。"},
      {"【甲。乙】", "【 甲 / 乙 】"},
      {"『甲。』「乙。」「：丙。：」。", "『甲。』 「乙。」 后「：丙。：」"},
      {"甲。「：注：」", "甲 / 后「：注：」"},
  };
  for (const auto& [源, 语句们] : 诸例) EXPECT_EQ(语句表示(源), 语句们) << 源;
}

TEST(StructureName, ProjectionsGiveTheNamesOutermostFirst) {
  上下文 境;
  const 表达式 甲 = 自由变量(境.名("甲"));
  // Each call wraps one more name around 式, so the variable is innermost and comes first in the
  // list: 甲, 乙, 丙.
  const auto 投影 = [&](const 表达式& 式, std::string_view 名) {
    return 式节点({节点::结构投影, 境.名(名)}, {式});
  };
  EXPECT_THAT(表达式结构名称转字符串列(投影(投影(甲, "乙"), "丙")), testing::ElementsAre("甲", "乙", "丙"));
  EXPECT_THAT(表达式结构名称转字符串列(甲), testing::ElementsAre("甲"));
  const 表达式 串 = 式节点({节点::字符串节点, 境.名("甲")});
  EXPECT_EQ(事故消息([&] { 表达式结构名称转字符串列(投影(串, "乙")); }),
            "文件操作路径必须是结构路径表达式，得到：『甲』[]");
  // A projection must have exactly one child. The message prints the node where the walk stopped,
  // here the inner 乙 and not the whole path.
  const 表达式 两子投影 = 式节点({节点::结构投影, 境.名("乙")}, {甲, 甲});
  EXPECT_EQ(事故消息([&] { 表达式结构名称转字符串列(投影(两子投影, "丙")); }),
            "文件操作路径必须是结构路径表达式，得到：↘乙↙[「 甲 」；「 甲 」]");
}

TEST(StructureName, TokensSpellNamesBetweenZhi) {
  const std::tuple<std::vector<std::string_view>, std::string_view, std::string_view> 诸例[] = {
      {{}, "「甲」之「乙」", "甲,乙"},
      {{"上"}, "「甲」", "上,甲"},
      {{}, "", "名称不可为空"},
      {{"上"}, "", "结构名只能由方括号标识符和之组成：[]"},
      {{}, "之「甲」", "结构名不可用之开头，且不可出现连续的之"},
      {{}, "「甲」之之「乙」", "结构名不可用之开头，且不可出现连续的之"},
      {{}, "「甲」之", "之字不可作结尾"},
      {{}, "「甲」「乙」", "结构名中自由变量之后只能出现之：[「 乙 」]"},
      {{}, "「甲」之『乙』", "结构名只能由方括号标识符和之组成：[『乙』[]]"},
      {{"下", "上"}, "「甲」之「乙」", "下,上,甲,乙"},
      {{"", "上"}, "「甲」", "结构名栈中应该只存在绑定"},
  };
  for (const auto& [已读, 源, 结果] : 诸例) {
    上下文 境;
    // The empty text stands for an element that is no binding.
    栈 已读栈;
    // Names are pushed in reading order, so the bottom of the stack comes first in the result: 下
    // and 上 before 甲 and 乙.
    for (std::string_view 名 : 已读) {
      已读栈 = 已读栈.压入(名.empty() ? 栈素::栈文件结尾() : 栈素::栈绑定(境.名(名), {}, {}));
    }
    const 表达式列 词元 = 词法解析顶层(境, 源);
    std::string 文;
    // 文 is assigned only when no error is raised, so the check below compares either the names or
    // the message.
    const std::string 消息 = 事故消息([&] { 文 = 名称间合(",", 解结构名(已读栈, 词元)); });
    EXPECT_EQ(文.empty() ? 消息 : 文, 结果) << 源;
  }
}

}  // namespace
}  // namespace 琪
