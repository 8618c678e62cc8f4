// Programs linked from modules built by hand in the erased, closure-free form, run with the runtime.

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "tests/代码生成/支持.h"
#include "tests/支持/环境.h"
#include "基础/文件.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译数据/文件管理/输出路径.h"
#include "编译器核心/编译步骤/代码生成/代码生成.h"
#include "编译器核心/编译步骤/代码生成准备变换/代码生成准备变换.h"
#include "编译器核心/编译步骤/总体过程/编译过程.h"
#include "编译器核心/编译步骤/求值正则变换/求值正则变换.h"

namespace 琪::测试 {
namespace {

namespace fs = std::filesystem;

表达式 外(上下文& 境, std::string_view 名, 表达式 参数) {
  return 式节点({节点::解析后外部调用节点无类型, 境.名(名)}, {std::move(参数)});
}

// A module whose initialisation prints `行` and then, if asked, ends the process with `状态`.
void 编译模块(上下文& 境, const std::string& 文件, std::string_view 行, std::optional<int64_t> 状态 = {}) {
  写入(文件, "");
  表达式 体 = 式节点({节点::空值节点});
  if (状态) 体 = 式节点({节点::顺序执行节点}, {外(境, "琪语_退出进程", 式节点({节点::整数节点, *状态})), 体});
  体 = 式节点({节点::顺序执行节点}, {外(境, "琪语_打印行", 式节点({节点::字符串节点, 境.名(行)})), 体});
  const 名称 路径 = 境.名(文件);
  表达式树组 定义列{{境.名(当前路径转全局函数名(文件)), true, 式节点({节点::拉姆达抽象, 多参数形(0)}, {体})}};
  表达式树组 准备 = 代码生成准备变换顶层(境, 路径, 进行无类型求值正则变换顶层(境, 路径, 定义列));
  单个文件代码生成顶层(境, 文件, 获取输出文件路径(境, 文件), 准备);
}

struct 程序目录 {
  程序目录() {
    // A comma in the folder would split a linker option that carried it.
    fs::create_directories("带,逗号");
    fs::current_path("带,逗号");
    准备运行时工作目录();
    境.配置.打印非常粗略调试信息 = false;
    确认编译缓存输出路径(境);
  }

  std::string 默认程序() { return 获取输出文件路径(境, "qy_乙_琪语编译器默认执行包。琪") + ".exe"; }

  临时目录 目录;
  上下文 境;
};

TEST(ProgramBuild, EntryModuleInitialisesTheFilesInOrder) {
  程序目录 程;
  上下文& 境 = 程.境;
  编译模块(境, "甲。琪", "甲的初始化");
  编译模块(境, "乙。琪", "乙的初始化");
  境.配置.文件编译顺序 = {"甲。琪", "乙。琪"};
  EXPECT_EQ(低级虚拟机生成可执行程序并执行(境, "乙。琪"), 0);
  EXPECT_EQ(运行(加引号(程.默认程序())), "甲的初始化\n乙的初始化\n");
  // The entry module is rebuilt, the files are not.
  const auto 甲时间 = 获得文件修改时间(获取输出文件路径(境, "甲。琪") + ".o");
  const std::string 入口目标 = 获取输出文件路径(境, "qy_乙_琪语编译器默认入口文件。琪") + ".o";
  const auto 入口时间 = 获得文件修改时间(入口目标);
  境.配置.文件编译顺序 = {"乙。琪"};
  EXPECT_EQ(低级虚拟机生成可执行程序并执行(境, "乙。琪"), 0);
  EXPECT_EQ(运行(加引号(程.默认程序())), "乙的初始化\n");
  EXPECT_EQ(获得文件修改时间(获取输出文件路径(境, "甲。琪") + ".o"), 甲时间);
  EXPECT_GT(获得文件修改时间(入口目标), 入口时间);
  // With no files the entry calls nothing.
  境.配置.文件编译顺序.clear();
  EXPECT_EQ(低级虚拟机生成可执行程序并执行(境, "乙。琪"), 0);
  EXPECT_EQ(运行(加引号(程.默认程序())), "");
}

TEST(ProgramBuild, LinkKindsAndTheRunOfTheProgram) {
  程序目录 程;
  上下文& 境 = 程.境;
  编译模块(境, "乙。琪", "乙", 7);
  境.配置.文件编译顺序 = {"乙。琪"};
  struct 例 {
    bool 静态, 优化, 不优化;
  };
  for (const 例& 例 : {例{true, false, false}, 例{false, false, true}, 例{false, true, false}}) {
    境.配置.使用静态链接 = 例.静态;
    境.配置.进行优化 = 例.优化;
    境.配置.不进行优化 = 例.不优化;
    EXPECT_EQ(低级虚拟机生成可执行程序并执行(境, "乙。琪"), 0);
    EXPECT_EQ(运行(加引号(程.默认程序())), "乙\n状态 7") << 例.静态 << 例.优化;
  }
  // Copied to a relative path and run from there, with the program's status as the result.
  境.配置.输出可执行文件路径 = "程序";
  境.配置.仅执行编译不运行 = false;
  EXPECT_EQ(低级虚拟机生成可执行程序并执行(境, "乙。琪"), 7);
  EXPECT_TRUE(路径存在("程序"));
  境.配置.仅生成模块 = true;
  EXPECT_EQ(条件生成可执行程序并执行(境, "乙。琪"), 0);
}

TEST(ProgramBuild, WorkerModeRebuildsTheEntryModuleForANewOrderOnly) {
  程序目录 程;
  上下文& 境 = 程.境;
  境.配置.当前模式 = "worker";
  编译模块(境, "甲。琪", "甲");
  编译模块(境, "乙。琪", "乙");
  const std::string 主文件 = "qy_乙_琪语编译器默认入口文件。琪";
  const std::string 入口代码 = 获取输出文件路径(境, 主文件) + ".ll";
  境.配置.文件编译顺序 = {"甲。琪", "乙。琪"};
  编译非全局主模块带缓存(境, 主文件);
  const auto 时间 = 获得文件修改时间(入口代码);
  编译非全局主模块带缓存(境, 主文件);
  EXPECT_EQ(获得文件修改时间(入口代码), 时间);
  境.配置.文件编译顺序 = {"乙。琪", "甲。琪"};
  编译非全局主模块带缓存(境, 主文件);
  EXPECT_GT(获得文件修改时间(入口代码), 时间);
}

// On the full chain each step of a file reports its end on the very coarse level, after the one line that
// the compile opens with; the lines carry the time prefix and the path as the caller gave it.
TEST(ProgramBuild, TheFullChainReportsEachStepOnTheVeryCoarseLevel) {
  程序目录 程;
  上下文& 境 = 程.境;
  写入("甲。琪", "「一」者『一』也。\n");
  境.配置.打印非常粗略调试信息 = true;
  所有依赖分析(境, "甲。琪");
  testing::internal::CaptureStderr();
  进行编译(境, 境.配置.文件编译顺序.at(0));
  const std::string 行们 = 去掉时间标记(testing::internal::GetCapturedStderr());
  EXPECT_EQ(
      行们,
      "正在编译：甲。琪\n| 语法分析完成：甲。琪\n| 类型检查并擦除完成：甲。琪\n| 跨模块优化完成：甲。琪\n"
      "| 闭包转换完成：甲。琪\n| 求值正则变换完成：甲。琪\n| 代码生成完成：甲。琪\n");
  EXPECT_TRUE(路径存在(获取输出文件路径(境, "甲。琪") + ".o"));
}

}  // namespace
}  // namespace 琪::测试
