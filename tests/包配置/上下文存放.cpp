// The store of package contexts: numbered files found again by their bytes, and one file for one text
// however many processes store it at once.

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <thread>

#include "tests/支持/环境.h"
#include "基础/文件.h"
#include "构建基础/包定位.h"
#include "运行时支持库/原生/系统/包上下文存放.h"

namespace 琪::测试 {
namespace {

namespace fs = std::filesystem;

const std::string 存放处 = ".qybuild/琪构上下文/";

TEST(ContextStore, SameTextSameFileOtherTextNextNumber) {
  临时目录 目录;
  const std::string 一 = 目录.路径() + "/" + 存放处 + "1.上下文";
  EXPECT_EQ(存放上下文("甲"), 一);
  EXPECT_TRUE(fs::is_regular_file(存放处 + "锁"));
  EXPECT_EQ(fs::status(".qybuild").permissions(), fs::perms::owner_all);
  EXPECT_EQ(存放上下文("甲"), 一);
  EXPECT_EQ(存放上下文("乙"), 目录.路径() + "/" + 存放处 + "2.上下文");
  EXPECT_EQ(存放上下文("甲"), 一);
  EXPECT_EQ(存放上下文(""), 目录.路径() + "/" + 存放处 + "3.上下文");
  EXPECT_EQ(读取(存放处 + "2.上下文"), "乙");
}

TEST(ContextStore, PassesOverFoldersAndOtherBytesAndStopsAtTheFirstGap) {
  临时目录 目录;
  fs::create_directories(存放处 + "1.上下文");
  写入(存放处 + "2.上下文", "乙");
  写入(存放处 + "4.上下文", "甲");
  EXPECT_EQ(存放上下文("甲"), 目录.路径() + "/" + 存放处 + "3.上下文");
  EXPECT_EQ(读取(存放处 + "3.上下文"), "甲");
}

TEST(ContextStore, PathIsCanonicalThroughALinkedWorkingDirectory) {
  临时目录 目录;
  fs::create_directory("真");
  fs::create_directory_symlink(目录.路径() + "/真", "链");
  fs::current_path("链");
  EXPECT_EQ(存放上下文("甲"), 目录.路径() + "/真/" + 存放处 + "1.上下文");
}

TEST(ContextStore, RefusesWhatIsNoRealFolderOrFile) {
  {
    临时目录 目录;
    写入(".qybuild", "");
    EXPECT_EQ(致命消息([] { 存放上下文("甲"); }), "包上下文目录不是普通目录");
  }
  {
    临时目录 目录;
    fs::create_directory("别处");
    fs::create_directory_symlink(目录.路径() + "/别处", ".qybuild");
    EXPECT_EQ(致命消息([] { 存放上下文("甲"); }), "包上下文目录不是普通目录");
  }
  {
    临时目录 目录;
    写入("同文", "甲");
    fs::create_directories(存放处);
    fs::create_symlink(目录.路径() + "/同文", 存放处 + "1.上下文");
    EXPECT_EQ(致命消息([] { 存放上下文("甲"); }), "无法读取包上下文");
  }
}

// A file-size limit of one byte cuts the write short: the store must not leave the part that it wrote, which
// would hold a number with another text for good.
TEST(ContextStore, AFailedWriteLeavesNoFileBehind) {
  临时目录 目录;
  rlimit 原限{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &原限), 0);
  rlimit 一字节 = 原限;
  一字节.rlim_cur = 1;
  const auto 原处理 = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &一字节), 0);
  const std::string 消息 = 致命消息([] { 存放上下文("甲乙"); });
  setrlimit(RLIMIT_FSIZE, &原限);
  std::signal(SIGXFSZ, 原处理);
  EXPECT_EQ(消息, "无法写入包上下文");
  EXPECT_FALSE(fs::exists(存放处 + "1.上下文"));
  EXPECT_EQ(存放上下文("甲乙"), 目录.路径() + "/" + 存放处 + "1.上下文");
  EXPECT_EQ(读取(存放处 + "1.上下文"), "甲乙");
}

// A named pipe at a number is passed over, and nobody waits on it.
TEST(ContextStore, PassesOverANamedPipe) {
  临时目录 目录;
  fs::create_directories(存放处);
  ASSERT_EQ(mkfifo((存放处 + "1.上下文").c_str(), 0600), 0);
  EXPECT_EQ(存放上下文("甲"), 目录.路径() + "/" + 存放处 + "2.上下文");
}

/// Each of `数` processes stores each text, in its own order, and reports the paths it got on a pipe.
std::vector<std::string> 多进程存放(int 数, const std::vector<std::string>& 文本们) {
  std::vector<std::pair<pid_t, int>> 子们;
  for (int 序 = 0; 序 < 数; ++序) {
    int 管[2];
    if (pipe(管) != 0) throw std::runtime_error("pipe");
    const pid_t 子 = fork();
    if (子 == 0) {
      close(管[0]);
      std::string 报告;
      for (size_t 次 = 0; 次 < 文本们.size(); ++次) {
        const size_t 第 = (次 + static_cast<size_t>(序)) % 文本们.size();
        系统::缓冲 路径;
        if (系统::存放包上下文(文本们[第], 路径)) _exit(2);
        报告.append(std::to_string(第)).append("=").append(路径.视图()).append("\n");
      }
      const bool 写完 = write(管[1], 报告.data(), 报告.size()) == static_cast<ssize_t>(报告.size());
      _exit(写完 ? 0 : 3);
    }
    close(管[1]);
    子们.emplace_back(子, 管[0]);
  }
  std::vector<std::string> 报告们;
  for (auto [子, 读端] : 子们) {
    std::string 报告;
    char 块[4096];
    for (ssize_t 读得; (读得 = read(读端, 块, sizeof 块)) > 0;) 报告.append(块, 读得);
    close(读端);
    int 状态 = 0;
    waitpid(子, &状态, 0);
    EXPECT_TRUE(WIFEXITED(状态) && WEXITSTATUS(状态) == 0);
    for (size_t 起 = 0, 止; (止 = 报告.find('\n', 起)) != std::string::npos; 起 = 止 + 1) {
      报告们.push_back(报告.substr(起, 止 - 起));
    }
  }
  return 报告们;
}

TEST(ContextStore, EightProcessesAtOnceStoreOneFilePerText) {
  临时目录 目录;
  std::vector<std::string> 文本们;
  文本们.reserve(5);
  for (int 序 = 0; 序 < 5; ++序)
    文本们.push_back(fmt::format("琪构包上下文二\n{}", std::string(20000 * 序, 'x')));
  for (int 轮 = 0; 轮 < 3; ++轮) {
    const std::vector<std::string> 报告们 = 多进程存放(8, 文本们);
    EXPECT_EQ(报告们.size(), 8 * 文本们.size());
    // Every process got the same file for a text, and different texts got different files.
    const std::set<std::string> 不同(报告们.begin(), 报告们.end());
    EXPECT_EQ(不同.size(), 文本们.size());
  }
  std::set<std::string> 文件们;
  for (const auto& 项 : fs::directory_iterator(存放处)) 文件们.insert(项.path().filename());
  EXPECT_THAT(文件们, testing::ElementsAre("1.上下文", "2.上下文", "3.上下文", "4.上下文", "5.上下文", "锁"));
  std::set<std::string> 内容们;
  for (int 序 = 1; 序 <= 5; ++序) 内容们.insert(读取(fmt::format("{}{}.上下文", 存放处, 序)));
  EXPECT_EQ(内容们, std::set<std::string>(文本们.begin(), 文本们.end()));
}

TEST(ContextStore, ThreadsOfOneProcessAreSerialisedToo) {
  临时目录 目录;
  std::vector<std::string> 路径们(8);
  std::vector<std::thread> 线程们;
  线程们.reserve(路径们.size());
  for (size_t 序 = 0; 序 < 路径们.size(); ++序) {
    线程们.emplace_back([&, 序] {
      系统::缓冲 路径;
      if (!系统::存放包上下文(std::string(100000, 'y'), 路径)) 路径们[序] = 路径.视图();
    });
  }
  for (std::thread& 线程 : 线程们) 线程.join();
  EXPECT_EQ(std::set<std::string>(路径们.begin(), 路径们.end()),
            std::set<std::string>{目录.路径() + "/" + 存放处 + "1.上下文"});
}

}  // namespace
}  // namespace 琪::测试
