// Full disks and read-only folders under both documentation runs: the run fails with status 1 and names the
// file that it could not write, and the next run, once the folder takes writes again, writes what a cold run
// writes. A file size limit stands in for a full disk anywhere; small tmpfs mounts, which need root, aim the
// fault at the output folder or at the cache folder alone.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "tests/支持/环境.h"
#include "tests/支持/站点.h"

namespace 琪::测试 {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;

constexpr int 模块数 = 12;

// Every module opens the first, which holds the kind of types, and the one before it.
void 写压测包() {
  复制包与网页资源({});
  写入("压测/压测。包。琪",
       "「名称」者『压测』也。\n「所有者」者『测』也。\n「版本」者『0.1.0』也。\n「简介」者『压测』也。\n"
       "「说明」者「典」【「汉语」者『说明.汉语.md』也，「文言」者『说明.文言.md』也】也。\n"
       "「类型」者「典」【「种类」者「库」也】也。\n");
  写入("压测/说明.汉语.md", "压测的说明。\n");
  写入("压测/说明.文言.md", "压测之说。\n");
  for (int 号 = 1; 号 <= 模块数; ++号) {
    std::string 文 = 号 == 1
                         ? "「：类型的类型。：」\n「类型」即《《内建类型：元类型》》也。\n"
                         : fmt::format("观「压测」之「模块1」之书。\n观「压测」之「模块{}」之书。\n", 号 - 1);
    const int 前 = 号 == 1 ? 1 : 号 - 1;
    文 += fmt::format(
        "「：第{0}类。：」\n「类{0}」立「类型」也。\n「：第{0}值。：」\n「值{0}」立「类{0}」也。\n"
        "「：第{0}函数。：」\n「函{0}」乃化「类{1}」而「类{0}」也。\n「函{0}」者会「x」而「值{0}」也。\n",
        号, 前);
    写入(fmt::format("压测/模块{}。琪", 号), 文);
  }
}

struct 命令 {
  std::string 名;
  /// The arguments after the program, with "{}" for the output folder.
  std::string 参数;
};

const 命令 两种命令[] = {{"entry run", "构建 压测/模块12。琪 {}"},
                         {"package run", "构建包 压测/压测。包。琪 {}"}};

命令结果 生成(const 命令& 命令, const std::string& 输出目录, const std::string& 前缀 = "") {
  return 运行命令(前缀 + 加引号(构建路径("qy文档网站生成器")) + " " +
                  fmt::format(fmt::runtime(命令.参数), 输出目录));
}

std::map<std::string, std::string> 站点文件(const std::string& 目录) {
  std::map<std::string, std::string> 文件们;
  for (const auto& 项 : fs::recursive_directory_iterator(目录)) {
    if (项.is_regular_file()) 文件们[fs::relative(项.path(), 目录).string()] = 读取(项.path().string());
  }
  return 文件们;
}

/// The site of a run with no caches, written into "冷"; the caches are removed again.
std::map<std::string, std::string> 冷站(const 命令& 命令) {
  命令结果 果 = 生成(命令, "冷");
  EXPECT_EQ(果.状态, 0) << 果.错误;
  auto 文件们 = 站点文件("冷");
  fs::remove_all("冷");
  fs::remove_all(".qybuild");
  return 文件们;
}

/// A package run refuses an output folder that holds anything, such as the pages of a failed run.
void 清空(const std::string& 目录) {
  for (const auto& 项 : fs::directory_iterator(目录)) fs::remove_all(项.path());
}

/// Runs the command again with room to write, and checks that it writes the cold site.
void 再运行等于冷站(const 命令& 命令, const std::map<std::string, std::string>& 冷, const std::string& 故障) {
  if (fs::exists("出")) 清空("出");
  命令结果 果 = 生成(命令, "出");
  ASSERT_EQ(果.状态, 0) << 命令.名 << " after " << 故障 << ": " << 果.错误;
  EXPECT_EQ(站点文件("出"), 冷) << 命令.名 << " after " << 故障;
}

TEST(FullDisk, AFileSizeLimitFailsTheRunAndTheNextRunWritesTheColdSite) {
  临时目录 目录;
  写压测包();
  for (const 命令& 命令 : 两种命令) {
    const auto 冷 = 冷站(命令);
    // In blocks of 512 bytes: the first cache file fails, a page fails, the largest asset fails.
    for (int 块数 : {1, 6, 20}) {
      const std::string 故障 = fmt::format("a limit of {} blocks", 块数);
      fs::remove_all("出");
      命令结果 果 = 生成(命令, "出", fmt::format("trap '' XFSZ; ulimit -f {}; ", 块数));
      EXPECT_EQ(果.状态, 1) << 命令.名 << ", " << 故障;
      EXPECT_THAT(果.错误, HasSubstr("无法写入文件：")) << 命令.名 << ", " << 故障;
      EXPECT_THAT(果.错误, EndsWith("\n写入文件失败\n")) << 命令.名 << ", " << 故障;
      EXPECT_EQ(果.输出, "") << 命令.名 << ", " << 故障;
      再运行等于冷站(命令, 冷, 故障);
    }
    fs::remove_all("出");
    fs::remove_all(".qybuild");
  }
}

/// A tmpfs on `路径` while the object lives; `原因` says why there is none when mounting failed.
class 小盘 {
 public:
  小盘(const std::string& 路径, const std::string& 选项) : 路径_(路径) {
    fs::create_directories(路径);
    if (geteuid() != 0) {
      原因_ = "mounting a tmpfs needs root";
    } else if (mount("qytmpfs", 路径.c_str(), "tmpfs", 0, 选项.c_str()) != 0) {
      原因_ = std::string("this system refuses a tmpfs: ") + std::strerror(errno);
    }
  }
  ~小盘() {
    if (原因_.empty()) umount2(路径_.c_str(), MNT_DETACH);
  }
  小盘(const 小盘&) = delete;
  小盘& operator=(const 小盘&) = delete;

  const std::string& 原因() const { return 原因_; }

  /// Remounted writable, with the options given.
  void 重挂(const char* 选项 = nullptr) const {
    ASSERT_EQ(mount("qytmpfs", 路径_.c_str(), "tmpfs", MS_REMOUNT, 选项), 0) << std::strerror(errno);
  }
  void 只读() const {
    ASSERT_EQ(mount("qytmpfs", 路径_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
  }

 private:
  std::string 路径_;
  std::string 原因_;
};

// The site of twelve modules takes some 60 kB, the caches some 300 kB in 70 files, each at least a page.
TEST(FullDisk, AFullOutputOrCacheFolderFailsTheRunAndTheNextRunWritesTheColdSite) {
  for (const char* 所在 : {"出", ".qybuild"}) {
    for (const 命令& 命令 : 两种命令) {
      临时目录 目录;
      写压测包();
      const auto 冷 = 冷站(命令);
      const 小盘 盘(所在, 所在 == std::string("出") ? "size=16k" : "size=96k");
      if (!盘.原因().empty()) GTEST_SKIP() << 盘.原因();
      const std::string 故障 = fmt::format("a full {}", 所在);
      命令结果 果 = 生成(命令, "出");
      EXPECT_EQ(果.状态, 1) << 命令.名 << ", " << 故障;
      EXPECT_THAT(果.错误,
                  HasSubstr(fmt::format("无法写入文件：{}",
                                        所在 == std::string("出") ? "出/" : 目录.路径() + "/.qybuild/")))
          << 命令.名 << ", " << 故障;
      EXPECT_THAT(果.错误, EndsWith("\n写入文件失败\n")) << 命令.名 << ", " << 故障;
      盘.重挂("size=16m");
      再运行等于冷站(命令, 冷, 故障);
    }
  }
}

TEST(ReadOnlyFolder, FailsTheRunAndTheNextRunWritesTheColdSite) {
  struct 例 {
    const char* 所在;
    /// Whether a run fills the folder before it becomes read-only.
    bool 先运行;
    const char* 消息;
  };
  for (const 例& 例 :
       {例{"出", false, "无法打开文件：出/index.html\n写入文件失败\n"},
        例{".qybuild", false, "无法创建包上下文目录\n"}, 例{".qybuild", true, "无法打开包上下文锁\n"}}) {
    for (const 命令& 命令 : 两种命令) {
      临时目录 目录;
      写压测包();
      const auto 冷 = 冷站(命令);
      const 小盘 盘(例.所在, "size=16m");
      if (!盘.原因().empty()) GTEST_SKIP() << 盘.原因();
      if (例.先运行) {
        ASSERT_EQ(生成(命令, "先").状态, 0);
      }
      盘.只读();
      const std::string 故障 = fmt::format("a read-only {}{}", 例.所在, 例.先运行 ? " with caches" : "");
      命令结果 果 = 生成(命令, "出");
      EXPECT_EQ(果.状态, 1) << 命令.名 << ", " << 故障;
      EXPECT_THAT(果.错误, EndsWith(例.消息)) << 命令.名 << ", " << 故障;
      EXPECT_EQ(果.输出, "") << 命令.名 << ", " << 故障;
      盘.重挂();
      再运行等于冷站(命令, 冷, 故障);
    }
  }
}

}  // namespace
}  // namespace 琪::测试
