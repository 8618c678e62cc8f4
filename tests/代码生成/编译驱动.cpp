// The command line of the compiler's driver program.

#include <gtest/gtest.h>

#include "tests/代码生成/支持.h"
#include "tests/支持/环境.h"

namespace 琪::测试 {
namespace {

// A package of one file in the working directory, as the driver requires of an entry.
void 写包(std::string_view 源码) {
  写入("测试。包。琪",
       "「名称」者『测试』也。\n「所有者」者『琪语』也。\n「版本」者『0.1.0』也。\n「简介」者『测试』也。\n"
       "「说明」者「典」【「汉语」者『说明.汉语.md』也，「文言」者『说明.文言.md』也】也。\n"
       "「类型」者「典」【「种类」者「库」也】也。\n");
  写入("说明.汉语.md", "");
  写入("说明.文言.md", "");
  写入("甲。琪", 源码);
}

std::string 驱动(std::string_view 参数) {
  return 运行(fmt::format("{} {}", 加引号(构建路径("qy编译驱动")), 参数));
}

TEST(CompilerDriver, SettingsByNameAndTheEntry) {
  临时目录 目录;
  写包("「整数」即《《内建类型：整数》》也。\n「一」乃「整数」也。\n「一」者『一』也。\n");
  // Type checking alone stops before the link, and the settings before it are read by their own names.
  const std::string 失败 = 驱动("--仅执行类型检查=阳 --打印非常粗略调试信息=阴 甲。琪 -- x y");
  EXPECT_NE(失败.find("不相等！"), std::string::npos) << 失败;
  EXPECT_NE(失败.find("状态 1"), std::string::npos) << 失败;
  写入("甲。琪", "「整数」即《《内建类型：整数》》也。\n「一」乃「整数」也。\n「一」者「1」也。\n");
  EXPECT_EQ(驱动("--仅执行类型检查=阳 --打印非常粗略调试信息=阴 甲。琪 -- x y"), "");
  struct 例 {
    std::string_view 参数, 消息;
  };
  for (const 例& 例 :
       {例{"--没有的设置=阳 甲。琪", "没有这个设置：没有的设置"},
        例{"--仅执行类型检查=是 甲。琪", "设置仅执行类型检查的值须为阳或阴：是"},
        例{"--仅执行类型检查 甲。琪", "设置须写作 --设置名=值：--仅执行类型检查"},
        例{"--仅执行类型检查=阳", "用法：qy编译驱动 [--设置名=值]… 入口文件 [-- 参数…]"},
        例{"甲。琪 乙", "入口文件后只能跟 -- 和程序的参数：乙"}, 例{"乙。琪", "入口文件不存在："}}) {
    const std::string 输出 = 驱动(例.参数);
    EXPECT_NE(输出.find(例.消息), std::string::npos) << 输出;
    EXPECT_NE(输出.find("状态 1"), std::string::npos) << 输出;
  }
}

}  // namespace
}  // namespace 琪::测试
