// The runner of the library's tests, on programs of a small copy of 标准库 in a temporary folder: what it
// passes, what it fails, and what the programs get from it.

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <string>

#include "tests/支持/环境.h"

namespace 琪::测试 {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr std::string_view 导入 =
    "观「标准库」之「语言核心」之「内建类型」之书。\n"
    "观「标准库」之「语言核心」之「引用」之书。\n"
    "观「标准库」之「输入输出」之「笔」之书。\n";

constexpr std::string_view 问候 = "「问候」乃「有」也。\n「问候」者「打印行」于『你好』也。\n";

// The source folder, holding the modules that the programs use, and its working copy, prepared.
class 库测试 : public ::testing::Test {
 protected:
  void SetUp() override {
    for (std::string_view 文件 : {"标准库。包。琪", "标准库.汉语.md", "标准库.文言.md",
                                  "语言核心/内建类型。琪", "语言核心/引用。琪", "输入输出/笔。琪"}) {
      写入(fmt::format("源/标准库/{}", 文件), 读取(源码路径(fmt::format("标准库/{}", 文件))));
    }
  }

  void 准备() {
    命令结果 果 = 运行命令(fmt::format("{} 准备 源 {}", 加引号(QY_LIBTEST_RUNNER), 加引号(工作区())));
    ASSERT_EQ(果.状态, 0) << 果.输出 << 果.错误;
    EXPECT_THAT(果.输出, HasSubstr("3 modules compiled, 0 failed"));
  }

  /// Writes the test program 标准库/试/`名`。测试。琪 and the files beside it, named by their suffix.
  void 写程序(std::string_view 名, std::string_view 源码,
              std::initializer_list<std::pair<std::string_view, std::string_view>> 旁 = {}) {
    写入(fmt::format("源/标准库/试/{}。测试。琪", 名), fmt::format("{}{}", 导入, 源码));
    for (const auto& [后缀, 内容] : 旁)
      写入(fmt::format("源/标准库/试/{}。测试。{}", 名, 后缀), std::string(内容));
  }

  命令结果 运行(std::string_view 名, std::string_view 前缀 = "", std::string_view 选项 = "") {
    return 运行命令(fmt::format("{} {} 运行 {} {} {} 标准库/试/{}。测试。琪", 前缀, 加引号(QY_LIBTEST_RUNNER),
                                选项, 加引号(目录.路径() + "/源"), 加引号(工作区()), 名));
  }

  std::string 工作区() const { return 目录.路径() + "/工作区"; }

  临时目录 目录;
};

TEST_F(库测试, 只有以零结束且输出合乎期望的程序通过) {
  写程序("通过", 问候, {{"期望", "你好\n"}});
  写程序("不符", 问候, {{"期望", "您好\n"}});
  写程序("无期望", 问候);
  写程序("以三退出",
         fmt::format(
             "{}「完」乃「有」也。\n「完」者虑「三」者「3」而《《C调用》》名『琪语_退出进程』传「三」也。\n",
             问候),
         {{"期望", "你好\n"}});
  写程序("类型错误", "「错」乃「整数」也。\n「错」者『文』也。\n", {{"期望", ""}});
  写程序("不停",
         "「转」乃化「整数」而「整数」也。\n「转」者会「n」而「转」于「n」也。\n「永」乃「整数」也。\n「永」"
         "者「转」于「0」也。\n",
         {{"期望", ""}});
  // Keys wait for raw mode, so a program that reads a line in the normal mode gets none of them.
  写程序("早按键",
         "「读行」乃「爻」合「字符串」也。\n「读行」者「尝试读取标准输入行」于「元」也。\n"
         "「印」乃「有」也。\n「印」者「打印行」于（「读行」中「1」）也。\n",
         {{"按键", "早\n"}, {"期望", "早\n"}});
  准备();

  struct 情形 {
    std::string_view 名;
    int 状态;
    std::string_view 所报;
  };
  for (const 情形& 例 : {情形{"通过", 0, ""},
                         {"不符", 1,
                          "its standard output differs from 不符。测试。期望:\n--- 期望\n+++ 实际\n@@ -1 +1 "
                          "@@\n-您好\n+你好\n"},
                         {"无期望", 1, "无期望。测试。期望 is missing; QY_UPDATE=1 writes it"},
                         {"以三退出", 1, "标准库/试/以三退出。测试。琪: it ended with status 3"},
                         {"类型错误", 1, "标准库/试/类型错误。测试。琪 does not compile"},
                         {"不停", 1, "it was killed after 2 s"},
                         {"早按键", 1, "it was killed after 2 s"}}) {
    const 命令结果 果 = 运行(例.名, "", "--时限=2");
    EXPECT_EQ(果.状态, 例.状态) << 例.名 << "\n" << 果.输出 << 果.错误;
    EXPECT_THAT(果.输出, HasSubstr(例.所报)) << 例.名;
  }
  // The driver's messages name the source, not the working copy.
  EXPECT_THAT(运行("类型错误").输出, HasSubstr(目录.路径() + "/源/标准库/试/类型错误。测试。琪"));
}

TEST_F(库测试, 更新只改写成功程序的期望) {
  写程序("不符", 问候, {{"期望", "您好\n"}});
  写程序("新", 问候);
  写程序("失败",
         fmt::format(
             "{}「完」乃「有」也。\n「完」者虑「三」者「3」而《《C调用》》名『琪语_退出进程』传「三」也。\n",
             问候),
         {{"期望", "旧\n"}});
  准备();
  for (std::string_view 名 : {"不符", "新"}) {
    const 命令结果 果 = 运行(名, "QY_UPDATE=1");
    EXPECT_EQ(果.状态, 0) << 果.输出 << 果.错误;
    EXPECT_EQ(读取(fmt::format("源/标准库/试/{}。测试。期望", 名)), "你好\n");
    EXPECT_EQ(运行(名).状态, 0) << 名;
  }
  EXPECT_EQ(运行("失败", "QY_UPDATE=1").状态, 1);
  EXPECT_EQ(读取("源/标准库/试/失败。测试。期望"), "旧\n");
}

TEST_F(库测试, 程序得到终端参数与环境) {
  写程序("终端",
         "「数文」乃化「整数」而「字符串」也。\n"
         "「数文」者会「x」而《《C调用》》名『琪语_整数转字符串』传「x」也。\n"
         "「爻文」乃化「爻」而「字符串」也。\n"
         "「爻文」者会「x」而若「x」则『阳』否则『阴』也。\n"
         "「甲」乃「有」也。\n"
         "「甲」者「打印行」于（「爻文」于（「标准输入是终端」于「元」））也。\n"
         "「乙」乃「有」也。\n"
         "「乙」者「打印行」于（「爻文」于（「标准输出是终端」于「元」））也。\n"
         "「变量」乃「爻」合「字符串」也。\n"
         "「变量」者虑「名」者『琪语测试变量』而《《C调用》》名『琪语_获取环境变量』传「名」也。\n"
         "「丙」乃「有」也。\n"
         "「丙」者「打印行」于（「变量」中「1」）也。\n"
         "「参数们」乃「混合数组引用类」也。\n"
         "「参数们」者《《C调用》》名『琪语_获取命令行参数』【】也。\n"
         "「参数数」乃「整数」也。\n"
         "「参数数」者「读混合数组引用」于「参数们」于「1」也。\n"
         "「丁」乃「有」也。\n"
         "「丁」者「打印行」于（「数文」于「参数数」）也。\n"
         "「元素们」乃「数组引用类」于「字符串」也。\n"
         "「元素们」者「读混合数组引用」于「参数们」于「0」也。\n"
         "「戊」乃「有」也。\n"
         "「戊」者「打印行」于（「读数组引用」于「元素们」于「1」）也。\n"
         "「读行」乃「爻」合「字符串」也。\n"
         "「读行」者「尝试读取标准输入行」于「元」也。\n"
         "「己」乃「有」也。\n"
         "「己」者「打印行」于（「读行」中「1」）也。\n"
         "「原始」乃「爻」也。\n"
         "「原始」者「进入终端原始输入模式」于「元」也。\n"
         "「键」乃「爻」合「字符串」也。\n"
         "「键」者「读取终端按键」于「元」也。\n"
         "「庚」乃「有」也。\n"
         "「庚」者「打印行」于（「键」中「1」）也。\n",
         {{"参数", "第一 个\n第二 个\n"},
          {"输入", "一行字\n"},
          {"按键", "键"},
          {"期望", "阳\n阴\n甲乙丙\n2\n第二 个\n一行字\n键\n"}});
  准备();
  // Relative folders are taken from where the runner starts.
  const 命令结果 果 = 运行命令(fmt::format("cd {} && {} 运行 --时限=20 源 工作区 标准库/试/终端。测试。琪",
                                           加引号(目录.路径()), 加引号(QY_LIBTEST_RUNNER)));
  EXPECT_EQ(果.状态, 0) << 果.输出 << 果.错误;
}

TEST_F(库测试, 程序在空的临时目录中运行) {
  写程序("目录",
         "「在」乃「爻」也。\n"
         "「在」者虑「名」者『留下』而《《C调用》》名『琪语_路径存在』传「名」也。\n"
         "「印」乃「有」也。\n"
         "「印」者若「在」则「打印行」于『有』否则「打印行」于『无』也。\n"
         "「写」乃「有」也。\n"
         "「写」者虑「名」者『留下』而虑「文」者『有』而《《C调用》》名『琪语_"
         "同步写入文件』【「名」，「文」】也。\n",
         {{"期望", "无\n"}});
  准备();
  // A second run does not find the file of the first.
  for (int 次 = 0; 次 < 2; ++次) {
    const 命令结果 果 = 运行("目录");
    EXPECT_EQ(果.状态, 0) << 果.输出 << 果.错误;
  }
  EXPECT_FALSE(fs::exists(工作区() + "/留下"));
}

}  // namespace
}  // namespace 琪::测试
