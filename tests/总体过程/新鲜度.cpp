// Which caches a second run rewrites. Every test ages the first run's files by hand: the sources a second
// before the caches, the caches at one time T, so that a cache that still bears T was reused.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "tests/总体过程/支持.h"
#include "tests/支持/环境.h"
#include "基础/文件.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译数据/文件管理/输出路径.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"
#include "编译器核心/编译步骤/总体过程/编译文件缓存工具.h"
#include "编译器核心/编译步骤/总体过程/编译过程.h"

namespace 琪::测试 {
namespace {

constexpr int64_t 时刻 = 1'700'000'000'123'456'789;
constexpr int64_t 一秒 = 1'000'000'000;

void 写甲(int 值) {
  写入("甲。琪",
       fmt::format("「整数」即《《内建类型：整数》》也。\n「值」乃「整数」也。\n「值」者「{}」也。\n", 值));
}

class Freshness : public testing::Test {
 protected:
  Freshness() {
    写甲(1);
    写入("入口。琪", "观「甲」之书。\n「用」者「值」也。\n");
    编译程序("入口。琪");
    老化();
  }

  /// Puts the sources a second before T and every cache at T.
  void 老化() {
    上下文 境;
    编译程序(境, "入口。琪");
    for (const auto& [路径, 时间] : 缓存时间们(境)) 设定修改时间(路径, 时刻);
    for (const std::string& 文件 : 境.配置.文件编译顺序) 设定修改时间(文件, 时刻 - 一秒);
  }

  /// Compiles again in a new run and names the caches that it rewrote, as "file:stage".
  std::vector<std::string> 重写的缓存(const std::function<void(上下文&)>& 设置 = {}) {
    const auto 之前 = 缓存快照();
    上下文 境;
    if (设置) 设置(境);
    编译程序(境, "入口。琪");
    std::vector<std::string> 重写;
    for (const auto& [路径, 时间] : 缓存快照()) {
      auto 处 = 之前.find(路径);
      if (处 == 之前.end() || 处->second != 时间) 重写.push_back(路径);
    }
    return 重写;
  }

  /// Each file below the cache folders, by its name there, as "甲.检查后定义".
  static std::map<std::string, int64_t> 缓存快照() {
    std::map<std::string, int64_t> 快照;
    for (const auto& 项 : std::filesystem::recursive_directory_iterator(".qybuild")) {
      if (!项.is_regular_file()) continue;
      std::string 名 = 项.path().filename().string();
      if (名.ends_with(".json")) 名.resize(名.size() - 5);
      快照.emplace(std::move(名), 获得文件修改时间(项.path().string()));
    }
    return 快照;
  }

  std::string 缓存路径(std::string_view 文件, std::string_view 阶段) {
    上下文 境;
    确认编译缓存输出路径(境);
    return 境.部件<树组缓存表>().缓存文件路径(境.名(真实路径(std::string(文件))), 阶段);
  }

  临时目录 目录_;
};

using 列 = std::vector<std::string>;

std::vector<std::string_view> 按行(std::string_view 文) {
  std::vector<std::string_view> 行们;
  for (size_t 位; (位 = 文.find('\n')) != std::string_view::npos; 文.remove_prefix(位 + 1))
    行们.push_back(文.substr(0, 位));
  return 行们;
}

TEST_F(Freshness, AWarmRunReusesEveryCache) { EXPECT_EQ(重写的缓存(), 列{}); }

TEST_F(Freshness, AWarmRunSaysThatEachStepsCachesExistAndReadsOnlyTheDependencyLists) {
  上下文 境;
  境.配置.打印粗略调试信息 = true;
  testing::internal::CaptureStderr();
  编译程序(境, "入口。琪");
  const std::string 捕获 = testing::internal::GetCapturedStderr();
  std::string 行们;
  for (std::string_view 行 : 按行(捕获)) 行们 += std::string(行.substr(行.find("] ") + 2)) + "\n";
  EXPECT_EQ(全部替换(行们, 目录_.路径(), "@"),
            "| 文件依赖缓存存在： @/入口。琪\n"
            "| | 正在从缓存加载文件依赖：@/入口。琪\n"
            "| 文件依赖缓存存在： 甲。琪\n"
            "| | 正在从缓存加载文件依赖：甲。琪\n"
            "| 抽象语法缓存存在： 甲。琪\n"
            "| 类型检查缓存存在： 甲。琪\n"
            "| 抽象语法缓存存在： @/入口。琪\n"
            "| 类型检查缓存存在： @/入口。琪\n");
}

TEST_F(Freshness, AnEditInTheTickOfTheLastWriteIsSeen) {
  写甲(2);
  设定修改时间("甲。琪", 时刻);
  EXPECT_EQ(重写的缓存(),
            (列{"入口.擦除后形式", "入口.检查后定义", "入口.语言服务", "甲.抽象语法", "甲.擦除后形式",
                "甲.文件依赖", "甲.检查后定义", "甲.语义标记", "甲.语言服务"}));
  上下文 境;
  确认编译缓存输出路径(境);
  EXPECT_EQ(树组表示(读检查后定义(境, 境.名("甲。琪")).组()).find("(int:2)") != std::string::npos, true);
}

TEST_F(Freshness, AnInputCacheOneNanosecondNewerMakesTheStepRunAgain) {
  设定修改时间(缓存路径("甲。琪", "检查后定义"), 时刻 + 1);
  设定修改时间(缓存路径("甲。琪", "擦除后形式"), 时刻 + 1);
  EXPECT_EQ(重写的缓存(), (列{"入口.擦除后形式", "入口.检查后定义", "入口.语言服务"}));
}

TEST_F(Freshness, AnInputCacheOfTheSameTimeIsOlder) {
  设定修改时间(缓存路径("甲。琪", "检查后定义"), 时刻);
  设定修改时间(缓存路径("入口。琪", "检查后定义"), 时刻);
  EXPECT_EQ(重写的缓存(), 列{});
}

TEST_F(Freshness, AMissingStageFileMakesItsWholeStepRunAgain) {
  std::filesystem::remove(缓存路径("入口。琪", "语义标记"));
  std::filesystem::remove(缓存路径("甲。琪", "语言服务"));
  EXPECT_EQ(重写的缓存(), (列{"入口.抽象语法", "入口.擦除后形式", "入口.检查后定义", "入口.语义标记",
                              "入口.语言服务", "甲.擦除后形式", "甲.检查后定义", "甲.语言服务"}));
}

TEST_F(Freshness, NotLoadingCachesRewritesEveryStage) {
  EXPECT_EQ(重写的缓存([](上下文& 境) { 境.配置.不加载缓存 = true; }).size(), 12u);
}

TEST_F(Freshness, ACacheWrittenInThisRunStaysFreshForTheRestOfIt) {
  上下文 境;
  境.配置.不加载缓存 = true;
  编译程序(境, "入口。琪");
  境.配置.不加载缓存 = false;
  设定修改时间("甲。琪", 时刻 + 100 * 一秒);
  for (const std::string& 文件 : 境.配置.文件编译顺序) {
    for (const std::string& 阶段 : 缓存阶段们(境, 文件))
      EXPECT_FALSE(信息需要更新(境, 境.名(文件), 阶段)) << 文件 << " " << 阶段;
  }
  // The whole chain runs the syntax and type-check steps twice, and both find their caches fresh.
  // The later stages then write caches of their own.
  const auto 之前 = 缓存时间们(境);
  for (const auto& [路径, 时间] : 之前) 设定修改时间(路径, 时刻);
  境.配置.仅执行类型检查 = false;
  for (const std::string& 文件 : 境.配置.文件编译顺序) 进行编译(境, 文件);
  for (const auto& [路径, 时间] : 之前) EXPECT_EQ(获得文件修改时间(路径), 时刻) << 路径;
}

TEST_F(Freshness, ARewriteInThisRunMakesAnOlderCacheStale) {
  上下文 境;
  确认编译缓存输出路径(境);
  const 名称 甲 = 境.名("甲。琪"), 入口 = 境.名(真实路径("入口。琪"));
  境.部件<树组缓存表>().写入(甲, "检查后定义", {});
  EXPECT_TRUE(信息需要更新(境, 入口, "检查后定义"));
  EXPECT_FALSE(信息需要更新(境, 入口, "抽象语法"));
}

TEST(FreshnessDuringARun, ASourceEditedWhileItIsCompiledIsCompiledAgainNextTime) {
  临时目录 目录;
  写甲(1);
  设定修改时间("甲。琪", 时刻);
  {
    上下文 境;
    境.配置.仅执行类型检查 = true;
    所有依赖分析(境, "甲。琪");
    写甲(2);
    设定修改时间("甲。琪", 时刻 + 一秒);
    // The run parsed the file before the edit, and compiles what it read.
    进行编译(境, 境.配置.文件编译顺序[0]);
    EXPECT_NE(树组表示(读检查后定义(境, 境.名("甲。琪")).组()).find("(int:1)"), std::string::npos);
  }
  上下文 境;
  编译程序(境, "甲。琪");
  EXPECT_NE(树组表示(读检查后定义(境, 境.名("甲。琪")).组()).find("(int:2)"), std::string::npos);
}

TEST_F(Freshness, AMissingInputEndsTheRun) {
  std::filesystem::remove(缓存路径("甲。琪", "检查后定义"));
  std::filesystem::remove("甲。琪");
  EXPECT_EQ(致命消息([&] { 编译程序("入口。琪"); }), "无法读取文件状态：甲。琪\n获取文件修改时间失败");
}

TEST_F(Freshness, AStageWithoutALowerStageRaisesOnceItsCacheExists) {
  上下文 境;
  确认编译缓存输出路径(境);
  const 名称 甲 = 境.名("甲。琪");
  EXPECT_TRUE(信息需要更新(境, 甲, "别的"));
  境.部件<树组缓存表>().写入(甲, "别的", {});
  EXPECT_EQ(事故消息([&] { 信息需要更新(境, 甲, "别的"); }), "信息无依赖：别的");
}

}  // namespace
}  // namespace 琪::测试
