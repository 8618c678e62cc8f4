// Each case is the text of one statement; the expected text is the tree in one-line notation and the drafts
// on the next line, or the message of a case whose name starts with 失败_.

#include "tests/支持/用例.h"

#include <fmt/core.h>

#include "tests/支持/环境.h"
#include "tests/语法分析_表达式/支持.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"

namespace 琪::测试 {
namespace {

std::string 解析用例(const 用例& 例) {
  上下文 境;
  std::string 源码 = 读取(例.文件们.back());
  解析结果 果 = 进行解析及语义标记(境, 境.名("甲。琪"), 语句词元(境, 源码));
  return 遮蔽序数(fmt::format("{}\n{}", 表达式表示(果.式), 草稿表示(果.草稿们)));
}

const bool 已注册 = 注册用例("ExpressionCases", "tests/语法分析_表达式/用例", 解析用例);

}  // namespace
}  // namespace 琪::测试
