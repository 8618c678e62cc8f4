/*
 * Checks the cache that serves groups of checked definitions from memory and reads them from disk
 * when first needed. Each test sets the output path before anything else, since the cache builds
 * its file names from it; a group then comes in as a file or through 记下.
 */
#include "编译器核心/编译数据/编译缓存/编译缓存.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/支持/环境.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/抽象语法树/序列化/序列化总集.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"

namespace 琪::测试 {
namespace {

void 设定缓存目录(上下文& 境, const std::string& 目录) {
  境.部件<树组缓存表>().设定输出路径(
      [目录](std::string_view 源) { return fmt::format("{}/缓存/{}", 目录, 源); });
}

TEST(CheckedDefinitionCache, ReadsAFileOnceAndFindsTheFirstOfEachName) {
  临时目录 目录;
  上下文 境;
  设定缓存目录(境, 目录.路径());
  const 名称 甲 = 境.名("甲"), 乙 = 境.名("乙");
  const 表达式树组 组{{甲, true, 自由变量(乙)}, {乙, false, 绑定变量(1)}, {甲, true, 自由变量(甲)}};
  写入(目录.路径() + "/缓存/源。琪.检查后定义.json", 表达式树组序列化(组));

  const 已读树组& 读 = 读检查后定义(境, 境.名("源。琪"));
  EXPECT_EQ(树组表示(读.组()), "[甲 := 「 乙 」；乙 := 1；甲 := 「 甲 」]");
  // 甲 is defined at 0 and again at 2, and the first one counts.
  EXPECT_EQ(读.投影(甲), 0u);
  EXPECT_EQ(读.投影(乙), 1u);
  EXPECT_EQ(读.投影(境.名("丙")), std::nullopt);

  std::filesystem::remove(目录.路径() + "/缓存/源。琪.检查后定义.json");
  // With the file gone, the same address shows that the group was kept in memory.
  EXPECT_EQ(&读检查后定义(境, 境.名("源。琪")), &读);
}

TEST(CheckedDefinitionCache, ANotedGroupIsReadWithoutTheDiskAndReplacesTheOldOne) {
  临时目录 目录;
  上下文 境;
  设定缓存目录(境, 目录.路径());
  const 名称 源 = 境.名("源。琪");
  EXPECT_EQ(致命消息([&] { 读检查后定义(境, 源); }),
            fmt::format("无法打开文件：{}/缓存/源。琪.检查后定义.json\n读取文件失败", 目录.路径()));

  // The failed read above does not stop a group noted later from being found.
  auto& 表 = 境.部件<树组缓存表>();
  表.记下(源, "检查后定义", {{境.名("甲"), true, 自由变量(境.名("一"))}});
  EXPECT_EQ(树组表示(读检查后定义(境, 源).组()), "[甲 := 「 一 」]");
  表.记下(源, "检查后定义", {{境.名("乙"), true, 自由变量(境.名("二"))}});
  EXPECT_EQ(树组表示(读检查后定义(境, 源).组()), "[乙 := 「 二 」]");
  EXPECT_EQ(表.缓存文件路径(源, "抽象语法"), 目录.路径() + "/缓存/源。琪.抽象语法.json");
}

}  // namespace
}  // namespace 琪::测试
