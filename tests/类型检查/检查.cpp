// Each case is one or more source files, checked in order as the driver would; the expected text is the
// checked definitions of each, or the message of a case whose name starts with 失败_. A case whose
// description mentions 编辑器 shows the language-service entries of the last file after the definitions.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/支持/环境.h"
#include "tests/支持/用例.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"
#include "编译器核心/编译数据/语言服务信息/语言服务信息.h"
#include "编译器核心/编译数据/语言服务信息/语言服务记录.h"
#include "编译器核心/编译步骤/名称解析/名称解析.h"
#include "编译器核心/编译步骤/类型检查/类型检查.h"
#include "编译器核心/编译步骤/语法分析/编译单元解析.h"

namespace 琪::测试 {
namespace {

std::string 范围表示(const 源码范围& 范围) {
  return fmt::format("{}:{}.{}-{}.{}", 范围.文件, 范围.起始行, 范围.起始列, 范围.结束行, 范围.结束列);
}

std::string 编辑器信息表示(上下文& 境) {
  std::string 果;
  for (const 语言服务信息& 项 : 境.部件<语言服务记录>().信息们) {
    if (项.种 == 语言服务信息::种类::悬停文字信息) {
      果 += fmt::format("悬停 {} {}\n", 范围表示(项.范围), 项.内容);
    } else {
      果 += fmt::format("定义 {} → {}\n", 范围表示(项.范围), 范围表示(项.目标));
    }
  }
  return 果;
}

std::string 检查文件们(上下文& 境, const std::vector<std::string>& 文件们) {
  const std::string 目录 = std::filesystem::current_path().string();
  境.部件<树组缓存表>().设定输出路径(
      [目录](std::string_view 源) { return fmt::format("{}/缓存/{}", 目录, 源); });
  std::string 果;
  try {
    for (const std::string& 路径 : 文件们) {
      名称 文件 = 境.名(std::filesystem::relative(路径, 目录).string());
      准备语言服务信息(境, 文件);
      文件定义列 解析后 = 进行文件名称解析顶层(境, 文件, 抽象语法解析源文件及语义标记(境, 文件).定义列);
      文件结构检查结果 检查后 = 进行文件结构检查顶层(境, 文件, 解析后);
      if (文件们.size() > 1) 果 += fmt::format("=== {}\n", 文件);
      for (const 文件定义& 项 : 检查后.检查后定义) 果 += fmt::format("{} := {}\n", 项.名, 项.式);
      境.部件<树组缓存表>().记下(文件, "检查后定义", std::move(检查后.检查后定义));
    }
  } catch (const 事故& 错) {
    throw 事故(遮蔽序数(错.消息));
  }
  return 果;
}

std::string 检查用例(const 用例& 例) {
  上下文 境;
  std::string 果 = 检查文件们(境, 例.文件们);
  if (例.说明.find("编辑器") != std::string::npos) 果 += 编辑器信息表示(境);
  return 遮蔽序数(果);
}

const bool 已注册 = 注册用例("TypeCheckCases", "tests/类型检查/用例", 检查用例);

TEST(TypeCheckTrace, VerboseLinesComeOnlyWithTheSetting) {
  临时目录 目录;
  const std::string 路径 = 目录.路径() + "/甲。琪";
  写入(路径, "「子」乃《《内建类型：整数》》也。\n「子」者「1」也。\n");
  for (bool 开 : {false, true}) {
    上下文 境;
    境.配置.打印详细调试信息 = 开;
    ::testing::internal::CaptureStderr();
    检查文件们(境, {路径});
    const std::string 错误输出 = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(错误输出.find("[D]正在进行对象类型检查：(int:1)[] <= 内建：《《内建类型：整数》》[]") !=
                  std::string::npos,
              开);
    EXPECT_EQ(错误输出.find("[D]正在检查(1)表达式|") != std::string::npos, 开);
  }
}

// Each context shows the expression around the last one, so a failure deep in a long list would pile up
// quadratic text; past a megabyte the outer contexts are left out, but the file name stays.
TEST(TypeCheckContexts, ADeepFailureKeepsTheInnermostContextsAndTheFileName) {
  临时目录 目录;
  std::string 源码 =
      "「类型」即《《内建类型：元类型》》也。\n「整数」即《《内建类型：整数》》也。\n"
      "「列」立化「类型」而「类型」也。\n「罄」立承「甲」而「列」于「甲」也。\n"
      "「缀」立承「甲」而化「甲」而化「列」于「甲」而「列」于「甲」也。\n"
      "「表」乃「列」于「整数」也。\n「表」者「列」【";
  for (int 号 = 0; 号 < 3000; ++号) 源码 += "「1」，";
  写入(目录.路径() + "/甲。琪", 源码 + "「整数」】也。\n");
  上下文 境;
  const std::string 消息 = 事故消息([&] { 检查文件们(境, {目录.路径() + "/甲。琪"}); });
  EXPECT_LT(消息.size(), size_t{2} << 20);
  EXPECT_EQ(消息.find("\n=======》》》》 在检查(2)表达式|"), 消息.find("\n=======》》》》"));
  EXPECT_TRUE(消息.ends_with("\n……更外层的检查上下文从略\n在检查文件结构时，文件名： 甲。琪"))
      << 消息.substr(消息.size() - std::min<size_t>(消息.size(), 300));
}

}  // namespace
}  // namespace 琪::测试
