// Source text through lexing, parsing, resolution, checking and erasure of one file, with its semantic
// tokens and language-service entries written as the driver would.

#include <fmt/core.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/模糊测试/模糊.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"
#include "编译器核心/编译数据/语义标记信息/语义标记信息.h"
#include "编译器核心/编译数据/语言服务信息/语言服务信息.h"
#include "编译器核心/编译步骤/名称解析/名称解析.h"
#include "编译器核心/编译步骤/类型标注擦除/类型标注擦除.h"
#include "编译器核心/编译步骤/类型检查/类型检查.h"
#include "编译器核心/编译步骤/语法分析/编译单元解析.h"

namespace {

// Every input is written to one file in a private working folder, which the run compiles.
bool 进入工作目录() {
  char 模板[] = "/tmp/qy模糊源码XXXXXX";
  if (!mkdtemp(模板) || chdir(模板) != 0) std::abort();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
  using namespace 琪;
  static const bool 就绪 = 进入工作目录();
  (void)就绪;
  std::ofstream("甲。琪", std::ios::binary) << 模糊::文本(数据, 长度);
  模糊::运行([] {
    上下文 境;
    境.部件<树组缓存表>().设定输出路径([](std::string_view 源) { return fmt::format("缓存/{}", 源); });
    名称 文件 = 境.名("甲。琪");
    准备语言服务信息(境, 文件);
    定义列及草稿 解析 = 抽象语法解析源文件及语义标记(境, 文件);
    语义标记信息转JSON("甲。琪", 定位语义标记(解析源文件(境, 文件).源码, 解析.草稿们));
    文件定义列 解析后 = 进行文件名称解析顶层(境, 文件, 解析.定义列);
    文件结构检查结果 检查后 = 进行文件结构检查顶层(境, 文件, 解析后);
    进行类型标注擦除顶层(境, 文件, 检查后.检查后定义);
    语言服务信息转JSON(境);
  });
  return 0;
}
