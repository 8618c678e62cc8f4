// The system's three JSON readers on one table of texts: the recursive-descent and the shift-reduce reader of
// the extension library, each run by one program, and the tool's own reader. Each row states how the readers
// are meant to relate on its text, so the differences by design are named and every other text must agree.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/支持/测试包.h"
#include "tests/支持/环境.h"
#include "tests/程序/支持.h"
#include "基础/癸象读者.h"

namespace 琪::测试 {
namespace {

namespace fs = std::filesystem;

enum class 关系 {
  // All three read the same value.
  同值,
  // All three reject the text, and the two shift-reduce readers word it alike.
  同拒,
  // A number with a point but no digit on one side of it, or with several points: the shift-reduce readers
  // take
  // it as a float, the recursive-descent reader rejects it.
  点号数,
  // An escape other than n, t, backslash and quote: the shift-reduce readers decode it, the recursive-descent
  // reader rejects it.
  多余转义,
  // A malformed string literal: the recursive-descent reader raises, the shift-reduce reader ends the
  // program,
  // and the tool's reader fails fatally, with the same message as the shift-reduce one.
  坏串,
};

struct 对照例 {
  std::string 文本;
  关系 预期;
};

std::vector<对照例> 诸例() {
  std::vector<对照例> 例们;
  const auto 加 = [&](关系 预期, std::initializer_list<std::string_view> 文本们) {
    for (std::string_view 文本 : 文本们) 例们.push_back({std::string(文本), 预期});
  };
  加(关系::同值, {"[]",
                  "{}",
                  "[ ]",
                  "{ }",
                  "[[],{}]",
                  "[{},[]]",
                  "0",
                  "42",
                  "007",
                  "0.0",
                  "4.0",
                  "1.5",
                  "00.50",
                  "0.1",
                  "1234567.1234567",
                  "0.0000001",
                  "99999999999999999999",
                  "true",
                  "false",
                  "null",
                  R"("")",
                  R"("串")",
                  "\"名字🙂\"",
                  R"("\"\\\n\t")",
                  R"("\\n")",
                  "\"原样\t\n\r\x01/\"",
                  " \t\n[ 1 ,\n{ \"k\" : [ ] } ]\n",
                  R"({"k":1,"k":2})",
                  R"({"a":{"b":[true,false,null]},"c":[1,2.5,"x"]})",
                  R"({"名":"a\"b","数":[1,1.500000,null,true]})",
                  R"(["}",":","[",",","{"])"});
  加(关系::同值, {std::string(500, '[') + std::string(500, ']')});
  加(关系::同拒,
     {"",           " \t\n",    "x",     "-1",        "-0.500000", "inf",         "nan",      "1 2",
      "12 34",      "[1,]",     "[,1]",  "[,",        "{,",        R"({"a":1,})", R"({"a"})", "{1:2}",
      R"({"a" 1})", R"("a":1)", "[1 2]", "[1]x",      "nullx",     "nul",         "[tru]",    "1e5",
      "[+1]",       "[1]]",     "]",     "}",         ",",         ":",           "[1",       R"({"a":)",
      "[1,[2,3]",   "null\r",   "\r[]",  "[\"a\"\r]", "[1,x]",     "０"});
  加(关系::点号数, {"1.", ".5", ".", "1.2.3", "1..2", "[1.]", "[.5,1]", R"({"a":1.})"});
  加(关系::多余转义, {R"("\/")", R"("\b\f\r")", R"(["a\/b"])", R"({"\r":1})"});
  加(关系::坏串, {R"("abc)", R"("\u0041")", R"("\x")", R"(["a])", "\"\\", R"({"a\q":1})"});
  return 例们;
}

enum class 种 { 值, 错, 终止 };

struct 结局 {
  种 种类;
  std::string 文;
};

std::string 结局文字(const 结局& 局) {
  constexpr std::string_view 名[] = {"值", "错", "终止"};
  return fmt::format("{}「{}」", 名[static_cast<int>(局.种类)], 局.文);
}

结局 工具读(const std::string& 文本) {
  std::string 值;
  std::string 事故 = "（没有事故）";
  const std::string 致命 = 致命消息([&] { 事故 = 事故消息([&] { 值 = 癸象规范文本(文本); }); });
  if (致命 != "（没有致命错误）") return {种::终止, 致命};
  if (事故 != "（没有事故）") return {种::错, 事故};
  return {种::值, 值};
}

// The program prints "值：" and the value's text, or "错：" and the message; a malformed string in the
// shift-reduce reader ends it with status 1 and the message on standard error.
结局 程序读(const std::string& 程序, std::string_view 读者) {
  const 命令结果 果 = 运行命令(fmt::format("{} {} 文本", 程序, 读者));
  if (果.状态 != 0) return {种::终止, fmt::format("{}（状态 {}）", 果.错误, 果.状态)};
  if (果.输出.starts_with("值：")) return {种::值, 果.输出.substr(std::string_view("值：").size())};
  if (果.输出.starts_with("错：")) return {种::错, 果.输出.substr(std::string_view("错：").size())};
  return {种::终止, "输出不合格式：" + 果.输出};
}

// An empty text when the three outcomes relate as the row says, and otherwise what was found.
std::string 违背(关系 预期, const 结局& 递归下降, const 结局& 移位规约, const 结局& 工具) {
  const bool 递归下降拒 = 递归下降.种类 == 种::错;
  bool 符合 = false;
  switch (预期) {
    case 关系::同值:
      符合 = 递归下降.种类 == 种::值 && 移位规约.种类 == 种::值 && 工具.种类 == 种::值 &&
             递归下降.文 == 工具.文 && 移位规约.文 == 工具.文;
      break;
    case 关系::同拒:
      符合 = 递归下降拒 && 移位规约.种类 == 种::错 && 工具.种类 == 种::错 && 移位规约.文 == 工具.文;
      break;
    case 关系::点号数:
    case 关系::多余转义:
      符合 = 递归下降拒 && 移位规约.种类 == 种::值 && 工具.种类 == 种::值 && 移位规约.文 == 工具.文;
      break;
    case 关系::坏串:
      符合 = 递归下降拒 && 移位规约.种类 == 种::终止 && 工具.种类 == 种::终止 &&
             移位规约.文 == 工具.文 + "\n（状态 1）";
      break;
  }
  if (符合) return "";
  return fmt::format("递归下降 {}\n移位规约 {}\n工具 {}", 结局文字(递归下降), 结局文字(移位规约),
                     结局文字(工具));
}

TEST(JsonReaders, AgreeOnOneTableApartFromTheirStatedDifferences) {
  临时目录 目录;
  fs::copy(源码路径("标准库"), "标准库", fs::copy_options::recursive);
  fs::copy(源码路径("拓展库"), "拓展库", fs::copy_options::recursive);
  准备运行时工作目录();
  const std::string 入口 = "拓展库/癸象读者对照。琪";
  写入(入口, 读取(源码路径("tests/程序/源码/癸象读者对照。琪")));
  构建程序(入口);
  const std::string 程序 = 加引号(程序路径(入口));
  std::vector<std::string> 违例;
  for (const 对照例& 例 : 诸例()) {
    写入("文本", 例.文本);
    const std::string 差 = 违背(例.预期, 程序读(程序, "递归下降"), 程序读(程序, "移位规约"), 工具读(例.文本));
    if (!差.empty()) 违例.push_back(fmt::format("文本「{}」\n{}", 例.文本, 差));
  }
  EXPECT_EQ(fmt::format("{}", fmt::join(违例, "\n\n")), "");
}

}  // namespace
}  // namespace 琪::测试
