// The shapes that code generation refuses, and the declarations that end a file.

#include <gtest/gtest.h>

#include "tests/代码生成/支持.h"
#include "tests/支持/环境.h"
#include "tests/支持/用例.h"
#include "编译器核心/编译步骤/代码生成/代码生成.h"
#include "编译器核心/编译步骤/代码生成/代码生成内部.h"

namespace 琪::测试 {
namespace {

std::string 一函数(上下文& 境, const 表达式& 体) {
  境.配置.不写目标三元组 = true;
  境.配置.字节码打印调试信息 = false;
  return 低级虚拟机单个文件代码生成顶层(境, {{境.名("甲"), true, 函数(境, {块(境, "入口续延名", 体)})}});
}

TEST(CodegenIR, RefusedShapesNameTheirTree) {
  上下文 境;
  表达式 空 = 节({节点::空值节点});
  表达式 甲 = 变(境, "甲");
  struct 例 {
    表达式 体;
    std::string_view 消息;
  };
  const 例 诸例[] = {
      {让(境, "x", 节({节点::元组更新节点, 1}, {甲}), 空),
       "未有直接代码生成497：↑(1)[「 甲 」]\n在直接代码生成↑(1)[「 甲 」]时\n在代码生成虑[↑(1)[「 甲 "
       "」]；x.(空)[]]时"},
      {让(境, "x", 节({节点::展开后内建节点, 内建函数整数减}, {甲, 甲, 甲}), 空), "期待两个参数"},
      {让(境, "x", 节({节点::展开后内建节点, 内建函数抛出异常}), 空), "未有213："},
      {让(境, "x", 节({节点::文件引用节点, 境.名("乙。琪")}), 空),
       "名称解析未消除文件引用，不能进入代码生成：乙。琪"},
      {节({节点::顺序执行节点}, {空}), "未有代码生成110:顺序执行[(空)[]]"},
      {节({节点::空值节点}, {甲}), "未有代码生成110:"},
      {节({节点::爻分支节点}, {甲, 空}), "未有代码生成110:"},
  };
  // A failure deep in a block gives a context line for each statement around it, the innermost first, each
  // with the variables of the lets around that statement named.
  表达式 整一 = 节({节点::整数节点, 1});
  表达式 深 = 让(
      境, "x", 整一,
      节({节点::爻分支节点}, {变(境, "x"), 让(境, "y", 节({节点::元组更新节点, 1}, {变(境, "x")}), 空), 空}));
  const std::string 乂 = "「 x_更新__甲_入口续延名# 」";
  EXPECT_EQ(
      遮蔽序数(事故消息([&] { 一函数(境, 深); })),
      "未有直接代码生成#：↑(1)[" + 乂 + "]\n在直接代码生成↑(1)[" + 乂 + "]时\n在代码生成虑[↑(1)[" + 乂 +
          "]；y.(空)[]]时\n在代码生成如果[" + 乂 + "；虑[↑(1)[" + 乂 +
          "]；y.(空)[]]；(空)[]]时\n在代码生成虑[(int:1)[]；x.如果[1；虑[↑(1)[1]；y.(空)[]]；(空)[]]]时");
  // So is a let whose second child is no binder.
  EXPECT_EQ(遮蔽序数(事故消息([&] {
              一函数(境, 让(境, "x", 整一, 节({节点::内联虑}, {整一, 变(境, "x")})));
            })),
            "不可读取非绑定式" + 乂 + "\n在代码生成虑[(int:1)[]；" + 乂 +
                "]时\n在代码生成虑[(int:1)[]；x.虑[(int:1)[]；1]]时");
  for (const 例& 例 : 诸例) {
    std::string 消息 = 遮蔽序数(事故消息([&] { 一函数(境, 例.体); }));
    EXPECT_NE(消息.find(遮蔽序数(std::string(例.消息))), std::string::npos) << 消息;
  }
  EXPECT_EQ(事故消息([&] {
              低级虚拟机单个文件代码生成顶层(境, {{境.名("甲"), true, 函数(境, {空})}});
            }),
            "期待无绑定续延，得到了(空)[]");
  EXPECT_EQ(事故消息([&] {
              低级虚拟机单个文件代码生成顶层(境, {{境.名("甲"), true, 空}});
            }),
            "期待拉姆达抽象，却得到了(空)[]");
  境.配置.目标平台 = "LLVM";
  EXPECT_EQ(事故消息([&] { 单个文件代码生成顶层(境, "a。琪", "a", {}); }), "不认识的目标平台：LLVM");
}

TEST(CodegenIR, DeclarationsListWhatTheFileUsesOnce) {
  上下文 境;
  表达式 空 = 节({节点::空值节点});
  auto 外 = [&](std::string_view 名, std::vector<表达式> 子) {
    return 节({节点::解析后外部调用节点无类型, 境.名(名)}, std::move(子));
  };
  auto 读 = [&](std::string_view 名) { return 节({节点::文件定义引用节点, 境.名("o。琪"), 境.名(名), 1}); };
  表达式 甲 = 变(境, "甲");
  表达式 体 = 让(
      境, "a", 外("甲外", {}),
      让(境, "b", 外("乙外", {甲, 甲}),
         让(境, "c", 外("甲外", {甲}),
            让(境, "d", 读("读"),
               让(境, "e", 读("存"),
                  让(境, "g", 读("读"),
                     让(境, "f", 节({节点::函数引用节点, 境.名("别处")}),
                        顺序(节({节点::文件定义存储节点, 境.名("o。琪"), 境.名("存"), 1}, {甲}), 空))))))));
  std::string 文 = 一函数(境, 体);
  EXPECT_EQ(文.substr(文.find("\n}\n") + 3),
            "declare i128 @\"乙外\"(i128 ,i128)\n"
            "declare i128 @\"甲外\"(i128)\n"
            "declare void @\"别处\"(i128, i128)\n"
            "@\"琪语模块_o_琪_定义_读_1\" = external global i128, align 16\n"
            "@\"琪语模块_o_琪_定义_存_1\" = global i128 0, align 16\n");
  // The runtime functions stay for the files after; the cells do not.
  std::string 后 = 一函数(境, 空);
  EXPECT_EQ(后.substr(后.find("\n}\n") + 3),
            "declare i128 @\"乙外\"(i128 ,i128)\ndeclare i128 @\"甲外\"(i128)\n");
}

TEST(CodegenIR, HeaderCarriesTheTripleWithoutItsLineEnd) {
  上下文 境;
  境.配置.覆写目标三元组 = "x86_64-pc-linux-gnu";
  EXPECT_EQ(获取目标三元组字符串(境), "x86_64-pc-linux-gnu\n");
  EXPECT_EQ(低级虚拟机::获取目标三元组代码(境), "target triple = \"x86_64-pc-linux-gnu\"\n");
  境.配置.生成网页汇编 = true;
  EXPECT_EQ(获取目标三元组字符串(境), "wasm32-wasip1");
  EXPECT_EQ(低级虚拟机::目标外部调用名称(境, "琪语_运行时报错并中止"), "琪语_网页汇编报错并中止");
  EXPECT_EQ(低级虚拟机::目标外部调用名称(境, "琪语_函数调用前垃圾回收"), "琪语_函数调用前垃圾回收");
  境.配置.生成网页汇编 = false;
  境.配置.覆写目标三元组.reset();
  // The machine's own triple, from clang.
  临时目录 目录;
  写入("m.ll", 低级虚拟机::默认编译模块的信息(境));
  EXPECT_EQ(运行("llvm-as m.ll -o m.bc && echo ok"), "ok\n");
}

// The assembly lines count the blocks of each function, and every piece of the file: the header, each string
// constant, each function's header, blocks and footer, and the declarations.
TEST(CodegenIR, AssemblyLinesCountBlocksAndPieces) {
  上下文 境;
  境.配置.不写目标三元组 = true;
  境.配置.字节码打印调试信息 = false;
  表达式 入口 =
      块(境, "入口续延名",
         让(境, "s", 节({节点::字符串节点, 境.名("ab")}), 节({节点::函数调用续延无绑定, 境.名("乙")})));
  表达式 函 = 函数(境, {入口, 块(境, "乙", 节({节点::空值节点}))});
  境.配置.编译调试打印标识符 = {"codegen_result"};
  testing::internal::CaptureStderr();
  低级虚拟机单个文件代码生成顶层(境, {{境.名("甲"), true, 函}});
  std::vector<std::string> 行们;
  const std::string 捕获 = testing::internal::GetCapturedStderr();
  for (std::string_view 输出 = 捕获; !输出.empty();) {
    const size_t 止 = 输出.find('\n');
    std::string_view 行 = 输出.substr(0, 止);
    行 = 行.substr(行.find("] ") + 2);
    if (行.find("合成") != std::string_view::npos) 行们.emplace_back(行);
    输出.remove_prefix(止 == std::string_view::npos ? 输出.size() : 止 + 1);
  }
  EXPECT_EQ(行们,
            (std::vector<std::string>{"准备合成内部代码！2", "完成合成内部代码！2", "准备合成代码！7"}));
}

}  // namespace
}  // namespace 琪::测试
