// The cache files as the driver writes them.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "tests/支持/环境.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/文件管理/输出路径.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"

namespace 琪::测试 {
namespace {

TEST(CacheFiles, AStringListIsAGroupOfPendingEntriesAndComesBackInANewRun) {
  临时目录 目录;
  // The first context lives only inside this lambda and is destroyed on return, so the list read
  // back below can come only from the file on disk.
  const std::string 路径 = [] {
    上下文 境;
    确认编译缓存输出路径(境);
    auto& 表 = 境.部件<树组缓存表>();
    const std::vector<名称> 串们{境.名("a"), 境.名("b")};
    表.写串列(境.名("甲。琪"), "文件依赖", 串们);
    // An empty list still leaves a file behind, holding just "{}".
    表.写串列(境.名("甲。琪"), "代码生成形式", {});
    EXPECT_EQ(读取(表.缓存文件路径(境.名("甲。琪"), "代码生成形式")), "{}");
    return 表.缓存文件路径(境.名("甲。琪"), "文件依赖");
  }();
  EXPECT_EQ(读取(路径), R"({"a":{"公开性":true,"内容":{"类型":"式节点","节点名称":"待定节点","参数":[]}},)"
                        R"("b":{"公开性":true,"内容":{"类型":"式节点","节点名称":"待定节点","参数":[]}}})");
  上下文 境;
  确认编译缓存输出路径(境);
  const std::vector<名称> 读回 = 境.部件<树组缓存表>().读串列(境.名("甲。琪"), "文件依赖");
  EXPECT_EQ(读回, (std::vector<名称>{境.名("a"), 境.名("b")}));
}

// Existence is asked of the disk, while reading is answered from what this run has already
// written. After the file is removed the first says no and the second still returns the single
// definition, so a caller must not take a successful read as proof that the file is there.
TEST(CacheFiles, ADeletedCacheIsMissingThoughTheRunRemembersIt) {
  临时目录 目录;
  上下文 境;
  确认编译缓存输出路径(境);
  auto& 表 = 境.部件<树组缓存表>();
  const 名称 甲 = 境.名("甲。琪");
  表.写入(甲, "抽象语法", {{境.名("一"), true, 自由变量(境.名("二"))}});
  EXPECT_TRUE(表.存在(甲, "抽象语法"));
  std::filesystem::remove(表.缓存文件路径(甲, "抽象语法"));
  EXPECT_FALSE(表.存在(甲, "抽象语法"));
  EXPECT_EQ(表.读取(甲, "抽象语法").组().size(), 1u);
}

// The existence test reports itself, with the time prefix of debug lines, only under its debug identifier.
TEST(CacheFiles, TheExistenceTestIsReportedUnderItsDebugIdentifier) {
  临时目录 目录;
  上下文 境;
  确认编译缓存输出路径(境);
  auto& 表 = 境.部件<树组缓存表>();
  const 名称 甲 = 境.名("甲。琪");
  表.写入(甲, "抽象语法", {});
  testing::internal::CaptureStderr();
  EXPECT_TRUE(表.存在(甲, "抽象语法"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  // The same question was silent above; now each call prints one line, with 阳 for a file found and
  // 阴 for one missing, then the file, the stage and the cache path.
  境.配置.编译调试打印标识符 = {"cache_file_exist"};
  testing::internal::CaptureStderr();
  EXPECT_TRUE(表.存在(甲, "抽象语法"));
  EXPECT_FALSE(表.存在(甲, "语义标记"));
  const std::string 行们 = 去掉时间标记(testing::internal::GetCapturedStderr());
  EXPECT_EQ(行们, fmt::format("缓存存在吗：阳甲。琪抽象语法{}\n缓存存在吗：阴甲。琪语义标记{}\n",
                              表.缓存文件路径(甲, "抽象语法"), 表.缓存文件路径(甲, "语义标记")));
}

}  // namespace
}  // namespace 琪::测试
