/*
 * Checks the JSON writer and reader against fixed texts and against each other. The writer's calls
 * chain and place the commas themselves, while the reader takes its text piece by piece from the
 * front, so its calls must follow the order of the text. 癸象规范文本 reads a whole text and gives its
 * compact form, or raises with the unread rest and the parse stack.
 */
#include <gtest/gtest.h>

#include "tests/支持/环境.h"
#include "基础/癸象写者.h"
#include "基础/癸象读者.h"

namespace 琪::测试 {
namespace {

using namespace std::string_literals;
using 文本对 = std::pair<const char*, const char*>;

TEST(Json, WriterPlacesCommasAndNoWhitespace) {
  癸象写者 写者;
  写者.开对象().键("名").字符串("a\"b").键("数").开数组().整数(INT64_MIN).小数(1.5).空().爻(true);
  写者.开对象().关对象().关数组().键("\t"s).开数组().关数组().关对象();
  EXPECT_EQ(写者.文本(), R"({"名":"a\"b","数":[-9223372036854775808,1.500000,null,true,{}],"\t":[]})");
}

TEST(Json, AnyBytesSurviveARoundTrip) {
  std::string 串 = "\x80\"\x80\\\x80";
  // The cast wraps every 256 steps, so each byte value occurs many times, zero, quotes and control
  // characters included.
  for (int 序 = 0; 序 < 10'000; ++序) 串 += static_cast<char>(序);
  癸象写者 写者;
  const std::string 文本(写者.开数组().字符串(串).开对象().键(串).字符串(串).关对象().关数组().文本());
  EXPECT_EQ(癸象规范文本(文本), 文本);
  癸象读者 读者(文本);
  EXPECT_TRUE(读者.取("["));
  EXPECT_EQ(读者.取字符串(), 串);
  // One call can take several marks in a row.
  EXPECT_TRUE(读者.取(",{"));
  EXPECT_TRUE(读者.取键(串));
  EXPECT_EQ(读者.取字符串(), 串);
  EXPECT_TRUE(读者.取("}]"));
  EXPECT_TRUE(读者.已结束());
}

TEST(Json, ReaderAcceptsItsDialect) {
  // Repeated keys stay, in order. A number with a point becomes a float, read up to a second
  // point, and a lone "." is 0; one without a point is an integer that stops at INT64_MAX.
  const 文本对 诸例[] = {
      {" [ [ ] ,\t{ } ]\n", "[[],{}]"},
      {R"({"k" : 1, "k" : [null, true, false]})", R"({"k":1,"k":[null,true,false]})"},
      {"[007,1.,.5,1.2.3,.,99999999999999999999]",
       "[7,1.000000,0.500000,1.200000,0.000000,9223372036854775807]"},
      {R"("\"\\\/\b\f\n\r\t")", "\"\\\"\\\\/\b\f\\n\r\\t\""},
  };
  for (const auto& [文本, 规范] : 诸例) EXPECT_EQ(癸象规范文本(文本), 规范);
}

TEST(Json, SyntaxErrorsShowTheRestAndTheStack) {
  // The stack is shown from its top, so "12 34" lists 34 before 12. A stray \x80 joins the
  // character before it, which is why "[12\x80]" fails at the 2 with 1 already read.
  const 文本对 诸例[] = {
      {" ", "40不期待的文件结尾"},
      {R"({"a":)", R"(40不期待的文件结尾关键字:+象"a"+未完成对象空)"},
      {"12 34", "40不期待的文件结尾象34+象12"},
      {"[1,[2,3]", "40不期待的文件结尾象[2,3]+未完成数组"},
      {"[1,x]", "不期待的字符：x]\n\n，未完成数组"},
      {"[1,]", "不期待的字符：]\n\n，未完成数组"},
      {"[1 2]", "不期待的字符：]\n\n，象2|||||象1|||||未完成数组空"},
      {R"({"a" 1})", "不期待的字符：}\n\n，象1|||||象\"a\"|||||未完成对象空"},
      {R"({"a":1,})", "不期待的字符：}\n\n，未完成对象"},
      {"{1:2}", "不期待的字符：:2}\n\n，象1|||||未完成对象空"},
      {"-1", "不期待的字符：-1\n\n，"},
      {"null\r", "不期待的字符：\r\n\n，象null"},
      {"[\x80]", "不期待的字符：[\x80]\n\n，"},
      {"[1\x80]", "不期待的字符：1\x80]\n\n，未完成数组空"},
      {"[12\x80]", "不期待的字符：2\x80]\n\n，象1|||||未完成数组空"},
      {"[] \x80", "不期待的字符： \x80\n\n，象[]"},
      {"[1]\x80", "不期待的字符：]\x80\n\n，象1|||||未完成数组空"},
  };
  for (const 文本对& 例 : 诸例) EXPECT_EQ(事故消息([&] { 癸象规范文本(例.first); }), 例.second);
}

TEST(Json, RejectionGivesTheSyntaxErrorFirst) {
  const 癸象读者 好(R"([1, {"a" : [ 2 ]}])");
  EXPECT_EQ(事故消息([&] { 好.拒绝("结构不正确："); }), "结构不正确：");
  // The number is a byte position, and the value that starts there, after blanks, is shown in
  // compact form.
  EXPECT_EQ(事故消息([&] { 好.拒绝("结构不正确：", 3); }), R"(结构不正确：{"a":[2]})");
  const 癸象读者 坏("[1,");
  // The text itself is broken, so its syntax error replaces the caller's message.
  EXPECT_EQ(事故消息([&] { 坏.拒绝("结构不正确：", 1); }), "40不期待的文件结尾未完成数组");
}

TEST(Json, CompactSkipTakesOneWholeValueOrNothing) {
  const std::string 长串 = "\"" + std::string(37, 'x') + "\\\"" + std::string(20, '\x80') + "\"";
  // The second column is the count of bytes taken, where 0 means refusal with the position
  // unmoved. In the first case the closing bracket after the 47 bytes is left unread. Any blank
  // makes a value not compact.
  const std::pair<std::string, size_t> 诸例[] = {
      {R"({"a":[1,-2.5,"x\"",true,false,null,{},[]],"":.}])", 47},
      {"[[[]]]]", 6},
      {长串 + ",", 长串.size()},
      {"007,", 3},
      {"[1 ]", 0},
      {" 1", 0},
      {R"("ab)", 0},
      {"-", 0},
      {"-x", 0},
      {"[1,]", 0},
      {R"({"a"})", 0},
      {R"({"a":1,})", 0},
      {R"({1:2})", 0},
      {R"("\u0041")", 0},
      {"tru", 0},
      {"[1", 0},
      {"", 0},
  };
  for (const auto& [文本, 长] : 诸例) {
    癸象读者 读者(文本);
    EXPECT_EQ(读者.跳过紧凑值(), 长 > 0) << 文本;
    EXPECT_EQ(读者.位置(), 长) << 文本;
  }
}

TEST(Json, MalformedStringsAreFatal) {
  EXPECT_EQ(致命消息([] { 癸象规范文本(R"("\u0041")"); }), "JSON字符串中的转义字符不合法");
  for (const char* 文本 : {R"("abc)", R"("\u\")", R"("\)"})
    EXPECT_EQ(致命消息([&] { 癸象规范文本(文本); }), "JSON字符串必须以引号结束");
}

}  // namespace
}  // namespace 琪::测试
