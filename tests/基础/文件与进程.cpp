#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "tests/支持/环境.h"
#include "基础/子进程.h"
#include "基础/文件.h"
#include "基础/错误.h"
#include "基础/顶层.h"
#include "运行时支持库/原生/系统/文件.h"

namespace 琪::测试 {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

TEST(Files, WritingKeepsEveryByteAndLeavesNoTemporaryFile) {
  const 临时目录 目录;
  for (const char* 名 : {"甲", "b", "a", "b"}) 写文件("深/处/"s + 名, "前\0后"s);
  EXPECT_EQ(读文件("深/处/b"), "前\0后"s);
  EXPECT_THAT(读文件夹("深/处"), ElementsAre("a", "b", "甲"));
}

TEST(Files, ReplacingAFileLeavesItsReadersTheOldOne) {
  const 临时目录 目录;
  写文件("甲", "旧");
  运行命令("ln 甲 乙");
  写文件("甲", "新");
  EXPECT_EQ(读文件("乙"), "旧");
}

TEST(Files, WritingThroughALinkKeepsTheLink) {
  const 临时目录 目录;
  写文件("夹/甲", "旧");
  运行命令("ln -s 夹/甲 链 && ln -s 夹/无 断链");
  写文件("链", "新");
  写文件("断链", "有");
  EXPECT_TRUE(路径为符号链接("链"));
  EXPECT_EQ(读文件("夹/甲"), "新");
  EXPECT_EQ(读文件("夹/无"), "有");
  EXPECT_THAT(读文件夹("夹"), ElementsAre("无", "甲"));
}

TEST(Files, DanglingLinkIsALinkThatDoesNotExist) {
  const 临时目录 目录;
  运行命令("ln -s 无 链");
  EXPECT_FALSE(路径存在("链"));
  EXPECT_TRUE(路径为符号链接("链"));
  EXPECT_FALSE(路径为符号链接("无"));
}

TEST(Files, FailuresAreFatalAndNameThePath) {
  const 临时目录 目录;
  写文件("夹/甲", "");
  EXPECT_EQ(致命消息([] { 读文件("无"); }), "无法打开文件：无\n读取文件失败");
  EXPECT_EQ(致命消息([] { 读文件("夹"); }), "读取文件失败");
  EXPECT_EQ(致命消息([] { 写文件("夹/甲/乙", ""); }), "无法递归创建文件夹：夹/甲/乙\n创建文件夹失败");
  EXPECT_EQ(致命消息([] { 写文件("夹", ""); }), "无法打开文件：夹\n写入文件失败");
  EXPECT_EQ(致命消息([] { 读文件夹("无"); }), "无法打开文件夹：无\n无法读取文件夹");
  EXPECT_EQ(致命消息([] { 路径是文件夹("无"); }), "无法读取路径状态：无\n判断路径是否为文件夹失败");
  EXPECT_EQ(致命消息([] { 真实路径("无"); }), "无法取得真实路径");
}

TEST(Files, AFullDiskIsFatalAndKeepsTheOldFile) {
  EXPECT_EQ(致命消息([] { 写文件("/dev/full", "甲"); }), "无法写入文件：/dev/full\n写入文件失败");

  // A file size limit fails writes as a full disk does, and lets the file be replaced on any disk.
  const 临时目录 目录;
  写文件("甲", "旧");
  rlimit 原限制;
  getrlimit(RLIMIT_FSIZE, &原限制);
  const auto 原处理 = std::signal(SIGXFSZ, SIG_IGN);
  rlimit 限制 = 原限制;
  限制.rlim_cur = 1;
  setrlimit(RLIMIT_FSIZE, &限制);
  const std::string 消息 = 致命消息([] { 写文件("甲", "新的内容"); });
  setrlimit(RLIMIT_FSIZE, &原限制);
  std::signal(SIGXFSZ, 原处理);
  EXPECT_EQ(消息, "无法写入文件：甲\n写入文件失败");
  EXPECT_EQ(读文件("甲"), "旧");
  EXPECT_THAT(读文件夹("."), ElementsAre("甲"));
}

#ifndef __SANITIZE_ADDRESS__  // whose allocator ends the process instead of failing
TEST(Files, AFileTooLargeForMemoryIsFatal) {
  const 临时目录 目录;
  运行命令("truncate -s 1T 大");
  EXPECT_EQ(致命消息([] { 读文件("大"); }), "读取文件时无法分配内存");
}
#endif

// A writer killed between making its temporary and the rename leaves the temporary behind; only a process
// that is gone has its temporaries removed, since a running one is about to rename its own, and only names of
// the temporaries' own form go, never a file that merely looks like a temporary.
TEST(Files, LeftTemporariesOfEndedWritersAreRemoved) {
  const 临时目录 目录;
  const pid_t 已终 = fork();
  if (已终 == 0) std::_Exit(0);
  waitpid(已终, nullptr, 0);
  const std::vector<std::string> 名们 = {fmt::format(".甲.琪语临时-{}-1a2b.tmp", 已终),
                                         fmt::format(".乙.琪语临时-{}-ff.tmp", 已终),
                                         fmt::format(".甲.琪语临时-{}-1a2b.tmp", getpid()),
                                         fmt::format(".{}-1a2b.tmp", 已终),
                                         fmt::format("甲.琪语临时-{}-1a2b.tmp", 已终),
                                         fmt::format(".甲.琪语临时-{}-1a2b", 已终),
                                         fmt::format(".甲.琪语临时-{}-.tmp", 已终),
                                         fmt::format(".甲.琪语临时-{}-xyz.tmp", 已终),
                                         fmt::format(".琪语临时-{}-1.tmp", 已终),
                                         ".甲.琪语临时-1234567890-1.tmp",
                                         "index.html"};
  for (const std::string& 名 : 名们) 写文件(名, "");
  删遗留临时文件(".", "甲");
  std::vector<std::string> 留下(名们.begin() + 1, 名们.end());
  std::sort(留下.begin(), 留下.end());
  EXPECT_EQ(读文件夹("."), 留下);
  删遗留临时文件(".");
  留下.erase(std::find(留下.begin(), 留下.end(), 名们[1]));
  EXPECT_EQ(读文件夹("."), 留下);
  EXPECT_EQ(致命消息([] { 删遗留临时文件("无"); }), "无法打开文件夹：无\n无法读取文件夹");
}

// A name too long to go whole into its temporaries' names still has temporaries of its own, named by its
// first bytes up to a character's start: those of a name that begins with the same 251 bytes are not its. A
// folder of a temporary's name, which cannot be removed, leaves the rest to go.
TEST(Files, LeftTemporariesOfLongNamesAreTheirOwnAndAFolderStopsNoCleanUp) {
  const 临时目录 目录;
  // 254 bytes, whose 164th lies within a character.
  std::string 长名 = "ab";
  for (int 个 = 0; 个 < 84; ++个) 长名 += "名";
  const std::string 近名 = 长名.substr(0, 251) + "乙";
  写文件(长名, "");
  写文件(近名, "");
  const pid_t 写者 = fork();
  if (写者 == 0) {
    系统::缓冲 临时;
    const bool 失败 = 系统::临时硬链接(长名.c_str(), 临时) || 系统::临时硬链接(近名.c_str(), 临时);
    std::_Exit(失败 ? 1 : 0);
  }
  int 状态 = 0;
  waitpid(写者, &状态, 0);
  ASSERT_EQ(状态, 0);
  const auto 临时们 = [&] {
    std::vector<std::string> 们;
    for (std::string& 名 : 读文件夹(".")) {
      if (名.find(fmt::format("-{}-", 写者)) != std::string::npos) 们.push_back(std::move(名));
    }
    return 们;
  };
  ASSERT_EQ(临时们().size(), 2u);
  for (const std::string& 名 : 临时们()) {
    const std::string 主干 = 名.substr(1, 名.find('~') - 1);
    EXPECT_TRUE(长名.starts_with(主干) && (static_cast<unsigned char>(长名[主干.size()]) & 0xc0) != 0x80)
        << 名;
  }
  删遗留临时文件(".", 长名);
  EXPECT_EQ(临时们().size(), 1u);
  删遗留临时文件(".", 近名);
  EXPECT_EQ(临时们().size(), 0u);
  // Made last, the folder comes first in the listings of the file systems that list the newest first.
  for (int 个 = 1; 个 <= 20; ++个) 写文件(fmt::format(".甲.琪语临时-{}-{:x}.tmp", 写者, 个), "");
  std::filesystem::create_directory(fmt::format(".甲.琪语临时-{}-0.tmp", 写者));
  EXPECT_TRUE(系统::删遗留临时文件(".", "甲"));
  EXPECT_EQ(临时们().size(), 1u);
}

TEST(Files, RemovingTakesFilesAndEmptyFolders) {
  const 临时目录 目录;
  写文件("满/甲", "");
  递归创建文件夹("空");
  删文件("满/甲");
  删文件("空");
  写文件("满/乙", "");
  EXPECT_THAT(读文件夹("."), ElementsAre("满"));
  EXPECT_EQ(致命消息([] { 删文件("满"); }), "无法删除文件：满\n删除文件失败");
  EXPECT_EQ(致命消息([] { 删文件("无"); }), "无法删除文件：无\n删除文件失败");
}

TEST(Processes, ExecutablesAreSoughtHereAndThenOnThePath) {
  const 临时目录 目录;
  写文件("甲", "");
  写文件("夹/乙", "");
  运行命令("chmod +x 甲 夹/乙");
  const std::string 原路径 = std::getenv("PATH");
  setenv("PATH", "::/bin", 1);
  const std::pair<const char*, std::optional<std::string>> 诸例[] = {
      {"甲", "./甲"}, {"sh", "/bin/sh"}, {"乙", std::nullopt}, {"夹/乙", "夹/乙"}, {"夹", std::nullopt},
  };
  for (const auto& [名称, 路径] : 诸例) EXPECT_EQ(查找可执行程序(名称), 路径) << 名称;
  setenv("PATH", 原路径.c_str(), 1);
}

TEST(Processes, TheTopLevelReportsWhatNobodyCaught) {
  const std::pair<void (*)(), std::string> 诸例[] = {
      {[] {}, ""},
      {[] { 发生事故("甲{}", "乙\0丙"s); },
       "未捕捉的琪语异常：\n尝试打印异常值（打印过程也可能失败）：\n甲乙\n"},
      {[] { 读文件("无"); }, "无法打开文件：无\n读取文件失败\n"},
  };
  for (const auto& [程序, 输出] : 诸例) {
    testing::internal::CaptureStderr();
    const int 状态 = 运行顶层(程序);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), 输出);
    EXPECT_EQ(状态, 输出.empty() ? 0 : 1);
  }
}

TEST(Processes, FailureRaisesTheCommandAndItsOutputs) {
  const std::vector<std::string> 诸参数 = {"-c", "printf 甲; printf 乙 >&2; exit 3"};
  const std::string 详情 = "sh -c " + 诸参数[1] + "\n标准输出：甲\n错误输出：乙";
  EXPECT_EQ(事故消息([&] { 成功运行("sh", 诸参数); }), "命令执行失败：\n" + 详情);

  testing::internal::CaptureStderr();
  EXPECT_EQ(事故消息([&] { 成功运行并打印结果("sh", 诸参数); }), "命令执行失败" + 详情);
  成功运行("true", {});
  成功运行并打印结果("echo", {"丙"});
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::EndsWith("错误输出：乙\necho 丙  \n标准输出：丙\n\n错误输出：\n"));
}

}  // namespace
}  // namespace 琪::测试
