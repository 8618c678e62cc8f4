// Several entries of one run share their files: each is visited and compiled once, for the first entry
// that reaches it, in the order of that entry's own compile order.

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "tests/支持/环境.h"
#include "基础/文件.h"
#include "构建基础/包上下文.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译步骤/总体过程/编译过程.h"

namespace 琪::测试 {
namespace {

TEST(DocumentationEntries, EachEntryGetsTheFilesThatAreNewToItInItsOwnCompileOrder) {
  临时目录 目录;
  写入("乙/乙。包。琪",
       "「名称」者『乙』也。\n「所有者」者『某』也。\n「版本」者『0.1.0』也。\n「简介」者『乙』也。\n"
       "「说明」者「典」【「汉语」者『说明.汉语.md』也，「文言」者『说明.文言.md』也】也。\n"
       "「类型」者「典」【「种类」者「库」也】也。\n");
  写入("乙/说明.汉语.md", "");
  写入("乙/说明.文言.md", "");
  写入("乙/甲。琪", "「甲」即《《内建类型：整数》》也。\n");
  写入("乙/丙。琪", "寻「乙」之「甲」之书。\n");
  写入("乙/丁。琪", "寻「乙」之「丙」之书。\n寻「乙」之「戊」之书。\n");
  写入("乙/戊。琪", "寻「乙」之「甲」之书。\n");
  上下文 境;
  const std::string 根 = 目录.路径() + "/乙/";
  准备包上下文(境, 目录.路径(), "", 根 + "甲。琪");
  散列集<名称> 已完成;
  auto 新增 = [&](std::string_view 文件) {
    std::string 果;
    for (const std::string& 路径 : 新增依赖顺序(境, 根 + std::string(文件), 已完成))
      果 += 路径.substr(根.size()) + " ";
    return 果;
  };
  EXPECT_EQ(新增("甲。琪"), "甲。琪 ");
  EXPECT_EQ(新增("甲。琪"), "");
  EXPECT_EQ(新增("丁。琪"), "丙。琪 戊。琪 丁。琪 ");
  EXPECT_EQ(新增("戊。琪"), "");
  所有依赖分析(境, 根 + "丁。琪");
  EXPECT_THAT(境.配置.文件编译顺序,
              testing::ElementsAre(根 + "甲。琪", 根 + "丙。琪", 根 + "戊。琪", 根 + "丁。琪"));
}

}  // namespace
}  // namespace 琪::测试
