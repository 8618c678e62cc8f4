/*
 * Builds small expression trees by hand and runs commands, folding output and a non-zero status
 * into one string to compare.
 */
#include "tests/代码生成/支持.h"

#include <fmt/core.h>

#include "tests/支持/环境.h"
#include "编译器核心/编译数据/抽象绑定树结构/绑定操作.h"

namespace 琪::测试 {

表达式 变(上下文& 境, std::string_view 名) { return 自由变量(境.名(名)); }

// Only 体 is abstracted over 名, so a 名 inside 值 stays free.
表达式 让(上下文& 境, std::string_view 名, const 表达式& 值, const 表达式& 体) {
  return 式节点({节点::内联虑}, {值, 进行抽象(境.名(名), 体)});
}

表达式 顺序(const 表达式& 先, const 表达式& 后) { return 式节点({节点::顺序执行节点}, {先, 后}); }

表达式 块(上下文& 境, std::string_view 标签, const 表达式& 体) {
  return 式节点({节点::拉姆达抽象续延无绑定, 境.名(标签)}, {体});
}

表达式 函数(上下文& 境, std::vector<表达式> 块们) {
  return 式节点({节点::表达式树组节点, 境.保管(std::vector<名称>{})}, 表达式段(块们));
}

表达式 节(const 节点名称& 名, std::vector<表达式> 子式) { return 式节点(名, 表达式段(子式)); }

std::string 驱动(std::string_view 参数) {
  命令结果 果 = 运行命令(fmt::format("{} {}", 加引号(构建路径("qy编译驱动")), 参数));
  return 果.状态 == 0 ? 果.输出 : fmt::format("{}状态 {}", 果.输出, 果.状态);
}

// Status 0 gives 输出 alone, so a successful command's 错误 goes unseen here.
std::string 运行(const std::string& 命令) {
  命令结果 果 = 运行命令(命令);
  if (果.状态 == 0) return 果.输出;
  return 输出错误与状态(果);
}

}  // namespace 琪::测试
