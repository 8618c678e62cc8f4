// The extension library's JSON tools, run as a compiled program over texts that the tool's own JSON code
// reads and writes: the two must agree byte for byte, on the compile caches of a real run most of all.

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/支持/测试包.h"
#include "tests/支持/环境.h"
#include "tests/支持/站点.h"
#include "基础/癸象写者.h"
#include "基础/癸象读者.h"

namespace 琪::测试 {
namespace {

namespace 文件系统 = std::filesystem;

constexpr std::string_view 规范程序 = "拓展库/癸象规范文本。琪";

/// Makes the working directory hold both libraries, the assets of a site and the program that reads each
/// file named by its arguments and writes what the library makes of it beside it, under ".琪语"; and builds
/// that program.
void 准备规范程序() {
  复制包与网页资源({"标准库", "拓展库"});
  文件系统::copy_file(源码路径("tests/拓展库/癸象规范文本。琪"), std::string(规范程序));
  准备运行时工作目录();
  命令结果 果 = 运行命令(加引号(构建路径("qy编译驱动")) +
                         " --仅执行编译不运行=阳 --打印非常粗略调试信息=阴 " + 加引号(规范程序));
  ASSERT_EQ(果.状态, 0) << 果.输出 << 果.错误;
}

/// Runs the program on these files and returns, for each, the text that it wrote.
std::vector<std::string> 库的文字(const std::vector<std::string>& 路径们) {
  std::string 程序;
  for (const auto& 项 : 文件系统::recursive_directory_iterator(".qybuild")) {
    if (项.path().filename() == "qy_癸象规范文本_琪语编译器默认执行包.exe") 程序 = 项.path().string();
  }
  std::string 命令 = 加引号(程序);
  for (const std::string& 路径 : 路径们) 命令 += " " + 加引号(路径);
  命令结果 果 = 运行命令(命令);
  EXPECT_EQ(果.状态, 0) << 果.错误;
  std::vector<std::string> 文字们;
  文字们.reserve(路径们.size());
  for (const std::string& 路径 : 路径们) 文字们.push_back(读取(路径 + ".琪语"));
  return 文字们;
}

TEST(ExtensionJson, ReadsAndPrintsRealCompileCachesUnchanged) {
  临时目录 目录;
  ASSERT_NO_FATAL_FAILURE(准备规范程序());
  // The library's value test is full of float literals, and documenting it caches every module it uses.
  命令结果 果 =
      运行命令(加引号(构建路径("qy文档网站生成器")) + " 构建 拓展库/癸象工具/癸象数据结构。测试。琪 站点");
  ASSERT_EQ(果.状态, 0) << 果.输出 << 果.错误;

  std::vector<std::string> 缓存们;
  bool 见到小数 = false;
  for (const auto& 项 : 文件系统::recursive_directory_iterator(".qybuild")) {
    const std::string 名 = 项.path().filename().string();
    if (!名.ends_with(".json") || 项.path().string().find("qy文档网站生成器") == std::string::npos) continue;
    缓存们.push_back(项.path().string());
    if (名 == "癸象数据结构。测试.检查后定义.json") {
      见到小数 = 读取(缓存们.back()).find(R"("名称":"小数节点","数":0.000001,)") != std::string::npos;
    }
  }
  EXPECT_TRUE(见到小数);
  ASSERT_GT(缓存们.size(), 50u);
  const std::vector<std::string> 文字们 = 库的文字(缓存们);
  for (size_t 序 = 0; 序 < 缓存们.size(); ++序) EXPECT_TRUE(文字们[序] == 读取(缓存们[序])) << 缓存们[序];
}

/// What the tool makes of a text: its canonical text, or "错：" and the message.
std::string 工具的文字(const std::string& 文本) {
  std::string 文字;
  const std::string 消息 = 事故消息([&] { 文字 = 癸象规范文本(文本); });
  return 消息 == "（没有事故）" ? 文字 : "错：" + 消息;
}

TEST(ExtensionJson, LibraryAndToolGiveTheSameTextsAndErrors) {
  临时目录 目录;
  ASSERT_NO_FATAL_FAILURE(准备规范程序());
  std::vector<std::string> 文本们 = {
      "[]",
      "{}",
      "[[],{}]",
      "42",
      "4.0",
      "true",
      "false",
      "null",
      R"("串")",
      " \t[ 1 ,\n{ \"k\" : [ ] } ]\n",
      "[007,1.,.5,1.2.3,.,0.1,0.0000005,99999999999999999999,1234567.1234567,18446744073709551616.5]",
      R"({"k":1,"k":2,"a":{"b":[true,false,null]}})",
      R"({"名":"a\"b","数":[1,1.500000,null,true]})",
      R"(["\"\\\/\b\f\n\r\t","\\n","/"])",
      "\"\r\x0c\x01\x7f\xff\xc0\x80\"",
      "\"\x80\\\"\x80\\\\\x80\"",
      "[1,x]",
      "[1,]",
      "[,1]",
      R"({"a":1,})",
      R"({"a"})",
      "{1:2}",
      R"({"a" 1})",
      R"("a":1)",
      "[1 2]",
      "1 2",
      "[1]x",
      "nullx",
      "nul",
      "-1",
      "[1e5]",
      "]",
      ":",
      "",
      " ",
      R"({"a":)",
      "12 34",
      "[1",
      "[1,[2,3]",
      R"({"a":1)",
      "null\r",
      "[\x80]",
      "[1\x80]",
      "[12\x80]",
      "[] \x80",
      "[1]\x80",
      "\"\x80\" \x80",
  };
  // Every byte, and the four that are escaped each before a stray continuation byte, through the tool's
  // writer.
  std::string 每个字节 = "\"\x80\\\x80\n\x80\t\x80";
  for (int 字节 = 0; 字节 < 256; ++字节) 每个字节 += static_cast<char>(字节);
  癸象写者 写者;
  文本们.emplace_back(
      写者.开数组().字符串(每个字节).开对象().键(每个字节).小数(0.1).关对象().关数组().文本());

  std::vector<std::string> 路径们;
  for (size_t 序 = 0; 序 < 文本们.size(); ++序) {
    路径们.push_back(std::to_string(序) + ".json");
    写入(路径们.back(), 文本们[序]);
  }
  const std::vector<std::string> 文字们 = 库的文字(路径们);
  for (size_t 序 = 0; 序 < 文本们.size(); ++序) EXPECT_EQ(文字们[序], 工具的文字(文本们[序])) << 文本们[序];
  EXPECT_EQ(文字们.back(), 文本们.back());
}

// Text joined anew at every level costs the square of the depth, most of a minute at this one; text built
// once costs about a second, reading included.
TEST(ExtensionJson, PrintsAValueNestedAHundredThousandDeepQuickly) {
  临时目录 目录;
  ASSERT_NO_FATAL_FAILURE(准备规范程序());
  constexpr int 层数 = 50'000;
  std::string 文本;
  for (int 层 = 0; 层 < 层数; ++层) 文本 += R"([0,{"k":)";
  文本 += "[]";
  for (int 层 = 0; 层 < 层数; ++层) 文本 += "}]";
  写入("深.json", 文本);
  const auto 起 = std::chrono::steady_clock::now();
  const std::vector<std::string> 文字们 = 库的文字({"深.json"});
  const auto 用时 = std::chrono::steady_clock::now() - 起;
  ASSERT_EQ(文字们.size(), 1u);
  EXPECT_TRUE(文字们[0] == 文本);
  EXPECT_LT(用时, std::chrono::seconds(20));
}

}  // namespace
}  // namespace 琪::测试
