// The IR text of prepared functions: checked by llvm-as, and run by lli against a small harness that stands
// for the runtime.

#include <gtest/gtest.h>

#include "tests/代码生成/支持.h"
#include "tests/支持/环境.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/文件管理/输出路径.h"
#include "编译器核心/编译步骤/代码生成/代码生成.h"
#include "编译器核心/编译步骤/代码生成/代码生成内部.h"

namespace 琪::测试 {
namespace {

constexpr std::string_view 文件 = "t。琪";

表达式 存(上下文& 境, std::string_view 定义名, std::string_view 值) {
  return 节({节点::文件定义存储节点, 境.名(文件), 境.名(定义名), 0}, {变(境, 值)});
}

std::string 格(std::string_view 定义名) { return 文件定义转全局名(文件, 定义名, 0); }

// Each statement stores what it computes in a cell of its own, which the harness prints.
struct 存储程序 {
  上下文 境;
  // The statements run in the order of the calls.
  std::vector<std::pair<std::string, 表达式>> 语句们;

  void 算(std::string 名, 表达式 值) { 语句们.emplace_back(std::move(名), std::move(值)); }

  表达式 建体(表达式 尾) {
    for (auto 项 = 语句们.rbegin(); 项 != 语句们.rend(); ++项) {
      const auto& [名, 值] = *项;
      尾 = 让(境, 名, 值, 顺序(存(境, 名, 名), 尾));
    }
    return 尾;
  }
};

// Defines the runtime's globals (the collection threshold pointing to a buffer) and an external function,
// runs `甲`, then prints each cell as meta word and payload in hexadecimal.
std::string 测试框架(std::span<const std::string> 格们) {
  std::string 文 = R"(
@"琪语_栈指针" = global i128* null
@"琪语_当前分配指针" = global i128* null
@"测试缓冲区" = global [4 x i128] zeroinitializer, align 16
@"琪语_当前堆垃圾回收阈值" = global i128* getelementptr ([4 x i128], [4 x i128]* @"测试缓冲区", i64 0, i64 0)
@fmt = private constant [9 x i8] c"%016llx\0A\00"
declare i32 @printf(i8*, ...)
define i128 @"测试加一"(i128 %x) {
  %y = add i128 %x, 1
  ret i128 %y
}
declare void @"甲"(i128, i128)
)";
  std::string 主 = "define i32 @main() {\n  call void @\"甲\"(i128 0, i128 0)\n";
  for (size_t 序 = 0; 序 < 格们.size(); ++序) {
    文 += fmt::format("@\"{}\" = external global i128\n", 低级虚拟机::转义名(格们[序]));
    主 += fmt::format(
        "  %v{0} = load i128, i128* @\"{1}\"\n  %h{0}w = lshr i128 %v{0}, 64\n  %h{0} = trunc i128 %h{0}w to "
        "i64\n"
        "  %l{0} = trunc i128 %v{0} to i64\n"
        "  call i32 (i8*, ...) @printf(i8* getelementptr ([9 x i8], [9 x i8]* @fmt, i64 0, i64 0), i64 "
        "%h{0})\n"
        "  call i32 (i8*, ...) @printf(i8* getelementptr ([9 x i8], [9 x i8]* @fmt, i64 0, i64 0), i64 "
        "%l{0})\n",
        序, 低级虚拟机::转义名(格们[序]));
  }
  return 文 + 主 + "  ret i32 0\n}\n";
}

std::string 运行模块(上下文& 境, const 表达式树组& 定义列, std::span<const std::string> 格们) {
  临时目录 目录;
  境.配置.不写目标三元组 = true;
  写入("m.ll", 低级虚拟机单个文件代码生成顶层(境, 定义列));
  写入("h.ll", 测试框架(格们));
  return 运行("llvm-as m.ll -o m.bc && llvm-as h.ll -o h.bc && llvm-link m.bc h.bc -o p.bc && lli p.bc");
}

TEST(CodegenIR, ValuesComputedByTheEmittedCode) {
  存储程序 程;
  上下文& 境 = 程.境;
  auto 数 = [&](int64_t 值) { return 节({节点::整数节点, 值}); };
  auto 内 = [&](内建常量 常量, std::vector<表达式> 子) {
    return 节({节点::展开后内建节点, 常量}, std::move(子));
  };
  程.算("七", 数(7));
  程.算("十", 数(10));
  程.算("负五", 数(-5));
  程.算("差", 内(内建函数整数减, {变(境, "七"), 变(境, "十")}));
  程.算("大于", 内(内建函数整数大于, {变(境, "七"), 变(境, "十")}));
  程.算("等于", 内(内建函数整数相等, {变(境, "七"), 变(境, "七")}));
  程.算("半", 式节点(节点名称::小数节点(0.5, 境.名(""), 境.名("5"))));
  程.算("阳", 内(内建爻阳, {变(境, "七")}));
  程.算("构造", 节({节点::唯一构造器序数元组节点, 3, 2}, {变(境, "十")}));
  程.算("序数", 节({节点::唯一构造器序数元组投影序数节点}, {变(境, "构造")}));
  程.算("字段", 节({节点::唯一构造器序数元组投影元组节点}, {变(境, "构造")}));
  程.算("元组", 节({节点::运行时元组构造转换节点, 4}, {变(境, "十")}));
  程.算("偏移", 节({节点::指针偏移节点, 3}, {变(境, "十")}));
  程.算("缓冲", 节({节点::全局指针读取节点, 境.名("琪语_当前堆垃圾回收阈值")}));
  程.算("写入", 节({节点::元组更新节点, 2}, {变(境, "缓冲"), 变(境, "差")}));
  程.算("读出", 节({节点::元组解构节点, 2}, {变(境, "缓冲")}));
  程.算("外部", 节({节点::解析后外部调用节点无类型, 境.名("测试加一")}, {变(境, "七")}));
  // The ordinal field of a string value is its length with the NUL.
  程.算("串", 节({节点::字符串节点, 境.名("a\"b\\\r\n")}));
  程.算("串长", 节({节点::唯一构造器序数元组投影序数节点}, {变(境, "串")}));
  程.算("空", 节({节点::空值节点}));
  // The branch on "大于" (false) takes the second block.
  表达式 分支 = 节({节点::爻分支节点}, {变(境, "大于"), 节({节点::函数调用续延无绑定, 境.名("真块")}),
                                        节({节点::函数调用续延无绑定, 境.名("假块")})});
  std::vector<表达式> 块们{块(境, "入口续延名", 程.建体(分支))};
  块们.push_back(块(境, "真块", 让(境, "真", 数(1), 顺序(存(境, "分支", "真"), 节({节点::空值节点})))));
  // The false block ends in a tail call of another function through its code pointer.
  块们.push_back(
      块(境, "假块",
         让(境, "假", 数(2),
            顺序(存(境, "分支", "假"), 让(境, "函", 节({节点::函数引用节点, 境.名("乙\"\\")}),
                                          让(境, "帧", 节({节点::非自由变量节点, 境.名("栈顶")}),
                                             顺序(节({节点::函数引用调用节点}, {变(境, "函"), 变(境, "帧")}),
                                                  节({节点::空值节点}))))))));
  表达式 乙体 = 让(境, "四二", 数(42), 顺序(存(境, "乙", "四二"), 节({节点::空值节点})));
  表达式树组 定义列{{境.名("甲"), true, 函数(境, std::move(块们))},
                    {境.名("乙\"\\"), false, 函数(境, {块(境, "入口续延名", 乙体)})}};
  std::vector<std::string> 格们;
  格们.reserve(程.语句们.size() + 2);
  for (const auto& [名, 值] : 程.语句们) 格们.push_back(格(名));
  格们.push_back(格("分支"));
  格们.push_back(格("乙"));
  std::string 输出 = 运行模块(境, 定义列, 格们);
  // The string's payload is an address; only its meta word is shown.
  std::vector<std::string> 行们;
  for (size_t 起 = 0; 起 < 输出.size();) {
    size_t 止 = 输出.find('\n', 起);
    if (止 == std::string::npos) 止 = 输出.size();
    行们.push_back(输出.substr(起, 止 - 起));
    起 = 止 + 1;
  }
  ASSERT_EQ(行们.size(), 2 * 格们.size()) << 输出;
  std::string 结果;
  for (size_t 序 = 0; 序 < 格们.size(); ++序) {
    const bool 地址 = 格们[序] == 格("缓冲") || 格们[序] == 格("串");
    结果 += fmt::format("{} {} {}\n", 序 < 程.语句们.size() ? 程.语句们[序].first : "", 行们[2 * 序],
                        地址 ? "(地址)" : 行们[2 * 序 + 1]);
  }
  EXPECT_EQ(结果,
            "七 0000000000000002 0000000000000007\n"
            "十 0000000000000002 000000000000000a\n"
            "负五 0000000000000002 fffffffffffffffb\n"
            "差 0000000000000002 fffffffffffffffd\n"
            "大于 0000000000000005 0000000000000000\n"
            "等于 0000000000000005 0000000000000001\n"
            "半 0000000000000003 3fe0000000000000\n"
            "阳 0000000000000000 0000000000000001\n"
            "构造 000000000003020d 000000000000000a\n"
            "序数 0000000000000002 0000000000000003\n"
            "字段 0000000000020001 000000000000000a\n"
            "元组 0000000000040001 000000000000000a\n"
            "偏移 0000000000000002 000000000000003a\n"
            "缓冲 000000000000000c (地址)\n"
            "写入 0000000000000000 0000000000000000\n"
            "读出 0000000000000002 fffffffffffffffd\n"
            "外部 0000000000000002 0000000000000008\n"
            "串 0000000000070004 (地址)\n"
            "串长 0000000000000002 0000000000000007\n"
            "空 0000000000000000 0000000000000000\n"
            " 0000000000000002 0000000000000002\n"
            " 0000000000000002 000000000000002a\n");
}

}  // namespace
}  // namespace 琪::测试
