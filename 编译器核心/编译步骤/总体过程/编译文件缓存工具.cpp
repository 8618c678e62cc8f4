/*
 * Decides whether a stage's cache is stale by comparing it with the files it is derived from.
 * 信息需要更新 takes these from 获得所有依赖路径, which finds the lower stage through 信息垂直依赖. A cache written in
 * this run is judged by write order, an older one by modification times and, from optimisation on,
 * by the recorded settings.
 */
#include "编译器核心/编译步骤/总体过程/编译文件缓存工具.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "基础/文件.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"

namespace 琪 {
namespace {

using namespace 阶段名;

bool 源码阶段吗(std::string_view 阶段) { return 阶段 == 文件依赖 || 阶段 == 抽象语法 || 阶段 == 语义标记; }

bool 仅本文件阶段吗(std::string_view 阶段) {
  return 阶段 == 闭包形式 || 阶段 == 求值正则形式 || 阶段 == 代码生成形式;
}

bool 生成代码阶段吗(std::string_view 阶段) { return 阶段 == 优化后形式 || 仅本文件阶段吗(阶段); }

}  // namespace

bool 生成代码设置已变(上下文& 境, 名称 源文件) {
  树组缓存表& 表 = 境.部件<树组缓存表>();
  if (!表.存在(源文件, 代码生成形式)) return true;
  const std::vector<名称> 记下的 = 表.读串列(源文件, 代码生成形式);
  const std::vector<std::string> 现在的 = 境.配置.生成代码设置();
  // Order and length count too, so a moved, added or removed setting is a change.
  return !std::ranges::equal(记下的, 现在的, [](名称 记, const std::string& 现) { return 记.文本() == 现; });
}

std::string_view 信息垂直依赖(std::string_view 阶段) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> 下层{{
      {检查后定义, 抽象语法},
      {语言服务, 抽象语法},
      {擦除后形式, 检查后定义},
      {优化后形式, 擦除后形式},
      {闭包形式, 优化后形式},
      {求值正则形式, 闭包形式},
      {代码生成形式, 求值正则形式},
  }};
  for (const auto& [上, 下] : 下层) {
    if (上 == 阶段) return 下;
  }
  发生事故("信息无依赖：{}", 阶段);
}

std::vector<std::string> 获得所有依赖路径(上下文& 境, 名称 源文件, std::string_view 阶段) {
  if (源码阶段吗(阶段)) return {std::string(源文件.文本())};
  树组缓存表& 表 = 境.部件<树组缓存表>();
  std::vector<std::string> 路径们{表.缓存文件路径(源文件, 信息垂直依赖(阶段))};
  if (仅本文件阶段吗(阶段)) return 路径们;
  for (名称 依赖 : 表.读串列(源文件, 文件依赖)) 路径们.push_back(表.缓存文件路径(依赖, 阶段));
  return 路径们;
}

bool 信息需要更新(上下文& 境, 名称 源文件, std::string_view 阶段) {
  树组缓存表& 表 = 境.部件<树组缓存表>();
  if (!表.存在(源文件, 阶段)) return true;
  const std::vector<std::string> 输入们 = 获得所有依赖路径(境, 源文件, 阶段);
  const std::string 缓存 = 表.缓存文件路径(源文件, 阶段);
  const std::optional<uint64_t> 本次 = 表.写入次序(缓存);
  const 文件时间 缓存时间 = 获得文件修改时间(缓存);
  // Clocks tick coarsely: an edit in the very tick of the cache's write leaves the two times equal.
  const bool 同时即旧 = 源码阶段吗(阶段);
  bool 需要 = !本次 && 生成代码阶段吗(阶段) && 生成代码设置已变(境, 源文件);
  for (const std::string& 输入 : 输入们) {
    const 文件时间 输入时间 = 获得文件修改时间(输入);
    const std::optional<uint64_t> 输入次序 = 表.写入次序(输入);
    if (本次) {
      // An input not written in this run has no order, and an empty optional compares below any
      // number: against a cache of order 3, input 5 forces a rebuild, input 2 or none does not.
      需要 |= 输入次序 > 本次;
    } else {
      需要 |= 输入次序.has_value() || 输入时间 > 缓存时间 || (同时即旧 && 输入时间 == 缓存时间);
    }
  }
  return 需要;
}

}  // namespace 琪
