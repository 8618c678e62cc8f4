/*
 * Runs the runtime's primitives for files, child processes, the environment and program exit
 * against the real operating system. File tests share a fixture that makes a temporary folder
 * before each test and removes it afterwards, and they build their paths under that folder.
 * Primitives that answer several things at once return a tuple, whose slots the tests read one by
 * one. Failures that end the program are run in a child process by EXPECT_EXIT, which checks both
 * the status 1 and the message on standard error.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "助手.h"

namespace 琪::测试 {
namespace {

using ::testing::ExitedWithCode;
using ::testing::UnorderedElementsAre;

bool 爻(琪语值 v) { return 运行时::爻之(v); }

/// A fresh folder for one test.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the Xs in place, so the template has to be a writable array.
    char 模板[] = "/tmp/qy-runtime-XXXXXX";
    根_ = mkdtemp(模板);
  }
  void TearDown() override { EXPECT_EQ(std::system(("rm -rf " + 根_).c_str()), 0); }
  琪语值 路径(std::string_view 名) const { return 串(根_ + "/" + std::string(名)); }

  std::string 根_;
};

using FilesDeathTest = Files;

TEST_F(Files, WriteCreatesParentsAndStopsAtAZeroByte) {
  琪语_同步写入文件(路径("a/b/c.txt"), 串({"ab\0cd", 5}));
  EXPECT_TRUE(爻(琪语_路径是文件夹(路径("a/b"))));
  EXPECT_EQ(文(琪语_同步读取文件(路径("a/b/c.txt"))), "ab");
  // The byte string pair keeps all five bytes, where the text writer above stopped after "ab".
  琪语_同步写入文件字节串(路径("d/e"), 串({"ab\0cd", 5}));
  EXPECT_EQ(文(琪语_同步读取文件字节串(路径("d/e"))), std::string("ab\0cd", 5));
  // Writing an empty text must leave the existing file empty, not untouched.
  琪语_同步写入文件(路径("a/b/c.txt"), 串(""));
  EXPECT_EQ(文(琪语_同步读取文件(路径("a/b/c.txt"))), "");
  EXPECT_EQ(文(琪语_同步读取文件字节串(路径("a/b/c.txt"))), "");
}

// /proc makes its files up as they are read and reports their size as 0; a pipe has no size at all.
TEST_F(Files, WholeFileReadsGoToTheEndWhateverSizeTheFileReports) {
  std::ifstream 流("/proc/self/cmdline", std::ios::binary);
  // On Linux a zero byte ends each argument in this file, so the comparison also shows that
  // reading text, unlike writing it, does not stop at a zero byte.
  const std::string 命令行{std::istreambuf_iterator<char>(流), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(命令行.empty());
  EXPECT_EQ(文(琪语_同步读取文件(串("/proc/self/cmdline"))), 命令行);
  EXPECT_EQ(文(琪语_同步读取文件字节串(串("/proc/self/cmdline"))), 命令行);
  const std::string 管道 = 根_ + "/管道";
  ASSERT_EQ(mkfifo(管道.c_str(), 0600), 0);
  for (琪语值 (*读)(琪语值) : {琪语_同步读取文件, 琪语_同步读取文件字节串}) {
    // Opening a pipe for writing blocks until a reader opens it. The trailing ampersand puts the
    // writer in the background; without it system would never return and the read below would not
    // start.
    ASSERT_EQ(std::system(("printf 'ab\\0cd' > " + 管道 + " &").c_str()), 0);
    EXPECT_EQ(文(读(串(管道))), std::string("ab\0cd", 5));
  }
}

TEST_F(Files, StatusQueriesAndListings) {
  琪语_同步写入文件(路径("夹/甲"), 串("x"));
  std::vector<std::string> 名称们;
  for (const 琪语值 名 : 元素们(琪语_同步列出文件夹(路径("夹")))) 名称们.push_back(文(名));
  // The listing includes the two dot entries, and its order is left open because folders have no
  // fixed one.
  EXPECT_THAT(名称们, UnorderedElementsAre(".", "..", "甲"));
  EXPECT_TRUE(爻(琪语_路径是普通文件(路径("夹/甲"))));
  EXPECT_FALSE(爻(琪语_路径是文件夹(路径("夹/甲"))));
  EXPECT_FALSE(爻(琪语_路径存在(路径("无"))));
  EXPECT_GT(整(琪语_获取文件修改时间(路径("夹/甲"))), 1600000000);
  ASSERT_EQ(symlink((根_ + "/无").c_str(), (根_ + "/链").c_str()), 0);
  // The link points at nothing. The existence query follows it and says no, while the link query
  // looks at the link itself and says yes.
  EXPECT_FALSE(爻(琪语_路径存在(路径("链"))));
  EXPECT_TRUE(爻(琪语_路径为符号链接(路径("链"))));
  EXPECT_FALSE(爻(琪语_路径为符号链接(路径("无"))));
  // The expected path starts from the folder's own real path, since the temporary folder may
  // itself lie behind a link.
  EXPECT_EQ(文(琪语_取得真实路径(路径("夹/../夹/甲"))), 文(琪语_取得真实路径(路径("夹"))) + "/甲");
  琪语_同步删除文件(路径("夹/甲"));
  // The same primitive deletes folders; the file goes first so that the folder is empty.
  琪语_同步删除文件(路径("夹"));
  EXPECT_FALSE(爻(琪语_路径存在(路径("夹"))));
}

TEST_F(Files, ChangingTheWorkingFolderAnswersWithTheErrorNumber) {
  const std::string 原处 = 文(琪语_获取当前工作目录());
  const 琪语值 失败 = 琪语_切换当前工作目录(路径("无"));
  // Unlike most file primitives, this one does not end the program on failure: slot 0 holds the
  // error number, 0 for success, and slot 1 its message.
  EXPECT_EQ(整(运行时::槽(失败)[0]), ENOENT);
  EXPECT_EQ(文(运行时::槽(失败)[1]), std::strerror(ENOENT));
  EXPECT_EQ(文(琪语_获取当前工作目录()), 原处);
  const 琪语值 成功 = 琪语_切换当前工作目录(串(根_));
  EXPECT_EQ(整(运行时::槽(成功)[0]), 0);
  EXPECT_EQ(文(琪语_获取当前工作目录()), 文(琪语_取得真实路径(串(根_))));
  // The context store works under the working folder.
  const std::string 一 = 文(琪语_存放包上下文(串("上下文甲")));
  // A second, different context gets the same path with number 2 in place of 1. Storing the first
  // text again answers with the first path, so equal contents share one file.
  EXPECT_EQ(文(琪语_存放包上下文(串("上下文乙"))),
            一.substr(0, 一.size() - std::string_view("1.上下文").size()) + "2.上下文");
  EXPECT_EQ(文(琪语_存放包上下文(串("上下文甲"))), 一);
  // The working folder belongs to the whole process, so it is put back before the fixture deletes
  // the folder that the test moved into.
  EXPECT_EQ(chdir(原处.c_str()), 0);
}

TEST_F(FilesDeathTest, FailuresNameThePathAndEndTheProgram) {
  琪语_同步写入文件(路径("文件"), 串("x"));
  琪语_同步写入文件(路径("大"), 串(""));
  // Stretches the file to 4 GiB, 2^32 bytes, without writing any data.
  ASSERT_EQ(truncate((根_ + "/大").c_str(), 0x100000000), 0);
  // A pattern that starts with ^ also shows that no line about the path comes first. Reading a
  // folder is such a case: opening it succeeds and only the read fails. Every write to /dev/full
  // fails for lack of space.
  const std::pair<std::function<void()>, std::string> 例们[] = {
      {[&] { 琪语_同步写入文件(串("/dev/full"), 串("x")); }, "无法写入文件：/dev/full\n写入文件失败"},
      {[&] { 琪语_同步写入文件字节串(串("/dev/full"), 串("x")); },
       "无法写入文件：/dev/full\n写入文件字节串失败"},
      {[&] { 琪语_同步读取文件(串(根_)); }, "^读取文件失败"},
      {[&] { 琪语_同步读取文件(路径("无")); }, "无法打开文件：.*/无\n读取文件失败"},
      {[&] { 琪语_同步读取文件字节串(路径("无")); }, "无法打开文件：.*/无\n读取文件字节串失败"},
      {[&] { 琪语_同步读取文件字节串(路径("大")); }, "^文件过大，无法读入字节串"},
      {[&] { 琪语_同步写入文件(路径("文件/子/甲"), 串("x")); },
       "无法递归创建文件夹：.*/文件/子/甲\n创建文件夹失败"},
      {[&] { 琪语_同步删除文件(路径("无")); }, "无法删除文件：.*/无\n删除文件失败"},
      {[&] { 琪语_同步列出文件夹(路径("无")); }, "无法打开文件夹：.*/无\n无法读取文件夹"},
      {[&] { 琪语_路径是文件夹(路径("无")); }, "无法读取路径状态：.*/无\n判断路径是否为文件夹失败"},
      {[&] { 琪语_路径是普通文件(路径("无")); }, "无法读取路径状态：.*/无\n判断路径是否为普通文件失败"},
      {[&] { 琪语_获取文件修改时间(路径("无")); }, "无法读取文件状态：.*/无\n获取文件修改时间失败"},
      {[&] { 琪语_取得真实路径(路径("无")); }, "无法取得真实路径"},
  };
  for (const auto& [做, 消息] : 例们) EXPECT_EXIT(做(), ExitedWithCode(1), 消息);
}

琪语值 命令(std::string_view 脚本) { return 数组形式({串("-c"), 串(脚本)}); }

TEST(ChildProcesses, CaptureAndDecodeExitStatuses) {
  const 琪语值 三 = 琪语_同步运行子进程并获取输出(串("sh"), 命令("printf out; printf err >&2; exit 3"));
  EXPECT_FALSE(爻(运行时::槽(三)[0]));
  EXPECT_EQ(文(运行时::槽(三)[1]), "out");
  EXPECT_EQ(文(运行时::槽(三)[2]), "err");
  // 100000 bytes are more than a Linux pipe holds by default, so the child can finish only if its
  // error output is drained while it runs.
  const 琪语值 大 =
      琪语_同步运行子进程并获取输出(串("sh"), 命令("head -c 100000 /dev/zero | tr '\\0' x >&2"));
  EXPECT_TRUE(爻(运行时::槽(大)[0]));
  EXPECT_EQ(文(运行时::槽(大)[2]), std::string(100000, 'x'));
  EXPECT_FALSE(爻(琪语_同步运行子进程(串("sh"), 命令("exit 3"))));
  EXPECT_TRUE(爻(琪语_同步运行子进程(串("true"), 数组形式({}))));
  EXPECT_EQ(整(琪语_同步运行子进程并传递输出(串("sh"), 命令("exit 3"))), 3);
  // A child killed by a signal reports 128 plus the signal's number: 128 + 9 = 137.
  EXPECT_EQ(整(琪语_同步运行子进程并传递输出(串("sh"), 命令("kill -9 $$"))), 137);
  EXPECT_EQ(整(琪语_同步运行子进程并继承标准流(串("sh"), 命令("exit 4"))), 4);
  ::testing::internal::CaptureStderr();
  // The variants answer differently for a missing program: 127, the error number ENOENT, or false.
  // The capturing variant ends the calling program with status 1.
  EXPECT_EQ(整(琪语_同步运行子进程并继承标准流(串("qy-没有此程序"), 数组形式({}))), 127);
  EXPECT_EQ(整(琪语_同步运行子进程并传递输出(串("qy-没有此程序"), 数组形式({}))), ENOENT);
  EXPECT_FALSE(爻(琪语_同步运行子进程(串("qy-没有此程序"), 数组形式({}))));
  EXPECT_THAT(::testing::internal::GetCapturedStderr(),
              ::testing::HasSubstr("派生子进程失败： qy-没有此程序: "));
  EXPECT_EXIT(琪语_同步运行子进程并获取输出(串("qy-没有此程序"), 数组形式({})), ExitedWithCode(1),
              "派生子进程失败： qy-没有此程序: .*\n派生子进程失败");
}

TEST(Environment, VariablesArgumentsAndSystemNames) {
  setenv("QY_测试_空", "", 1);
  unsetenv("QY_测试_无");
  // Both variables read as an empty text; the flag in slot 0 alone tells a variable set to nothing
  // from one that is not set.
  const 琪语值 空 = 琪语_获取环境变量(串("QY_测试_空"));
  EXPECT_TRUE(爻(运行时::槽(空)[0]));
  EXPECT_EQ(文(运行时::槽(空)[1]), "");
  const 琪语值 无 = 琪语_获取环境变量(串("QY_测试_无"));
  EXPECT_FALSE(爻(运行时::槽(无)[0]));
  EXPECT_EQ(文(运行时::槽(无)[1]), "");
  EXPECT_EQ(文(琪语_获取命令行程序名()), "测试_运行时");
  EXPECT_TRUE(元素们(琪语_获取命令行参数()).empty());
  EXPECT_TRUE(爻(琪语_运行于Linux()));
  EXPECT_FALSE(爻(琪语_运行于Windows()));
  EXPECT_FALSE(爻(琪语_运行于MacOS()));
  const std::string 时刻 = 文(琪语_获取当前本地日期时间字符串());
  EXPECT_EQ(时刻.back(), '\n');
  const double 先 = 运行时::小数之(琪语_获取当前纳秒时间());
  // Two readings may be equal, so the test asks only that time does not run backwards.
  EXPECT_LE(先, 运行时::小数之(琪语_获取当前纳秒时间()));
}

TEST(Environment, DateFormatsGrowTheirBufferAsNeeded) {
  // Ten bytes of format expand to twenty, past the double of its length.
  const std::string 年 = 文(琪语_格式化当前本地日期时间(串("%Y%Y%Y%Y%Y")));
  EXPECT_EQ(年.size(), 20u);
  EXPECT_EQ(年.substr(0, 4), 年.substr(16, 4));
  // strftime returns 0 both for an empty result and for a buffer that is too small, so this case
  // shows that growing the buffer comes to an end.
  EXPECT_EQ(文(琪语_格式化当前本地日期时间(串(""))), "");
  EXPECT_EQ(文(琪语_格式化当前本地日期时间(串("%%"))), "%");
}

TEST(ExitDeathTest, ExitsWithTheGivenStatus) { EXPECT_EXIT(琪语_退出进程(数(3)), ExitedWithCode(3), ""); }

}  // namespace
}  // namespace 琪::测试
