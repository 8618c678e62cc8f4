/*
 * Orders the files reachable from an entry by a depth-first walk of their imports, and takes one
 * file through the compile steps. 依赖访问 appends a file only after its imports, so the list can be
 * compiled front to back. The caller's set of finished files lasts across entries and keeps shared
 * files from being listed again.
 */
#include "编译器核心/编译步骤/总体过程/编译过程.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "基础/散列表.h"
#include "基础/文件.h"
#include "基础/栈.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/文件管理/输出路径.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"
#include "编译器核心/编译步骤/总体过程/分布编译步骤.h"

namespace 琪 {
namespace {

// Maps an entry's real path to the path the caller gave.
struct 显示路径表 {
  散列表<名称, 名称> 表;
};

/// One visit of the import graph. Files count as one when their real paths are one.
class 依赖访问 {
 public:
  依赖访问(上下文& 境, 散列集<名称>& 已完成) : 境_(境), 已完成_(已完成) {}

  void 访问(名称 文件) {
    检查栈深();
    const 名称 实 = 源文件真实路径(境_, 文件);
    if (已完成_.contains(实)) return;
    // The file is still being visited, so the imports form a cycle: for A → B → C → B, 栈中_ gives 1
    // for B and the message lists B → C → B.
    if (auto 处 = 栈中_.find(实); 处 != 栈中_.end()) 报告成环(处->second, 文件);
    // The size is read before the push, so it is the file's own index in 栈_.
    栈中_.emplace(实, 栈_.size());
    栈_.push_back(文件);
    for (名称 依赖 : 执行依赖分析(境_, 文件)) 访问(依赖);
    栈_.pop_back();
    栈中_.erase(实);
    已完成_.insert(实);
    顺序_.emplace_back(文件.文本());
  }

  std::vector<std::string> 顺序() && { return std::move(顺序_); }

 private:
  [[noreturn]] void 报告成环(size_t 起点, 名称 文件) {
    std::string 消息 = "模块导入成环：";
    for (size_t 序 = 起点; 序 < 栈_.size(); ++序) {
      消息 += 源文件显示路径(境_, 栈_[序]);
      消息 += " → ";
    }
    消息 += 源文件显示路径(境_, 文件);
    发生事故("{}", 消息);
  }

  上下文& 境_;
  散列集<名称>& 已完成_;
  散列表<名称, size_t> 栈中_;
  std::vector<名称> 栈_;
  std::vector<std::string> 顺序_;
};

/// The name under which the entry is compiled: its real path, or the path as given when there is no file,
/// so that the read reports it.
名称 入口编译名(上下文& 境, std::string_view 入口) {
  const 名称 给定 = 境.名(入口);
  if (!路径存在(std::string(入口))) return 给定;
  const 名称 实 = 源文件真实路径(境, 给定);
  if (实 != 给定) 境.部件<显示路径表>().表.insert_or_assign(实, 给定);
  return 实;
}

}  // namespace

std::string_view 源文件显示路径(上下文& 境, 名称 文件) {
  const auto& 表 = 境.部件<显示路径表>().表;
  auto 处 = 表.find(文件);
  // Files without an entry, such as imports, are shown under their own name.
  return (处 == 表.end() ? 文件 : 处->second).文本();
}

void 所有依赖分析(上下文& 境, std::string_view 入口) {
  散列集<名称> 已完成;
  境.配置.文件编译顺序 = 新增依赖顺序(境, 入口, 已完成);
}

std::vector<std::string> 新增依赖顺序(上下文& 境, std::string_view 入口, 散列集<名称>& 已完成) {
  确认编译缓存输出路径(境);
  依赖访问 访问(境, 已完成);
  访问.访问(入口编译名(境, 入口));
  return std::move(访问).顺序();
}

void 进行编译(上下文& 境, std::string_view 文件路径) {
  确认编译缓存输出路径(境);
  const 名称 文件 = 境.名(文件路径);
  const std::string_view 显示 = 源文件显示路径(境, 文件);
  执行语法分析(境, 文件);
  非常粗略调试打印行(境, "正在编译：{}", 显示);
  // Tested first, so this switch wins when both are on.
  if (境.配置.仅执行语法分析) return;
  执行类型检查并擦除(境, 文件);
  if (境.配置.仅执行类型检查) return;
  执行语法分析(境, 文件);
  非常粗略调试打印行(境, "| 语法分析完成：{}", 显示);
  执行类型检查并擦除(境, 文件);
  非常粗略调试打印行(境, "| 类型检查并擦除完成：{}", 显示);
  执行跨模块优化(境, 文件);
  非常粗略调试打印行(境, "| 跨模块优化完成：{}", 显示);
  执行闭包转换(境, 文件);
  非常粗略调试打印行(境, "| 闭包转换完成：{}", 显示);
  执行求值正则变换(境, 文件);
  非常粗略调试打印行(境, "| 求值正则变换完成：{}", 显示);
  执行代码生成(境, 文件);
  非常粗略调试打印行(境, "| 代码生成完成：{}", 显示);
}

}  // namespace 琪
