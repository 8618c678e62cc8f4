// Whole programs: each case is a package's modules, the entry last, built by the driver from an empty cache
// and run; the expected text is the program's standard output, then its standard error and status when it
// fails. The same program built without optimisation, with it, and against the shared runtime must print the
// same and end the same, and so must the first build run on a heap of 1 MB, where it collects many times.

#include "tests/支持/用例.h"

#include <fmt/core.h>

#include <string>

#include "tests/支持/环境.h"
#include "tests/程序/支持.h"

namespace 琪::测试 {
namespace {

std::string 输出与状态(const 命令结果& 果) {
  return 果.状态 == 0 ? 果.输出 : fmt::format("{}状态 {}", 果.输出, 果.状态);
}

std::string 运行程序(const 用例& 例) {
  准备程序包();
  const std::string& 入口 = 例.文件们.back();
  清空缓存();
  构建程序(入口);
  const std::string 程序 = 加引号(程序路径(入口));
  const 命令结果 默认 = 运行命令(程序);
  const std::string 期望 = 输出与状态(默认);
  std::string 结果 = 默认.状态 == 0 ? 期望 : 输出错误与状态(默认);
  const 命令结果 小堆 = 运行命令("QY_GC_DEBUG_FLAG=1 QY_GC_INITIAL_HEAP_SIZE_MB=1 " + 程序);
  if (输出与状态(小堆) != 期望) 结果 += "\n小堆上不同：\n" + 输出与状态(小堆);
  size_t 回收数 = 0;
  for (size_t 处 = 小堆.错误.find("次垃圾回收"); 处 != std::string::npos;
       处 = 小堆.错误.find("次垃圾回收", 处 + 1))
    ++回收数;
  if (回收数 < 10) 结果 += fmt::format("\n小堆上只回收了 {} 次", 回收数);
  for (const char* 设置 : {"--不进行优化=阳", "--进行优化=阳", "--使用静态链接=阴"}) {
    清空缓存();
    构建程序(入口, 设置);
    const std::string 另 = 输出与状态(运行命令(加引号(程序路径(入口))));
    if (另 != 期望) 结果 += fmt::format("\n{} 时不同：\n{}", 设置, 另);
  }
  return 结果;
}

const bool 已注册 = 注册用例("Programs", "tests/程序/用例", 运行程序);

}  // namespace
}  // namespace 琪::测试
