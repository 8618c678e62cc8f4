// The pure parts of the generator: escaping, type text, the model of a file read through the real parser and
// type checker, and the page text.

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <filesystem>

#include "tests/支持/环境.h"
#include "基础/错误.h"
#include "工具/文档网站生成器/文档模型.h"
#include "工具/文档网站生成器/类型表示.h"
#include "工具/文档网站生成器/网页.h"
#include "工具/文档网站生成器/网页转义.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/文件定义.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"
#include "编译器核心/编译步骤/名称解析/名称解析.h"
#include "编译器核心/编译步骤/类型检查/类型检查.h"
#include "编译器核心/编译步骤/语法分析/编译单元解析.h"

namespace 琪 {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Escaping works byte by byte and is not idempotent: the input `&lt;` comes out as `&amp;lt;`, so
// a text must pass through it once only.
TEST(HtmlEscape, MapsTheFourCharactersAndCopiesEveryOtherByte) {
  using namespace std::string_literals;
  // The `s` suffix keeps the zero byte inside the string; a plain literal would end there and the
  // `<` behind it would go untested. The last row puts `<` after a lone UTF-8 lead byte, which
  // must not swallow it as part of a character.
  const std::pair<std::string, std::string> 例们[] = {
      {"", ""},           {"甲乙 abc", "甲乙 abc"},    {"&<>\"", "&amp;&lt;&gt;&quot;"}, {"&lt;", "&amp;lt;"},
      {"'\t\n", "'\t\n"}, {"前\0后<"s, "前\0后&lt;"s}, {"\xE4<\x80", "\xE4&lt;\x80"},
  };
  for (const auto& [入, 出] : 例们) EXPECT_EQ(转义网页文字(入), 出) << 入;
}

TEST(HtmlEscape, NamesAndVoidElements) {
  // The empty name is refused as well, and the message repeats the name unchanged.
  for (std::string_view 坏 : {"", " a", "a<", ">", "a=b", "\""}) {
    EXPECT_EQ(测试::事故消息([&] { 验证网页名称(坏); }), fmt::format("无效的网页名称：{}", 坏));
  }
  // Names are checked against a short list of breaking characters, not against an alphabet:
  // Chinese text, a slash, an ampersand and an apostrophe all pass.
  for (std::string_view 好 : {"data-han", "名称", "A:b/'&"}) {
    EXPECT_EQ(测试::事故消息([&] { 验证网页名称(好); }), "（没有事故）");
  }
  // The lookup is case-sensitive, so `BR` counts as an ordinary element.
  EXPECT_TRUE(空元素吗("br"));
  EXPECT_TRUE(空元素吗("link"));
  EXPECT_FALSE(空元素吗("BR"));
  EXPECT_FALSE(空元素吗("div"));
  EXPECT_FALSE(空元素吗(""));
}

// The nodes that the type-text tables are made of.
表达式 内建(内建常量 常量) { return 式节点({节点::内建节点, 常量}); }
// The last child is the result and those before it are parameters: three children read as a
// function that returns a function, one child as that child alone, none as an unknown type.
表达式 箭头(std::initializer_list<表达式> 子) { return 式节点(节点::箭头类型节点, 子); }
// A call's arguments have to be wrapped in this node; standing alone it has no type text.
表达式 参数(表达式 子) { return 式节点({节点::参数节点, 显式}, {std::move(子)}); }

TEST(TypeText, RendersEveryForm) {
  上下文 境;
  const 表达式 整 = 内建(内建类型整数), 串 = 内建(内建类型字符串);
  // Only the last name, 「列」, reaches the text. The number, the file and the child node are there
  // to show that they do not.
  const 表达式 列 = 式节点(节点名称::唯一构造器节点(7, 境.名("甲。琪"), 境.名("列")), {内建(内建类型元类型)});
  // A source range around a type leaves no trace in the text, which is that of its child.
  const 表达式 范围 = 式节点({节点::源码范围标注节点, 境.保管(源码范围{})}, {整});
  // Bound variables count outwards from 1 at the nearest binder: under 甲 and then 乙, variable 2 is
  // 甲 and variable 1 is 乙. A binder without a name is worded as 所承类型. Nodes of an unexpected
  // shape, such as an argument with two children or a built-in with one, give 「未知类型」 in their
  // place, and the text around them is still written.
  const std::pair<表达式, std::string_view> 例们[] = {
      {串, "「字符串」"},
      {内建(内建类型元类型), "「元类型」"},
      {箭头({整, 串}), "化「整数」而「字符串」"},
      {箭头({整, 整, 整}), "化「整数」而化「整数」而「整数」"},
      {箭头({整}), "「整数」"},
      {箭头({}), "「未知类型」"},
      {式节点(节点::函数调用, {列, 参数(整)}), "（「列」于「整数」）"},
      {式节点(节点::函数调用, {列, 式节点({节点::参数节点, 显式}, {整, 整}), 参数(串)}),
       "（「列」于「未知类型」于「字符串」）"},
      {式节点(节点::函数调用), "（）"},
      {式节点(节点::元组类型节点, {整, 串}), "（「整数」合「字符串」）"},
      {式节点(节点::元组类型节点, {整}), "（「整数」）"},
      {式节点({节点::隐式派类型节点, 1}, {绑定(境.名("甲"), 箭头({绑定变量(1), 绑定变量(1)}))}),
       "承「甲」而化「甲」而「甲」"},
      {绑定({}, 箭头({绑定变量(1), 绑定变量(1)})), "承一类型而化「所承类型」而「所承类型」"},
      {绑定(境.名("甲"), 绑定(境.名("乙"), 箭头({绑定变量(2), 绑定变量(1)}))),
       "承「甲」而承「乙」而化「甲」而「乙」"},
      {绑定(境.名("」 "), 绑定变量(1)), "承「」 」而「」 」"},
      {式节点({节点::文件定义引用节点, 境.名("乙。琪"), 境.名("选项"), 3}), "「选项」"},
      {式节点({节点::文件引用节点, 境.名("乙。琪")}), "「模块」"},
      {范围, "「整数」"},
      {自由变量(境.名("某")), "「某」"},
      {式节点({节点::内建节点, 内建类型整数}, {整}), "「未知类型」"},
      {式节点({节点::隐式派类型节点, 1}), "「未知类型」"},
      {参数(整), "「未知类型」"},
      {式节点({节点::展开后内建节点, 内建类型整数}), "「未知类型」"},
  };
  for (const auto& [类, 文] : 例们) EXPECT_EQ(文档类型表示(类), 文) << 文;
  // One binder stands around a variable that asks for the second, so this is a failure and not an
  // unknown type.
  EXPECT_EQ(测试::事故消息([&] { 文档类型表示(绑定(境.名("甲"), 绑定变量(2))); }), "索引异常");
}

// Without brackets, 化「整数」而「整数」合「整数」 would not show whether the tuple belongs to the function's
// result or holds the function as its first element.
TEST(TypeText, BracketsAFunctionOrABinderThatStandsAsAnElementOrAnArgument) {
  上下文 境;
  const 表达式 整 = 内建(内建类型整数), 串 = 内建(内建类型字符串);
  auto 元组 = [](std::initializer_list<表达式> 子) { return 式节点(节点::元组类型节点, 子); };
  auto 构造器 = [&](std::string_view 名) {
    return 式节点(节点名称::唯一构造器节点(1, 境.名("甲。琪"), 境.名(名)), {});
  };
  // The binder has to come from the caller: 隐式(整) has none, and the table below expects it to read
  // as plain 「整数」 without brackets.
  auto 隐式 = [](表达式 体) { return 式节点({节点::隐式派类型节点, 1}, {std::move(体)}); };
  const 表达式 整到整 = 箭头({整, 整});
  const 表达式 乙到乙 = 隐式(绑定(境.名("乙"), 箭头({绑定变量(1), 绑定变量(1)})));
  // Brackets must survive this wrapper: the decision follows the type inside the annotation, not
  // the kind of the outermost node.
  const 表达式 范围 = 式节点({节点::源码范围标注节点, 境.保管(源码范围{})}, {整到整});
  const 表达式 甲 = 绑定变量(1);
  // Brackets depend on how the element reads. An arrow with the single child 整 reads 「整数」 and gets
  // none, while an arrow whose single child is a function reads as that function and gets them. A
  // tuple or a call already brings its own pair, so a tuple inside a tuple shows two only because
  // of the function within.
  const std::pair<表达式, std::string_view> 例们[] = {
      {隐式(绑定(境.名("甲"), 箭头({元组({箭头({内建(内建类型有), 甲}), 箭头({串, 甲})}), 甲}))),
       "承「甲」而化（（化「有」而「甲」）合（化「字符串」而「甲」））而「甲」"},
      {元组({整到整, 整}), "（（化「整数」而「整数」）合「整数」）"},
      {元组({整, 整到整}), "（「整数」合（化「整数」而「整数」））"},
      {式节点(节点::函数调用, {构造器("映"), 参数(整到整), 参数(整)}),
       "（「映」于（化「整数」而「整数」）于「整数」）"},
      {式节点(节点::函数调用, {构造器("列"), 参数(整到整)}), "（「列」于（化「整数」而「整数」））"},
      {元组({乙到乙, 整}), "（（承「乙」而化「乙」而「乙」）合「整数」）"},
      {元组({绑定({}, 绑定变量(1))}), "（（承一类型而「所承类型」））"},
      {元组({范围, 箭头({整到整})}), "（（化「整数」而「整数」）合（化「整数」而「整数」））"},
      // What begins otherwise, and a function type as a parameter or a result, keeps the text it had.
      {元组({箭头({整}), 隐式(整), 元组({整到整})}), "（「整数」合「整数」合（（化「整数」而「整数」）））"},
      {箭头({式节点(节点::函数调用, {构造器("列"), 参数(整)}), 整}), "化（「列」于「整数」）而「整数」"},
      {箭头({整到整, 整到整}), "化化「整数」而「整数」而化「整数」而「整数」"},
  };
  for (const auto& [类, 文] : 例们) EXPECT_EQ(文档类型表示(类), 文) << 文;
  // With no binder at all, even variable 1 is out of range.
  EXPECT_EQ(测试::事故消息([&] { 文档类型表示(绑定变量(1)); }), "索引异常");
}

TEST(DisplayPath, StripsTheRootAndItsSeparatorOnly) {
  // A shared prefix is not enough, it must end at a separator: `/a/bc/x。琪` stays whole under
  // `/a/b`. The root itself stays whole too, as stripping it would leave nothing to show.
  const std::tuple<std::string_view, std::string_view, std::string_view> 例们[] = {
      {"/a/b", "/a/b/c。琪", "c。琪"},        {"/a/b/", "/a/b/c。琪", "c。琪"},
      {"/a/b", "/a/b/d/e。琪", "d/e。琪"},    {"/a/b/", "/a/b/d/e。琪", "d/e。琪"},
      {"/a/b", "/a/bc/x。琪", "/a/bc/x。琪"}, {"/a/b", "/a/b", "/a/b"},
  };
  for (const auto& [根, 路径, 显示] : 例们) EXPECT_EQ(相对显示路径(根, 路径), 显示) << 根 << " " << 路径;
}

// A file parsed, resolved and type-checked as the driver does it, its checked definitions left in the cache.
std::vector<文档模块> 检查并建模(上下文& 境, const std::vector<std::pair<std::string, std::string>>& 文件们) {
  // The files are written under relative names, so the caller must hold a temporary directory
  // before calling this. The callback keeps its own copy of the path.
  const std::string 目录 = std::filesystem::current_path().string();
  境.部件<树组缓存表>().设定输出路径(
      [目录](std::string_view 源) { return fmt::format("{}/缓存/{}", 目录, 源); });
  std::vector<std::string> 路径们;
  for (const auto& [名, 文] : 文件们) {
    测试::写入(名, 文);
    名称 文件 = 境.名(名);
    // Each step takes the result of the one before: parsed definitions, then resolved ones, then
    // checked ones.
    文件定义列 解析后 = 进行文件名称解析顶层(境, 文件, 抽象语法解析源文件及语义标记(境, 文件).定义列);
    文件结构检查结果 检查后 = 进行文件结构检查顶层(境, 文件, 解析后);
    境.部件<树组缓存表>().记下(文件, "检查后定义", std::move(检查后.检查后定义));
    路径们.push_back(名);
  }
  // Only the context and the paths are handed over, so the definitions recorded in the loop reach
  // the model through 境 alone.
  return 构建文档模块们(境, "", 路径们);
}

std::string 名称们文字(const 文档模块& 模块) {
  std::string 果;
  for (const 文档名称& 名 : 模块.名称们) 果 += fmt::format("{} : {} 〔{}〕\n", 名.名称, 名.类型表示, 名.说明);
  return 果;
}

// Three places feed a description: before the type declaration, inside it ahead of its full stop,
// and before the definition. They are joined in source order with a blank line between. A comment
// between a name and its verb, before a bare expression or at the end of the file belongs to no
// name.
TEST(DocumentationModel, JoinsTheCommentsOfATypeDeclarationAndItsDefinition) {
  测试::临时目录 目录;
  上下文 境;
  auto 模块们 = 检查并建模(境, {{"甲。琪",
                                 "「：恒等<函数>：」「恒」乃承「甲」而化「甲」而「甲」也「：乃尾：」。\n"
                                 "「：「x」原样返回 & 不变：」「恒」「：名上注释：」者会「x」而「x」也。\n"
                                 "「整数」即《《内建类型：整数》》也。\n"
                                 "「：：」「一」乃「整数」也「：一说明：」。\n"
                                 "「一」者「1」也。\n"
                                 "「：孤注释：」「一」。\n"
                                 "「：文件尾：」\n"}});
  ASSERT_EQ(模块们.size(), 1u);
  EXPECT_EQ(模块们[0].显示名, "甲。琪");
  EXPECT_EQ(名称们文字(模块们[0]),
            "恒 : 承「甲」而化「甲」而「甲」 〔恒等<函数>\n\n乃尾\n\n「x」原样返回 & 不变〕\n"
            "整数 : 「元类型」 〔〕\n"
            "一 : 「整数」 〔一说明〕\n");
  // The same text has to arrive escaped but with its line breaks intact. The module number counts
  // from 1.
  std::string 页 = 编制模块网页("甲。琪", "甲。琪", 模块们, 1);
  EXPECT_THAT(页, HasSubstr("<h3>恒</h3>"));
  EXPECT_THAT(页, HasSubstr("<code>承「甲」而化「甲」而「甲」</code>"));
  EXPECT_THAT(页, HasSubstr(R"(<p class="symbol-description">恒等&lt;函数&gt;)"
                            "\n\n"
                            "乃尾\n\n「x」原样返回 &amp; 不变</p>"));
  // 整数 has no comment, so its card carries the placeholder.
  EXPECT_THAT(页, HasSubstr(R"(<p class="symbol-description is-empty">暂无说明。</p>)"));
  EXPECT_THAT(页, Not(HasSubstr("孤注释")));
  EXPECT_THAT(页, Not(HasSubstr("文件尾")));
  EXPECT_THAT(页, Not(HasSubstr("名上注释")));
}

TEST(DocumentationModel, NamesEveryDeclarationFormThroughCommentWrappers) {
  测试::临时目录 目录;
  上下文 境;
  // A comment stands in front of each name, and for 起 and 乙 another one right behind it; the
  // second must neither hide the name nor join its text. The last line is an expression, so it
  // must add no fifth pair.
  测试::写入("甲。琪",
             "「：类型：」「类型」即《《内建类型：元类型》》也。\n"
             "「：自然数：」「自然数」立「类型」也。\n"
             "「：起：」「起」「：名：」立「自然数」也。\n"
             "「：乙：」「乙」「：名：」乃「自然数」也。\n"
             "「：无名：」「起」。\n");
  std::string 果;
  for (const 说明对& 对 : 读取模块说明(境, 境.名("甲。琪"))) 果 += fmt::format("{}={};", 对.名称, 对.说明);
  EXPECT_EQ(果, "类型=类型;自然数=自然数;起=起;乙=乙;");
}

// A file that the run has not parsed is parsed only where comments are; the result must be the same.
TEST(DocumentationModel, ReadsTheSameCommentsWhetherOrNotTheRunParsedTheFile) {
  测试::临时目录 目录;
  // 尾 follows the full stop of 乙 on the same line, yet it belongs to 丙, the next declaration: the
  // full stop decides, not the line. The empty comment before 丙 adds nothing, and 末 has no
  // declaration after it.
  测试::写入("甲。琪",
             "「：独行：」\n「甲」乃「整数」也。\n「甲」者「1」也。\n「乙」者「2」也。「：尾：」\n"
             "「：：」「丙」者「3」也。\n「丁」者「4」也。\n「：末：」\n");
  const auto 说明文字 = [](上下文& 境) {
    std::string 果;
    for (const 说明对& 对 : 读取模块说明(境, 境.名("甲。琪"))) 果 += fmt::format("{}={};", 对.名称, 对.说明);
    return 果;
  };
  // Two contexts are needed, because what 解析源文件 leaves in the first would otherwise serve both
  // readings.
  上下文 已解析;
  解析源文件(已解析, 已解析.名("甲。琪"));
  上下文 未解析;
  // Comparing with a fixed text first keeps the two readings from agreeing on a wrong result.
  EXPECT_EQ(说明文字(未解析), "甲=独行;丙=尾;");
  EXPECT_EQ(说明文字(已解析), 说明文字(未解析));
}

TEST(DocumentationModel, LeavesOutPrivateAndAnonymousNamesAndCounts) {
  上下文 境;
  const 表达式 整 = 式节点({节点::内建节点, 内建类型整数});
  // The flag marks a public name. 乙 drops out by its flag, the third entry by its name although
  // its flag is set, and the repeated 甲 stays twice.
  文件定义列 定义们{{境.名("甲"), true, 构造检查后普通定义项(整, 整)},
                    {境.名("乙"), false, 构造检查后普通定义项(整, 整)},
                    {境.名("《《内部匿名顶层表达式_3"), true, 构造检查后普通定义项(整, 整)},
                    {境.名("甲"), true, 构造检查后普通定义项(整, 整)}};
  // Comments are gathered by name: both texts for 甲 become 「一」, a blank line and 「三」, and each of
  // its two entries gets the whole. 丙 has a comment but no definition, so it yields no entry.
  const std::vector<说明对> 对们{{境.名("甲"), "一"}, {境.名("丙"), "二"}, {境.名("甲"), "三"}};
  说明索引 说明们 = 索引声明说明(对们);
  std::vector<文档名称> 名称们 = 收集公开名称(境.名("甲。琪"), 0, 定义们, 说明们);
  ASSERT_EQ(名称们.size(), 2u);
  EXPECT_EQ(名称们[0].说明, "一\n\n三");
  EXPECT_EQ(名称们[1].说明, "一\n\n三");
  std::vector<文档模块> 模块们{{"a", "a", 名称们}, {"b", "b", {}}};
  EXPECT_EQ(统计公开名称(模块们), 2);
  EXPECT_EQ(统计公开名称({}), 0);
}

TEST(DocumentationModel, MergesCommentsWithoutEmptyTexts) {
  上下文 境;
  // An empty text must not bring its own separator, or 一 and 二 would stand two blank lines apart.
  std::vector<名称> 前{境.名("一"), 境.名(""), 境.名("二")}, 后{境.名(""), 境.名("三")}, 空{境.名("")};
  EXPECT_EQ(合并注释(前, 后), "一\n\n二\n\n三");
  EXPECT_EQ(合并注释(空, 空), "");
}

// Two names, none and one: the sum of 3 equals the number of modules, so the totals on the index
// page do not tell the two counts apart.
std::vector<文档模块> 三个模块() {
  return {
      {"甲/一。琪", "/p/甲/一。琪", {{"名<1>", "「整数」", ""}, {"b", "化\"a\"而'b'", "行一\n行二 & 止"}}},
      {"二。琪", "/p/二。琪", {}},
      {"三。琪", "/p/三。琪", {{"c", "「c」", ""}}}};
}

TEST(HtmlPages, MarksOnlyTheCurrentModuleInTheSidebar) {
  std::vector<文档模块> 模块们 = 三个模块();
  网页编制器 编制器("项目 <a>", "入口。琪", 模块们);
  // A substring match shows only that a mark exists; counting shows that no second module carries
  // it.
  auto 次数 = [](const std::string& 页, std::string_view 文) {
    size_t 数 = 0;
    for (size_t 位 = 页.find(文); 位 != std::string::npos; 位 = 页.find(文, 位 + 1)) ++数;
    return 数;
  };
  // Module 2 is the one without names, so this page also covers the zero counts and the
  // empty-state card.
  std::string 页 = 编制器.模块网页(2);
  EXPECT_EQ(次数(页, "is-current"), 1u);
  EXPECT_THAT(
      页,
      HasSubstr(
          R"(<li><a class="is-current" aria-current="page" href="模块-2.html"><span class="module-index">2</span><span class="module-link-name">二。琪</span><span class="module-count">0</span></a></li>)"));
  EXPECT_THAT(页, HasSubstr("<title>二。琪 · 项目 &lt;a&gt;</title>"));
  EXPECT_EQ(
      页.substr(页.find(R"(<main id="正文">)")),
      R"(<main id="正文"><a class="back-link" href="index.html">← 全部模块</a><section class="module-section"><header class="module-heading"><div class="module-orbit" aria-hidden="true"><span>2</span></div>)"
      R"(<div class="module-title"><p class="eyebrow">模块 / 2</p><h2>二。琪</h2><p class="source-path">/p/二。琪</p></div><div class="module-total"><strong>0</strong><span>公开名称</span></div></header>)"
      R"(<div class="symbol-grid"><div class="empty-state"><span aria-hidden="true">◇</span><p>此模块没有公开名称。</p></div></div></section>)"
      R"(<footer class="page-footer"><span>由琪语静态生成</span><a href="#正文">返回顶部 ↑</a></footer></main></div></body></html>)");
  // This page has no descriptions, and the markup itself adds no line breaks; those in the cards
  // below come from the description text.
  EXPECT_EQ(页.find('\n'), std::string::npos);
  EXPECT_TRUE(页.ends_with(网页公共结尾));

  std::string 首页 = 编制器.索引网页();
  EXPECT_EQ(次数(首页, "is-current"), 0u);
  EXPECT_THAT(首页, HasSubstr("<title>模块总览 · 项目 &lt;a&gt;</title>"));
  EXPECT_THAT(
      首页,
      HasSubstr(
          R"(<div class="top-stats"><span><strong>3</strong> 模块</span><i></i><span><strong>3</strong> 名称</span></div>)"));
  EXPECT_THAT(
      首页,
      HasSubstr(
          R"(<a class="module-overview-card" href="模块-1.html"><span class="overview-number">1</span><div><h2>甲/一。琪</h2><p>2 个公开名称</p></div><span class="overview-arrow" aria-hidden="true">↗</span></a>)"));
  EXPECT_THAT(首页, Not(HasSubstr("back-link")));

  // The cards are checked without the page around them: the apostrophe stays as it is, the quotes
  // are escaped, and an empty description also changes the paragraph's class.
  std::string 卡片 = 渲染名称们(模块们[0].名称们);
  EXPECT_EQ(
      卡片,
      R"(<article class="symbol-card"><div class="symbol-heading"><h3>名&lt;1&gt;</h3><span class="visibility"><span aria-hidden="true"></span>公开</span></div><pre class="type-signature"><code>「整数」</code></pre><p class="symbol-description is-empty">暂无说明。</p></article>)"
      R"(<article class="symbol-card"><div class="symbol-heading"><h3>b</h3><span class="visibility"><span aria-hidden="true"></span>公开</span></div><pre class="type-signature"><code>化&quot;a&quot;而'b'</code></pre><p class="symbol-description">行一)"
      "\n"
      R"(行二 &amp; 止</p></article>)");
}

TEST(HtmlPages, EmptySiteAndThePackageBackLink) {
  // The entry text alone decides on the back link: exactly `包说明.html` brings it, while the same
  // name behind a folder, tried below, does not.
  网页编制器 空站("题", "包说明.html", {});
  EXPECT_EQ(
      空站.索引网页(),
      R"(<!doctype html><html lang="zh-CN"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1"><meta name="color-scheme" content="light"><meta name="description" content="琪语模块与公开 API 文档"><title>模块总览 · 题</title><link rel="stylesheet" href="界面.css"><link rel="stylesheet" href="主题.css"><script defer src="通用.js"></script></head>)"
      R"(<body><div data-qiyu-site="docs" data-home="index.html"></div><a class="skip-link" href="#正文">跳到正文</a><div class="ambient" aria-hidden="true"></div><header class="topbar"><a class="brand" href="index.html"><span class="brand-mark">琪</span><span><strong>琪语文档</strong><small>API ATLAS</small></span></a><div class="build-origin"><span>入口</span><code>包说明.html</code></div><div class="top-stats"><span><strong>0</strong> 模块</span><i></i><span><strong>0</strong> 名称</span></div></header>)"
      R"(<div class="layout"><aside class="sidebar"><div class="sidebar-intro"><p class="eyebrow">模块目录</p><h2>模块星图</h2><p data-han="浏览本次生成的模块公开接口。" data-wen="阅此次所录诸篇之公名。">浏览本次生成的模块公开接口。</p></div><nav aria-label="模块目录"><ol></ol></nav><footer><span class="status-dot"></span>静态生成</footer></aside><main id="正文">)"
      R"(<a class="back-link" href="包说明.html" data-han="包说明" data-wen="包之说">包说明</a><section class="hero"><div><p class="eyebrow">接口参考</p><h1>题</h1><p class="hero-copy">选择模块，查看其公开名称、中文类型与源码注释。</p></div><div class="hero-metrics"><div><span>模块</span><strong>0</strong></div><div><span>公开名称</span><strong>0</strong></div></div></section><section class="module-overview" aria-label="全部模块"></section>)"
      R"(<footer class="page-footer"><span>由琪语静态生成</span><a href="#正文">返回顶部 ↑</a></footer></main></div></body></html>)");
  EXPECT_THAT(编制索引网页("题", "x/包说明.html", {}), Not(HasSubstr("back-link")));
  // Ten blank modules reach a two-digit number, which must appear in the link and the index
  // without padding.
  std::vector<文档模块> 十个(10);
  EXPECT_THAT(编制模块网页("题", "e", 十个, 10),
              HasSubstr(R"(href="模块-10.html"><span class="module-index">10</span>)"));
  EXPECT_EQ(模块页面名(3), "模块-3.html");
}

}  // namespace
}  // namespace 琪
