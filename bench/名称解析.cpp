#include "编译器核心/编译步骤/名称解析/名称解析.h"

#include <benchmark/benchmark.h>

#include <string>

#include "tests/支持/环境.h"
#include "基础/文件.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"
#include "编译器核心/编译数据/语言服务信息/语言服务信息.h"
#include "编译器核心/编译步骤/语法分析/编译单元解析.h"

namespace 琪 {
namespace {

// A module of 1000 functions that each use the one before, a local binder and a name of an opened file of
// 1000 definitions.
std::string 生成模块() {
  std::string 源 = "观「库」之书。\n";
  for (int 序 = 0; 序 < 1000; ++序) {
    const std::string 号 = std::to_string(序), 前号 = std::to_string(序 == 0 ? 0 : 序 - 1);
    源.append("「函数").append(号).append("」乃 化「整数」而「整数」也。\n");
    源.append("「函数").append(号).append("」者 会「甲」而「库项").append(号).append("」于「函数");
    源.append(前号).append("」于「甲」也。\n");
  }
  return 源;
}

// The opened file's source, where the editor links of its names are looked up.
std::string 生成库() {
  std::string 源;
  for (int 序 = 0; 序 < 1000; ++序) 源.append("「库项").append(std::to_string(序)).append("」者「1」也。\n");
  return 源;
}

void 文件名称解析(benchmark::State& 状态) {
  // The import resolves relative to the working directory, so the run takes place in a folder of its own.
  测试::临时目录 目录;
  const std::string 路径 = 目录.路径() + "/名称解析基准。琪";
  写文件(路径, 生成模块());
  写文件("库。琪", 生成库());
  上下文 境;
  auto& 缓存 = 境.部件<树组缓存表>();
  缓存.设定输出路径([](std::string_view 源) { return std::string(源); });
  表达式树组 库;
  for (int 序 = 0; 序 < 1000; ++序) {
    库.push_back({境.名("库项" + std::to_string(序)), true,
                  式节点(节点::类型判断节点, {自由变量(境.名("整数")), 自由变量(境.名("值"))})});
  }
  缓存.记下(境.名("库。琪"), "检查后定义", std::move(库));
  const 名称 文件 = 境.名(路径);
  const 文件定义列 定义列 = 抽象语法解析源文件及语义标记(境, 文件).定义列;
  for (auto _ : 状态) {
    准备语言服务信息(境, 文件);
    benchmark::DoNotOptimize(进行文件名称解析顶层(境, 文件, 定义列));
  }
  状态.SetItemsProcessed(int64_t(状态.iterations()) * 1000);
}
BENCHMARK(文件名称解析)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace 琪
