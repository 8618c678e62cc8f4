#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "助手.h"

namespace 琪::测试 {
namespace {

/// Makes standard input a file of these bytes; each test process has its own.
void 输入为(std::string_view 输入) {
  char 名称[] = "/tmp/qy-runtime-input-XXXXXX";
  const int 编号 = mkstemp(名称);
  ASSERT_GE(编号, 0);
  ASSERT_EQ(write(编号, 输入.data(), 输入.size()), static_cast<ssize_t>(输入.size()));
  close(编号);
  ASSERT_NE(std::freopen(名称, "rb", stdin), nullptr);
  unlink(名称);
}

/// Reads every line of `输入` through standard input, as the pairs that the primitive answers.
std::vector<std::pair<bool, std::string>> 逐行读(std::string_view 输入) {
  输入为(输入);
  std::vector<std::pair<bool, std::string>> 结果;
  while (true) {
    const 琪语值 对 = 琪语_尝试读取标准输入行();
    结果.emplace_back(运行时::爻之(运行时::槽(对)[0]), 文(运行时::槽(对)[1]));
    if (!结果.back().first) return 结果;
  }
}

TEST(Console, LinesLoseOneNewlineAndThenOneCarriageReturn) {
  using 行 = std::pair<bool, std::string>;
  EXPECT_THAT(逐行读("abc\r\n\nx\0y\nabc\r"),
              ::testing::ElementsAre(行{true, "abc"}, 行{true, ""}, 行{true, "x"}, 行{false, ""}));
  EXPECT_THAT(逐行读(std::string_view("x\0y\nabc\r", 8)),
              ::testing::ElementsAre(行{true, std::string("x\0y", 3)}, 行{true, "abc"}, 行{false, ""}));
  EXPECT_THAT(逐行读(""), ::testing::ElementsAre(行{false, ""}));
  // Standard input is a file now, so raw mode cannot be had.
  EXPECT_FALSE(运行时::爻之(琪语_进入终端原始输入模式()));
  EXPECT_FALSE(运行时::爻之(琪语_标准输入是终端()));
  EXPECT_EQ(琪语_退出终端原始输入模式(), 运行时::空值);
}

TEST(Console, KeysAreOneCharacterOrAnEscapeSequence) {
  输入为("a中\x1b[A");
  std::vector<std::string> 键们;
  for (琪语值 对 = 琪语_读取终端按键(); 运行时::爻之(运行时::槽(对)[0]); 对 = 琪语_读取终端按键()) {
    键们.push_back(文(运行时::槽(对)[1]));
  }
  EXPECT_THAT(键们, ::testing::ElementsAre("a", "中", "\x1b[A"));
}

TEST(Console, WritesStopAtTheFirstZeroByte) {
  ::testing::internal::CaptureStdout();
  琪语_打印字符串(串({"ab\0c", 4}));
  琪语_打印行(串("行"));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "ab行\n");
  ::testing::internal::CaptureStderr();
  琪语_标准错误打印行(串({"错\0误", 7}));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "错\n");
}

}  // namespace
}  // namespace 琪::测试
