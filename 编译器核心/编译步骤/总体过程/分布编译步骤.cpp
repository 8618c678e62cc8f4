#include "编译器核心/编译步骤/总体过程/分布编译步骤.h"

#include <initializer_list>
#include <optional>
#include <string_view>

#include "基础/散列表.h"
#include "基础/文件.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"
#include "编译器核心/编译数据/语义标记信息/语义标记信息.h"
#include "编译器核心/编译数据/语言服务信息/语言服务信息.h"
#include "编译器核心/编译步骤/名称解析/名称解析.h"
#include "编译器核心/编译步骤/总体过程/编译文件缓存工具.h"
#include "编译器核心/编译步骤/类型标注擦除/类型标注擦除.h"
#include "编译器核心/编译步骤/类型检查/类型检查.h"
#include "编译器核心/编译步骤/语法分析/导入预测.h"
#include "编译器核心/编译步骤/语法分析/编译单元解析.h"

namespace 琪 {
namespace {

/// The sources that this run has read and parsed, which the later steps take from the parse, with their
/// modification times from before the read.
struct 本次已解析 {
  散列表<名称, std::optional<文件时间>> 读前时间;
};

/// Call before the run's first parse of `文件`.
void 记下读前时间(上下文& 境, 名称 文件) {
  auto& 表 = 境.部件<本次已解析>().读前时间;
  if (!表.contains(文件)) 表.emplace(文件, 查询文件修改时间(std::string(文件.文本())));
}

bool 本次已解析吗(上下文& 境, 名称 文件) { return 境.部件<本次已解析>().读前时间.contains(文件); }

/// A source edited while the run compiled it leaves the cache made from it at the time of the text that it
/// was made from, no later than the edit, so that the next run makes it again.
void 对齐源文件时间(上下文& 境, 名称 文件, const std::string& 缓存路径) {
  const auto& 表 = 境.部件<本次已解析>().读前时间;
  auto 处 = 表.find(文件);
  if (处 == 表.end() || !处->second) return;
  if (查询文件修改时间(std::string(文件.文本())) != 处->second) 设定文件修改时间(缓存路径, *处->second);
}

/// Every stage is tested, also once one has answered, since a test may print or end the run.
bool 需要重新生成(上下文& 境, 名称 文件, std::initializer_list<std::string_view> 阶段们) {
  bool 需要 = 境.配置.不加载缓存;
  for (std::string_view 阶段 : 阶段们) 需要 |= 信息需要更新(境, 文件, 阶段);
  return 需要;
}

}  // namespace

std::vector<名称> 执行依赖分析(上下文& 境, 名称 文件) {
  树组缓存表& 表 = 境.部件<树组缓存表>();
  if (!需要重新生成(境, 文件, {阶段名::文件依赖})) {
    粗略调试打印行(境, "| 文件依赖缓存存在： {}", 文件);
    return 表.读串列(文件, 阶段名::文件依赖);
  }
  粗略调试打印行(境, "| 正在进行依赖分析： {}", 文件);
  记下读前时间(境, 文件);
  std::vector<名称> 依赖们 = 寻找可能导入文件顶层(境, 文件);
  粗略调试打印行(境, "| 完成，正在写缓存： {}", 文件);
  表.写串列(文件, 阶段名::文件依赖, 依赖们);
  对齐源文件时间(境, 文件, 表.缓存文件路径(文件, 阶段名::文件依赖));
  return 依赖们;
}

void 执行语法分析(上下文& 境, 名称 文件) {
  if (!需要重新生成(境, 文件, {阶段名::抽象语法, 阶段名::语义标记})) {
    粗略调试打印行(境, "| 抽象语法缓存存在： {}", 文件);
    return;
  }
  粗略调试打印行(境, "| 开始语法分析： {}", 文件);
  记下读前时间(境, 文件);
  定义列及草稿 解析 = 抽象语法解析源文件及语义标记(境, 文件);
  // The parse above read the file; this is the same text.
  const std::vector<语义标记> 标记们 = 定位语义标记(解析源文件(境, 文件).源码, 解析.草稿们);
  粗略调试打印行(境, "| 语法分析完成，正在保存结果： {}", 文件);
  树组缓存表& 表 = 境.部件<树组缓存表>();
  表.写入(文件, 阶段名::抽象语法, std::move(解析.定义列));
  const std::string 标记路径 = 表.缓存文件路径(文件, 阶段名::语义标记);
  写语义标记信息(标记路径, 文件.文本(), 标记们);
  表.记下写入(标记路径);
  对齐源文件时间(境, 文件, 表.缓存文件路径(文件, 阶段名::抽象语法));
  对齐源文件时间(境, 文件, 标记路径);
  粗略调试打印行(境, "| 全部完成： {}", 文件);
}

void 执行类型检查并擦除(上下文& 境, 名称 文件) {
  if (!需要重新生成(境, 文件, {阶段名::语言服务, 阶段名::检查后定义, 阶段名::擦除后形式})) {
    粗略调试打印行(境, "| 类型检查缓存存在： {}", 文件);
    return;
  }
  树组缓存表& 表 = 境.部件<树组缓存表>();
  粗略调试打印行(境, "| 开始加载缓存： {}", 文件);
  const 文件定义列& 解析后 = 表.读取(文件, 阶段名::抽象语法).组();
  if (本次已解析吗(境, 文件)) {
    准备语言服务信息(境, 文件, 解析源文件(境, 文件).源码);
  } else {
    准备语言服务信息(境, 文件);
  }
  粗略调试打印行(境, "| 正在名称解析： {}", 文件);
  const 文件定义列 名称解析后 = 进行文件名称解析顶层(境, 文件, 解析后);
  粗略调试打印行(境, "| 正在类型检查： {}", 文件);
  文件结构检查结果 检查后 = 进行文件结构检查顶层(境, 文件, 名称解析后);
  粗略调试打印行(境, "| 类型检查完成，准备保存数据： {}", 文件);
  const std::string 语言服务路径 = 表.缓存文件路径(文件, 阶段名::语言服务);
  写语言服务信息(境, 语言服务路径);
  表.记下写入(语言服务路径);
  表.写入(文件, 阶段名::检查后定义, std::move(检查后.检查后定义));
  粗略调试打印行(境, "| 正在转换擦除： {}", 文件);
  文件定义列 擦除后 = 进行类型标注擦除顶层(境, 文件, 检查后.擦除输入);
  粗略调试打印行(境, "| 转换擦除完成，准备保存数据： {}", 文件);
  表.写入(文件, 阶段名::擦除后形式, std::move(擦除后));
  粗略调试打印行(境, "| 全部完成： {}", 文件);
}

}  // namespace 琪
