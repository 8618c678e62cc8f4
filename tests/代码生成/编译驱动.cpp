// The command line of the compiler's driver program.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <vector>

#include "tests/代码生成/支持.h"
#include "tests/支持/环境.h"
#include "tests/支持/用例.h"
#include "编译器核心/编译步骤/代码生成/代码生成.h"

namespace 琪::测试 {
namespace {

// A package of one file in the working directory, as the driver requires of an entry.
void 写包(std::string_view 源码) {
  写包描述();
  写入("甲。琪", 源码);
}

// The driver's output, with its standard error and status when it fails.
std::string 带错误驱动(std::string_view 参数) {
  return 运行(fmt::format("{} {}", 加引号(构建路径("qy编译驱动")), 参数));
}

TEST(CompilerDriver, SettingsByNameAndTheEntry) {
  临时目录 目录;
  写包("「整数」即《《内建类型：整数》》也。\n「一」乃「整数」也。\n「一」者『一』也。\n");
  // Type checking alone stops before the link, and the settings before it are read by their own names.
  const std::string 失败 = 带错误驱动("--仅执行类型检查=阳 --打印非常粗略调试信息=阴 甲。琪 -- x y");
  EXPECT_NE(失败.find("不相等！"), std::string::npos) << 失败;
  EXPECT_NE(失败.find("状态 1"), std::string::npos) << 失败;
  写入("甲。琪", "「整数」即《《内建类型：整数》》也。\n「一」乃「整数」也。\n「一」者「1」也。\n");
  EXPECT_EQ(带错误驱动("--仅执行类型检查=阳 --打印非常粗略调试信息=阴 甲。琪 -- x y"), "");
  struct 例 {
    std::string_view 参数, 消息;
  };
  for (const 例& 例 : {例{"--没有的设置=阳 甲。琪", "没有这个设置：没有的设置"},
                       例{"--仅执行类型检查=是 甲。琪", "设置仅执行类型检查的值须为阳或阴：是"},
                       例{"乙。琪", "入口文件不存在："}}) {
    const std::string 输出 = 带错误驱动(例.参数);
    EXPECT_NE(输出.find(例.消息), std::string::npos) << 输出;
    EXPECT_NE(输出.find("状态 1"), std::string::npos) << 输出;
  }
}

TEST(CompilerDriver, ACommandLineItCannotReadGivesTheUsageWithStatusTwo) {
  临时目录 目录;
  写包("「一」者『一』也。\n");
  struct 例 {
    std::string_view 参数, 问题;
  };
  for (const 例& 例 : {例{"", ""}, 例{"--help", ""}, 例{"-h", ""}, 例{"--仅执行类型检查=阳", ""},
                       例{"--仅执行类型检查=阳 -h 甲。琪", ""},
                       例{"--仅执行类型检查 甲。琪", "设置须写作 --设置名=值：--仅执行类型检查\n"},
                       例{"甲。琪 乙", "入口文件后只能跟 -- 和程序的参数：乙\n"}}) {
    EXPECT_EQ(带错误驱动(例.参数),
              fmt::format("{}用法：qy编译驱动 [--设置名=值]… 入口文件 [-- 参数…]\n状态 2", 例.问题))
        << 例.参数;
  }
}

TEST(CompilerDriver, TheTreeTraceShowsTheTreesOfAnError) {
  临时目录 目录;
  写包("「甲」者（「乙」之『x』）也。\n");
  const std::string 设置 = "--仅执行类型检查=阳 --打印非常粗略调试信息=阴 ";
  命令结果 果 =
      运行命令(加引号(构建路径("qy编译驱动")) + " --编译调试打印标识符=log_print_tree " + 设置 + "甲。琪");
  const std::string 错误 = 去掉行首时间(果.错误);
  const std::string 串x =
      "<构造器(1)：元组(2): [<构造器(12)：元组(1): [堆字节串（长度：1）]>, <构造器(1)：元组(0): []>]>";
  const std::string 名 = "<构造器(4)：元组(1): [堆字节串（长度：3）]>";
  const std::string 串名 = "<构造器(12)：元组(1): [堆字节串（长度：1）]>";
  // The projection's operand, then the trees of the parse stack, 甲, 乙 and the operand, in the message.
  EXPECT_TRUE(错误.starts_with(fmt::format(
      "[琪语通用值打印] print_log: {0}\n表达式表示\n[琪语通用值打印] print_log: {1}\n节点名表示\n"
      "[琪语通用值打印] print_log: {2}\n表达式表示\n[琪语通用值打印] print_log: {2}\n表达式表示\n"
      "[琪语通用值打印] print_log: {0}\n表达式表示\n[琪语通用值打印] print_log: {1}\n节点名表示\n",
      串x, 串名, 名)))
      << 错误;
  EXPECT_NE(错误.find("内65：之的参数必须是自由变量，却得到了『x』[]\n"), std::string::npos) << 错误;
  EXPECT_EQ(果.状态, 1);
  const std::string 未跟踪 = 带错误驱动(设置 + "甲。琪");
  EXPECT_EQ(未跟踪.find("print_log"), std::string::npos) << 未跟踪;
  EXPECT_NE(未跟踪.find("内65："), std::string::npos) << 未跟踪;
}

namespace fs = std::filesystem;

// The path below the working directory of the one file called `名` below the cache folder.
std::string 缓存文件(std::string_view 名) {
  for (const auto& 项 : fs::recursive_directory_iterator(".qybuild")) {
    if (项.path().filename() == 名) return 项.path().string();
  }
  throw std::runtime_error("no output " + std::string(名));
}

fs::file_time_type 输出时间(std::string_view 名) { return fs::last_write_time(缓存文件(名)); }

TEST(CompilerDriver, ASecondBuildCompilesOnlyTheEntryModule) {
  临时目录 目录;
  准备运行时工作目录();
  写包(
      "「字符串」即《《内建类型：字符串》》也。\n「有」即《《内建类型：有》》也。\n"
      "「打印行」乃化「字符串」而「有」也。\n「打印行」者会「x」而《《C调用》》名『琪语_打印行』传「x」也。\n"
      "「印」乃「有」也。\n「印」者「打印行」于『你好』也。\n");
  const std::string 命令 = "--仅执行编译不运行=阴 甲。琪";
  EXPECT_EQ(驱动(命令), "你好\n");
  const auto 文件时间 = 输出时间("甲.o");
  const auto 入口时间 = 输出时间("qy_甲_琪语编译器默认入口文件.o");
  EXPECT_EQ(驱动(命令), "你好\n");
  EXPECT_EQ(输出时间("甲.o"), 文件时间);
  EXPECT_GT(输出时间("qy_甲_琪语编译器默认入口文件.o"), 入口时间);
}

TEST(CompilerDriver, AnOutputPathOverASourceOrAFolderIsRefusedAndLeftAsItWas) {
  临时目录 目录;
  写包("观「测试」之「乙」之书。\n「二」乃「整数」也。\n「二」者「一」也。\n");
  写入("乙。琪", "「整数」即《《内建类型：整数》》也。\n「一」乃「整数」也。\n「一」者「1」也。\n");
  fs::create_directories("夹/内");
  // Other names of the same files, as `cp -al` and some editors leave them.
  fs::create_directories("链");
  for (const auto& [文件, 链] :
       {std::pair{"甲。琪", "链/入口"}, {"乙。琪", "链/模块"}, {"测试。包。琪", "链/包"}})
    fs::create_hard_link(文件, 链);
  const std::string 源文件们[] = {"甲。琪", "乙。琪", "测试。包。琪"};
  std::vector<std::string> 原文;
  for (const std::string& 文件 : 源文件们) 原文.push_back(读取(文件));
  struct 例 {
    std::string_view 路径, 消息;
  };
  for (const 例& 例 : {例{"甲。琪", "输出可执行文件路径是本次构建的源文件：甲。琪"},
                       例{"./夹/../乙。琪", "输出可执行文件路径是本次构建的源文件：./夹/../乙。琪"},
                       例{"测试。包。琪", "输出可执行文件路径是本次构建的源文件：测试。包。琪"},
                       例{"链/入口", "输出可执行文件路径是本次构建的源文件：链/入口"},
                       例{"链/模块", "输出可执行文件路径是本次构建的源文件：链/模块"},
                       例{"链/包", "输出可执行文件路径是本次构建的源文件：链/包"},
                       例{"夹", "输出可执行文件路径是已有的文件夹：夹"},
                       例{"夹/内/", "输出可执行文件路径是已有的文件夹：夹/内/"}}) {
    for (std::string_view 方式 : {"", "--生成网页汇编=阳 "}) {
      const std::string 输出 = 带错误驱动(fmt::format("{}--输出可执行文件路径={} 甲。琪", 方式, 例.路径));
      EXPECT_TRUE(输出.ends_with(fmt::format("\n{}\n状态 1", 例.消息))) << 方式 << 输出;
      for (size_t 序 = 0; 序 < 原文.size(); ++序) EXPECT_EQ(读取(源文件们[序]), 原文[序]) << 例.路径;
      EXPECT_EQ(std::distance(fs::directory_iterator("夹"), fs::directory_iterator()), 1) << 例.路径;
    }
  }
}

const std::string 问好包 =
    "「有」即《《内建类型：有》》也。\n「印」乃「有」也。\n"
    "「印」者虑「文」者『你好』而《《C调用》》名『琪语_打印行』传「文」也。\n";

TEST(CompilerDriver, AnOutputPathInTheCachesOrAmongWhatTheLinkReadsIsRefused) {
  临时目录 目录;
  准备运行时工作目录();
  写包(问好包);
  const std::string 命令 = "--仅执行编译不运行=阴 甲。琪";
  ASSERT_EQ(驱动(命令), "你好\n");
  const std::string 模块 = 缓存文件("甲.o");
  const std::string 程序 = 缓存文件("qy_甲_琪语编译器默认执行包.exe");
  fs::create_hard_link(模块, "模块链");
  fs::create_directory_symlink(".qybuild", "缓存链");
  fs::create_symlink(".qybuild/没有", "空链");
  // A source that this build does not read, which the program would replace through a link to it.
  写入("别处/丙。琪", "「丙」者「1」也。\n");
  fs::create_symlink("别处/丙。琪", "源链");
  // The runtime's makefile lies elsewhere, as in a working directory that shares another's runtime, and the
  // working directory's makefile names the objects' folder in another way of make's.
  写入("外/运行时.mk", 读取("运行时支持库/运行时.mk"));
  fs::remove("运行时支持库/运行时.mk");
  fs::create_symlink(fs::absolute("外/运行时.mk"), "运行时支持库/运行时.mk");
  写入("makefile", "  export QY_RUNTIME_OBJ ::= 另对象 # 另一处\n" + 读取("makefile"));
  const std::string 库 = fmt::format("运行时支持库/lib琪语运行时优化{}.a", 当前琪语版本);
  const std::string 驱动程序 = 构建路径("qy编译驱动");
  const std::string 缓存 = "输出可执行文件路径是构建缓存文件夹 .qybuild 内的文件：";
  const std::string 所读 = "输出可执行文件路径是本次构建所读的文件：";
  const std::string 所读夹 = "输出可执行文件路径是本次构建所读的文件夹内的文件：";
  const std::string 保留[] = {模块, 程序, "makefile", 库, "别处/丙。琪", "外/运行时.mk"};
  std::vector<std::string> 原文;
  for (const std::string& 文件 : 保留) 原文.push_back(读取(文件));
  struct 例 {
    std::string 路径, 消息;
  };
  for (const 例& 例 :
       {例{模块, 缓存 + 模块}, 例{程序, 缓存 + 程序}, 例{"模块链", 缓存 + "模块链"},
        例{"缓存链/新", 缓存 + "缓存链/新"}, 例{"缺/../.qybuild/新", 缓存 + "缺/../.qybuild/新"},
        例{"makefile", 所读 + "makefile"}, 例{驱动程序, 所读 + 驱动程序}, 例{库, 所读夹 + 库},
        例{"运行时支持库/新", 所读夹 + "运行时支持库/新"}, 例{"运行时库对象/新", 所读夹 + "运行时库对象/新"},
        例{"qy_wasi_sdk/新", 所读夹 + "qy_wasi_sdk/新"}, 例{"外/运行时.mk", 所读 + "外/运行时.mk"},
        例{"另对象/新", 所读夹 + "另对象/新"},
        例{"新。包。琪", "输出可执行文件路径是琪语源文件的名字：新。包。琪"},
        例{"源链", "输出可执行文件路径是琪语源文件的名字：源链"},
        例{"空链", "输出可执行文件路径是无所指的符号链接：空链"}}) {
    const std::string 输出 = 带错误驱动(fmt::format("--输出可执行文件路径={} {}", 加引号(例.路径), 命令));
    EXPECT_NE(输出.find("\n" + 例.消息), std::string::npos) << 输出;
    EXPECT_TRUE(输出.ends_with("状态 1")) << 输出;
  }
  // make takes the runtime's objects folder from the environment as well.
  const std::string 环境 = 运行(fmt::format("QY_RUNTIME_OBJ=环境对象 {} --输出可执行文件路径=环境对象/新 {}",
                                            加引号(构建路径("qy编译驱动")), 命令));
  EXPECT_NE(环境.find("\n" + 所读夹 + "环境对象/新"), std::string::npos) << 环境;
  EXPECT_TRUE(环境.ends_with("状态 1")) << 环境;
  for (size_t 序 = 0; 序 < 原文.size(); ++序) EXPECT_EQ(读取(保留[序]), 原文[序]) << 保留[序];
  for (const char* 新 : {".qybuild/新", ".qybuild/没有", "运行时支持库/新", "运行时库对象/新", "qy_wasi_sdk",
                         "新。包。琪", "环境对象", "另对象"})
    EXPECT_FALSE(fs::exists(新)) << 新;
  EXPECT_EQ(驱动(命令), "你好\n");
}

TEST(CompilerDriver, TheProgramReplacesTheFileAtItsOutputPathWhole) {
  临时目录 目录;
  准备运行时工作目录();
  写包(问好包);
  写入("出/程序", "旧");
  fs::permissions("出/程序", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_hard_link("出/程序", "旧链");
  // The temporary of this output from a writer that has ended goes; 999999999 is past any process id of the
  // system. What only looks like a temporary, or is another output's, is the user's and stays, in the
  // output's folder and in the working directory alike.
  写入("出/.程序.琪语临时-999999999-1.tmp", "");
  const std::string 用户的[] = {".999999999-abc.tmp", fmt::format(".{}-1f.tmp", getpid()),
                                ".别的.琪语临时-999999999-1.tmp"};
  for (const std::string& 名 : 用户的) {
    写入("出/" + 名, "用户的");
    写入(名, "用户的");
  }
  EXPECT_EQ(驱动("--仅执行编译不运行=阴 --输出可执行文件路径=出/程序 甲。琪"), "你好\n");
  EXPECT_EQ(驱动("--仅执行编译不运行=阴 --输出可执行文件路径=程序 甲。琪"), "你好\n");
  EXPECT_NE(fs::status("出/程序").permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_EQ(运行("出/程序"), "你好\n");
  EXPECT_EQ(读取("旧链"), "旧");
  EXPECT_EQ(std::distance(fs::directory_iterator("出"), fs::directory_iterator()), 4);
  for (const std::string& 名 : 用户的) {
    EXPECT_EQ(读取("出/" + 名), "用户的") << 名;
    EXPECT_EQ(读取(名), "用户的") << 名;
  }
  // A missing folder is made, as for the build's other files.
  EXPECT_EQ(驱动("--仅执行编译不运行=阴 --输出可执行文件路径=新/夹/程序 甲。琪"), "你好\n");
}

// The path is resolved before the build makes a folder or opens a lock, and the program goes where it led
// then: neither a folder that the write would make nor a descriptor that the build opens changes that.
TEST(CompilerDriver, TheOutputPathLeadsWhereItLedBeforeTheBuild) {
  临时目录 目录;
  准备运行时工作目录();
  写包(问好包);
  const std::string 命令 = "--仅执行编译不运行=阴 甲。琪";
  const std::string 所读 = "输出可执行文件路径是本次构建所读的文件：";
  const std::string 原 = 读取("makefile");
  std::string 长路径 = "缺";
  while (长路径.size() < 4200) 长路径 += "/" + std::string(200, 'd');
  struct 例 {
    std::string 路径, 消息;
  };
  for (const 例& 例 :
       {例{"缺/../makefile", 所读 + "缺/../makefile（"},
        例{"缺/乙/../../makefile", 所读 + "缺/乙/../../makefile（"},
        例{"缺/../GNUmakefile", 所读 + "缺/../GNUmakefile（"}, 例{"Makefile", 所读 + "Makefile（"},
        例{"makefile/", "输出可执行文件路径经过不是文件夹的文件：makefile/（"},
        例{"makefile/新", "输出可执行文件路径经过不是文件夹的文件：makefile/新（"},
        例{"缺/", "输出可执行文件路径以文件夹的写法结尾：缺/"},
        例{"缺/" + std::string(256, 'a') + "/新",
           "输出可执行文件路径中的名字过长：缺/" + std::string(256, 'a')},
        例{长路径, "输出可执行文件路径过长：" + 长路径}}) {
    for (std::string_view 方式 : {"", "--生成网页汇编=阳 "}) {
      const std::string 输出 = 带错误驱动(fmt::format("{}--输出可执行文件路径={} {}", 方式, 例.路径, 命令));
      EXPECT_NE(输出.find("\n" + 例.消息), std::string::npos) << 输出;
      EXPECT_TRUE(输出.ends_with("状态 1")) << 输出;
    }
  }
  EXPECT_EQ(读取("makefile"), 原);
  // Refused before the build wrote anything, the package context and the caches too.
  for (const char* 无 : {"缺", "GNUmakefile", "Makefile", ".qybuild"}) EXPECT_FALSE(fs::exists(无)) << 无;
  // Descriptors that are not open as the build begins are the build's own locks by the time it writes.
  for (const std::string 路径 :
       {"/dev/fd/3", "/dev/fd/5", "/dev/fd/9", "/proc/self/fd/4", "/proc/self/fd/6"}) {
    运行(fmt::format("{} --输出可执行文件路径={} {} 3>&- 4>&- 5>&- 6>&- 7>&- 8>&- 9>&-",
                     加引号(构建路径("qy编译驱动")), 路径, 命令));
  }
  const std::string 程序头 = std::string(1, '\x7f') + "ELF";
  for (const auto& 项 : fs::recursive_directory_iterator(".qybuild")) {
    if (项.path().filename().string().ends_with("锁")) {
      EXPECT_FALSE(读取(项.path().string()).starts_with(程序头)) << 项.path();
    }
  }
  EXPECT_EQ(驱动(命令), "你好\n");
  // One that is open onto a file is that file.
  EXPECT_EQ(运行(fmt::format("{} --输出可执行文件路径=/dev/fd/3 {} 3>用户的 2>/dev/null && ./用户的",
                             加引号(构建路径("qy编译驱动")), 命令)),
            "你好\n你好\n");
}

// A device, a FIFO or a pipe is written through, never replaced or removed, and a program to run runs from
// the caches. A FIFO is written once a reader opens it, and a build that waits for one keeps no other
// waiting.
TEST(CompilerDriver, WhatIsNotARegularFileIsWrittenThrough) {
  临时目录 目录;
  准备运行时工作目录();
  写包(问好包);
  const std::string 驱动程序 = 加引号(构建路径("qy编译驱动"));
  ASSERT_EQ(驱动("甲。琪"), "");
  const std::string 程序 = 读取(缓存文件("qy_甲_琪语编译器默认执行包.exe"));
  fs::create_symlink("/dev/null", "空链");
  EXPECT_EQ(驱动("--仅执行编译不运行=阴 --输出可执行文件路径=空链 甲。琪"), "你好\n");
  EXPECT_TRUE(fs::is_symlink("空链"));
  EXPECT_EQ(运行(驱动程序 + " --输出可执行文件路径=/dev/stdout 甲。琪 2>/dev/null | cat"), 程序);
  // A reader that leaves early fails the write, as a full disk does.
  运行(fmt::format(
      "({} --输出可执行文件路径=/dev/stdout 甲。琪 2>断管错误; echo $? >断管状态) | head -c 10 >/dev/null",
      驱动程序));
  EXPECT_EQ(读取("断管状态"), "1\n");
  EXPECT_TRUE(读取("断管错误").ends_with("\n无法写入文件：/dev/stdout\n写入文件失败\n")) << 读取("断管错误");
  // A file with no name any more, whose old name another file has taken, is written through the descriptor.
  EXPECT_EQ(
      运行(fmt::format("echo 旧 >删; exec 6<>删; rm 删; echo 他的 >'删 (deleted)'; "
                       "{} --输出可执行文件路径=/proc/self/fd/6 甲。琪 2>/dev/null && cat '删 (deleted)' && "
                       "cmp -s /dev/fd/6 {} && echo 同",
                       驱动程序, 加引号(缓存文件("qy_甲_琪语编译器默认执行包.exe")))),
      "他的\n同\n");
  ASSERT_EQ(mkfifo("管道", 0600), 0);
  // The reader opens the FIFO only once the build has said that it waits for one, and after another build
  // of the same entry has ended.
  const 命令结果 果 =
      运行命令(fmt::format("{0} --输出可执行文件路径=管道 甲。琪 2>错误 & p=$!; for i in $(seq 1000); do "
                           "grep -q 正在等候读者打开输出的命名管道：管道 错误 && break; sleep 0.01; done; "
                           "timeout 60 {0} --仅执行编译不运行=阴 --输出可执行文件路径=乙 甲。琪 >乙出 "
                           "2>/dev/null; echo $? >乙状态; "
                           "timeout 60 cat 管道 >读到; wait $p",
                           驱动程序));
  EXPECT_EQ(果.状态, 0) << 读取("错误");
  EXPECT_NE(读取("错误").find("\n正在等候读者打开输出的命名管道：管道\n"), std::string::npos) << 读取("错误");
  EXPECT_EQ(读取("乙状态") + 读取("乙出"), "0\n你好\n");
  EXPECT_EQ(读取("读到"), 程序);
  EXPECT_EQ(fs::status("管道").type(), fs::file_type::fifo);
}

// Written through is only what the check saw and could place: not a pipe that the build reads itself, which
// would wait for good; not a file of a name that the check cannot read back, which may be a guarded one;
// and not another file put at the path while the build ran.
TEST(CompilerDriver, WhatIsWrittenThroughIsWhatTheCheckFoundThere) {
  临时目录 目录;
  准备运行时工作目录();
  写包(问好包);
  const std::string 驱动程序 = 加引号(构建路径("qy编译驱动"));
  const std::string 原 = 读取("makefile");
  ASSERT_EQ(mkfifo("管道", 0600), 0);
  struct 例 {
    std::string 命令, 消息;
  };
  const std::string 读着 = "输出可执行文件路径是本次构建读取着的管道：";
  for (const 例& 例 : {
           例{"yes | timeout 60 {} --输出可执行文件路径=/dev/stdin 甲。琪", 读着 + "/dev/stdin"},
           例{"yes | timeout 60 {} --输出可执行文件路径=/dev/fd/0 甲。琪", 读着 + "/dev/fd/0"},
           例{"timeout 60 {} --输出可执行文件路径=管道 甲。琪 4<>管道", 读着 + "管道"},
           例{"ln makefile 链; exec 3>>链; rm 链; {} --输出可执行文件路径=/dev/fd/3 甲。琪",
              "输出可执行文件路径所指的文件另有名字，无从查明它在何处：/dev/fd/3"},
       }) {
    const 命令结果 果 = 运行命令(fmt::format(fmt::runtime(例.命令), 驱动程序));
    EXPECT_EQ(果.状态, 1) << 例.命令;
    EXPECT_TRUE(果.错误.ends_with("\n" + 例.消息 + "\n")) << 果.错误;
  }
  EXPECT_EQ(读取("makefile"), 原);
  EXPECT_FALSE(fs::exists(".qybuild"));
  // A descriptor that only names the FIFO reads nothing from it: the program goes to the reader that comes.
  const int 名指 = open("管道", O_PATH);
  ASSERT_GE(名指, 0);
  const 命令结果 名指果 = 运行命令(
      fmt::format("cat 管道 >读到 & timeout 60 {} --输出可执行文件路径=管道 甲。琪 && wait $!", 驱动程序));
  close(名指);
  EXPECT_EQ(名指果.状态, 0) << 名指果.错误;
  EXPECT_TRUE(
      读取("读到").starts_with("\x7f"
                               "ELF"))
      << 名指果.错误;
  // With standard input a file, the path leads to that file, which the program replaces.
  写入("输入", "旧\n");
  EXPECT_EQ(
      运行(fmt::format("{} --输出可执行文件路径=/dev/stdin 甲。琪 <输入 2>/dev/null && ./输入", 驱动程序)),
      "你好\n");
  // The build is held at the program's lock while the FIFO at its output gives way to a link to the makefile.
  const std::string 锁 = 缓存文件("qy_甲_琪语编译器默认执行包.exe");
  for (const char* 链接 : {"ln", "ln -s"}) {
    const 命令结果 果 = 运行命令(fmt::format(
        "rm -f 管道 错误; mkfifo 管道; exec 9>{0}; flock 9; "
        "(exec 9>&-; timeout 60 {1} --输出可执行文件路径=管道 甲。琪 2>错误) & p=$!; "
        "for i in $(seq 3000); do grep -q 正在等候另一个构建链接同名的程序 错误 && break; sleep 0.01; done; "
        "rm 管道; {2} makefile 管道; exec 9>&-; wait $p",
        加引号(锁.substr(0, 锁.size() - 4) + ".锁"), 驱动程序, 链接));
    EXPECT_EQ(果.状态, 1) << 链接;
    EXPECT_TRUE(读取("错误").ends_with("\n写入前此处已换了文件：管道\n未写入文件\n")) << 读取("错误");
    EXPECT_EQ(读取("makefile"), 原) << 链接;
  }
}

TEST(CompilerDriver, AWritePastTheFileSizeLimitEndsTheBuildWithItsFile) {
  临时目录 目录;
  准备运行时工作目录();
  写包(问好包);
  const 命令结果 果 = 运行命令(
      fmt::format("ulimit -f 16 && {} --仅执行编译不运行=阴 甲。琪", 加引号(构建路径("qy编译驱动"))));
  EXPECT_EQ(果.状态, 1) << 果.错误;
  EXPECT_NE(果.错误.find("\n无法写入文件：" + 目录.路径() + "/.qybuild/"), std::string::npos) << 果.错误;
  EXPECT_TRUE(果.错误.ends_with("\n写入文件失败\n")) << 果.错误;
}

// The IR of each module below the cache folder, its fresh names masked, by file name.
std::map<std::string, std::string> 模块代码() {
  std::map<std::string, std::string> 代码;
  for (const auto& 项 : fs::recursive_directory_iterator(".qybuild")) {
    const std::string 名 = 项.path().filename().string();
    if (名.ends_with(".ll") && !名.starts_with("qy_")) 代码[名] = 遮蔽序数(读取(项.path().string()));
  }
  return 代码;
}

// A package of 基础 and an entry 甲 that sums with a tail call through it, whose code the optimiser's
// settings change.
void 写求和包() {
  写包(
      "观「测试」之「基础」之书。\n「和」乃化「整数」而化「整数」而「整数」也。\n"
      "「和」者会「n」而会「s」而若「大于」于「n」于「0」则「和」于（「减」于「n」于「1」）"
      "于（「加」于「s」于「n」）否则「s」也。\n「印」乃「有」也。\n「印」者「印数」于（「和」于「100」于「0"
      "」）也。\n");
  写入("基础。琪", 读取(源码路径("tests/程序/基础。琪")));
}

TEST(CompilerDriver, ASettingThatChangesCodeRebuildsModulesMadeUnderAnother) {
  临时目录 目录;
  准备运行时工作目录();
  写求和包();
  const std::string 命令 = "--仅执行编译不运行=阴 甲。琪";
  ASSERT_EQ(驱动(命令), "5050\n");
  const auto 默认 = 模块代码();
  for (std::string_view 设置 : {"--不进行优化=阳", "--执行函数内联优化=阴", "--执行尾调用优化=阴",
                                "--执行未使用式消除优化=阴", "--优化内联复杂度=0"}) {
    fs::remove_all(".qybuild");
    const std::string 带设置 = fmt::format("{} {}", 设置, 命令);
    EXPECT_EQ(驱动(带设置), "5050\n");
    const auto 冷 = 模块代码();
    EXPECT_NE(冷, 默认) << 设置;
    // From the caches of the setting to the default and back, each build gives the code of a cold one.
    EXPECT_EQ(驱动(命令), "5050\n");
    EXPECT_EQ(模块代码(), 默认) << 设置;
    EXPECT_EQ(驱动(带设置), "5050\n");
    EXPECT_EQ(模块代码(), 冷) << 设置;
  }
}

TEST(CompilerDriver, ABuildUnderOtherSettingsThatStopsHalfwayLeavesNoStaleCode) {
  临时目录 目录;
  准备运行时工作目录();
  写求和包();
  const std::string 命令 = "--仅执行编译不运行=阴 甲。琪";
  ASSERT_EQ(驱动(命令), "5050\n");
  const auto 默认 = 模块代码();
  // The first module's optimised, closed and normal forms are written before its code generation raises.
  const std::string 中断 = 带错误驱动("--执行尾调用优化=阴 --目标平台=坏 甲。琪");
  EXPECT_TRUE(中断.ends_with("不认识的目标平台：坏\n状态 1")) << 中断;
  EXPECT_EQ(驱动(命令), "5050\n");
  EXPECT_EQ(模块代码(), 默认);
}

}  // namespace
}  // namespace 琪::测试
