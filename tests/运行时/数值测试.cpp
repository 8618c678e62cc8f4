/*
 * Calls the runtime's primitives for integers, floats, byte strings, references and value printing
 * directly, and compares what they answer with fixed expectations. Arguments are wrapped into
 * two-word values, a payload and a meta word, and answers are unwrapped again before comparing.
 * Most tests walk a table of inputs and results, so a new edge case is one more row. Calls that
 * end the program run in death tests, which execute them in a child process. The printer tests
 * build constructor values by hand and capture standard error.
 */
#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <functional>

#include "助手.h"

namespace 琪::测试 {
namespace {

using ::testing::ExitedWithCode;

double 小数(琪语值 v) { return 运行时::小数之(v); }

TEST(Numbers, PrimitiveIntegersSignExtendTheirMetaWord) {
  // The low byte 02 is the integer tag and the bits above it repeat the sign of the sum: all ones
  // for -1, all zeros for 1.
  EXPECT_EQ(运行时::元(琪语_整数加(数(0), 数(-1))), 0xFFFFFFFFFFFFFF02u);
  EXPECT_EQ(运行时::元(琪语_整数加(数(0), 数(1))), 2u);
  // A compiled literal has the meta word 2 whatever its sign, and reads alike.
  EXPECT_EQ(整(琪语_整数加(运行时::值(static_cast<uint64_t>(-5), 2), 数(2))), -3);
}

TEST(Numbers, IntegerArithmeticWrapsAndDivisionNeverTraps) {
  // Sums and products wrap modulo 2^64, so 4294967296 times itself gives 0. Quotients truncate
  // towards zero, as -7 ÷ 2 gives -3. The two divisions that are undefined in C++ have fixed
  // answers here: a zero divisor gives 0, and LLONG_MIN ÷ -1 gives LLONG_MIN.
  const std::tuple<int64_t, int64_t, int64_t, int64_t, int64_t> 例们[] = {
      // a, b, a + b, a × b, a ÷ b
      {7, 2, 9, 14, 3},
      {-7, 2, -5, -14, -3},
      {7, 0, 7, 0, 0},
      {LLONG_MIN, -1, LLONG_MAX, LLONG_MIN, LLONG_MIN},
      {LLONG_MAX, 1, LLONG_MIN, LLONG_MAX, LLONG_MAX},
      {4294967296, 4294967296, 8589934592, 0, 1},
  };
  for (const auto& [甲, 乙, 和, 积, 商] : 例们) {
    EXPECT_EQ(整(琪语_整数加(数(甲), 数(乙))), 和) << 甲 << " " << 乙;
    EXPECT_EQ(整(琪语_整数乘(数(甲), 数(乙))), 积) << 甲 << " " << 乙;
    EXPECT_EQ(整(琪语_整数除(数(甲), 数(乙))), 商) << 甲 << " " << 乙;
  }
}

TEST(Numbers, FloatsBecomeIntegersByTruncationWithinRange) {
  // The literal 9223372036854775808.0 is 2^63, one above LLONG_MAX, so it must clamp. Its negative
  // is exactly LLONG_MIN and fits. NaN has no nearest integer and becomes 0.
  const std::pair<double, int64_t> 例们[] = {
      {2.9, 2},
      {-2.9, -2},
      {NAN, 0},
      {1e300, LLONG_MAX},
      {-1e300, LLONG_MIN},
      {9223372036854775808.0, LLONG_MAX},
      {-9223372036854775808.0, LLONG_MIN},
      {INFINITY, LLONG_MAX},
  };
  for (const auto& [值, 期望] : 例们) EXPECT_EQ(整(琪语_小数转整数(运行时::小数值(值))), 期望) << 值;
  EXPECT_EQ(小数(琪语_整数转小数(数(-3))), -3.0);
}

TEST(Numbers, TextsFollowTheFormatsOfTheCLibrary) {
  EXPECT_EQ(文(琪语_整数转字符串(数(LLONG_MIN))), "-9223372036854775808");
  EXPECT_EQ(文(琪语_整数转字符串(数(0))), "0");
  // Negative zero keeps its sign in the text, but a NaN loses it, although glibc's own printf
  // would write "-nan".
  for (const auto& [值, 期望] : {std::pair{1.5, "1.500000"},
                                 {0.1, "0.100000"},
                                 {1e-7, "0.000000"},
                                 {-0.0, "-0.000000"},
                                 {1e20, "100000000000000000000.000000"},
                                 {INFINITY, "inf"},
                                 {-INFINITY, "-inf"},
                                 {NAN, "nan"},
                                 {-NAN, "nan"}}) {
    EXPECT_EQ(文(琪语_小数转字符串(运行时::小数值(值))), 期望) << 值;
  }
  // Reading skips leading blanks, stops at the first character that is not a decimal digit, and
  // clamps on overflow. "0x1A" therefore yields 0, from the digit before the x.
  for (const auto& [原文, 期望] : {std::pair{"  42abc", 42LL},
                                   {"abc", 0LL},
                                   {"", 0LL},
                                   {"-17", -17LL},
                                   {"99999999999999999999", LLONG_MAX},
                                   {"0x1A", 0LL}}) {
    EXPECT_EQ(整(琪语_字符串转整数(串(原文))), 期望) << 原文;
  }
  EXPECT_EQ(小数(琪语_字符串转小数(串("3.5x"))), 3.5);
  EXPECT_EQ(小数(琪语_字符串转小数(串("abc"))), 0.0);
  EXPECT_EQ(小数(琪语_字符串转小数(串("1e400"))), INFINITY);
  // NaN is unequal even to itself, so EXPECT_EQ could not check this quotient.
  EXPECT_TRUE(std::isnan(小数(琪语_小数除(运行时::小数值(0), 运行时::小数值(0)))));
  EXPECT_EQ(小数(琪语_小数除(运行时::小数值(-1), 运行时::小数值(0))), -INFINITY);
}

TEST(Numbers, RandomDrawsStayInTheirRange) {
  for (int 次 = 0; 次 < 100; ++次) {
    EXPECT_EQ(整(琪语_获取随机整数(数(1))), 0);
    // A negative bound still has to give a draw from 0 to 2147483647.
    const int64_t 抽 = 整(琪语_获取随机整数(数(-5)));
    EXPECT_TRUE(抽 >= 0 && 抽 <= 2147483647);
    const double 小 = 小数(琪语_获取随机小数());
    EXPECT_TRUE(小 >= 0 && 小 <= 1);
  }
}

TEST(ByteStrings, HoldEveryByteAndCheckTheirIndices) {
  const 琪语值 零 = 琪语_字节串_单字节(数(0));
  EXPECT_EQ(整(琪语_字节串_长度(零)), 1);
  EXPECT_EQ(整(琪语_字节串_取字节(零, 数(0))), 0);
  // The joined bytes are 00 E4 B8 AD, the zero byte followed by the UTF-8 form of 中, so index 3
  // reads 0xAD.
  const 琪语值 合 = 琪语_字节串_拼接(零, 琪语_字节串_从字符串(串("中")));
  EXPECT_EQ(文(合), std::string("\0中", 4));
  EXPECT_EQ(整(琪语_字节串_取字节(合, 数(3))), 0xAD);
  EXPECT_EQ(整(琪语_字节串_长度(琪语_字节串_拼接(琪语_字节串_空(), 琪语_字节串_空()))), 0);
  EXPECT_EQ(整(琪语_字节串_取字节(琪语_字节串_单字节(数(255)), 数(0))), 255);
}

TEST(ByteStringsDeathTest, RefuseOutOfRangeBytesAndIndices) {
  const std::pair<std::function<void()>, const char*> 例们[] = {
      {[] { 琪语_字节串_取字节(串("abc"), 数(3)); }, "字节串取字节：序数越界"},
      {[] { 琪语_字节串_取字节(串("abc"), 数(-1)); }, "字节串取字节：序数越界"},
      {[] { 琪语_字节串_单字节(数(256)); }, "构造单字节串：字节必须在零至二百五十五之间"},
      {[] { 琪语_字节串_单字节(数(-1)); }, "构造单字节串：字节必须在零至二百五十五之间"},
  };
  for (const auto& [做, 消息] : 例们) EXPECT_EXIT(做(), ExitedWithCode(1), 消息);
}

TEST(References, ArraysAreSlotsAndTheEmptyOneAllocatesNothing) {
  const char* 前 = 琪语_当前分配指针;
  const 琪语值 空 = 琪语_新建引用数组(数(7), 数(0));
  EXPECT_EQ(空, 运行时::值(0, 1));
  EXPECT_EQ(琪语_新建未初始化引用数组(数(0)), 运行时::值(0, 1));
  EXPECT_EQ(琪语_当前分配指针, 前);
  const 琪语值 七 = 琪语_新建引用数组(数(7), 数(3));
  // The length 3 stands from bit 16 upwards and the tag 1 in the low byte.
  EXPECT_EQ(运行时::元(七), 0x30001u);
  EXPECT_EQ(整(琪语_读取引用数组(七, 数(2))), 7);
  const 琪语值 未 = 琪语_新建未初始化引用数组(数(3));
  EXPECT_EQ(琪语_读取引用数组(未, 数(1)), 运行时::空值);
  // Writes take the new value first and the array or reference last.
  琪语_写入引用数组(串("x"), 数(1), 未);
  EXPECT_EQ(文(琪语_读取引用数组(未, 数(1))), "x");
  const 琪语值 引用 = 琪语_新建引用(数(1));
  琪语_写入引用(数(2), 引用);
  EXPECT_EQ(整(琪语_读取引用(引用)), 2);
  EXPECT_EQ(琪语_不安全转换(引用), 引用);
}

/// A constructor value of these fields.
琪语值 构造(uint32_t 序数, std::vector<琪语值> 字段) {
  const 琪语值 组 = 运行时::新元组(字段.size());
  for (size_t 序 = 0; 序 < 字段.size(); ++序) 运行时::槽(组)[序] = 字段[序];
  // The constructor value shares the tuple's payload and differs in its meta word alone, which
  // holds the field count in one byte, so 255 fields are the limit.
  return 运行时::值(运行时::载荷(组),
                    元信息字(类型标记::唯一构造器序数元组, 序数, static_cast<uint8_t>(字段.size())));
}

琪语值 列(std::vector<琪语值> 元素) {
  琪语值 结果 = 运行时::值(0, 0x1000D);
  // Cells are built from the last element to the first, because each one holds the finished rest
  // of the list.
  for (auto 位置 = 元素.rbegin(); 位置 != 元素.rend(); ++位置) 结果 = 构造(2, {*位置, 结果});
  return 结果;
}

std::string 打印出(琪语值 v) {
  ::testing::internal::CaptureStderr();
  琪语_打印通用值(静态串("标签"), v);
  return ::testing::internal::GetCapturedStderr();
}

TEST(Printer, ShowsRepresentationsAndCutsDeepNesting) {
  const std::pair<琪语值, std::string> 例们[] = {
      {运行时::值(0, 0x1000D), "<构造器(1)：元组(0): []>"},
      {列({数(1), 数(2)}),
       "<构造器(2)：元组(2): [整数：1, <构造器(2)：元组(2): [整数：2, <构造器(1)：元组(0): []>]>]>"},
      {运行时::值(static_cast<uint64_t>(-3), 2), "整数：-3"},
      {运行时::小数值(0.5), "小数：0.500000"},
      {静态串("ab"), "静态字节串（长度：2）"},
      {串(""), "堆字节串（长度：0）"},
      {运行时::爻值(true), "爻：阳"},
      {运行时::值(1, 0), "（空值）"},
      {运行时::值(0, 12), "未知类型：12"},
      {运行时::新元组(0), "元组(0): []"},
  };
  for (const auto& [值, 期望] : 例们) EXPECT_EQ(打印出(值), "[琪语通用值打印] 标签: " + 期望 + "\n");
  // Nesting is cut after five cells: element 5 is printed and the cell holding 6 becomes "...".
  const std::string 长列 = 打印出(列({数(1), 数(2), 数(3), 数(4), 数(5), 数(6), 数(7)}));
  EXPECT_THAT(长列, ::testing::HasSubstr("整数：5, <构造器(2)：...>"));
  EXPECT_THAT(长列, ::testing::Not(::testing::HasSubstr("整数：6")));
  std::vector<琪语值> 二十(20, 数(9));
  const std::string 宽 = 打印出(构造(3, 二十));
  // Width is not cut: twenty fields are separated by nineteen commas.
  EXPECT_EQ(std::count(宽.begin(), 宽.end(), ','), 19);
}

TEST(InternalErrorDeathTest, PrintsTheMessageAndTheValueThenAborts) {
  EXPECT_DEATH(琪语_运行时报错并中止(静态串("不认识的调用序数"), 数(9)), "不认识的调用序数\n整数：9");
}

}  // namespace
}  // namespace 琪::测试
