/*
 * Prints tokens and comment wrappers as short text for the tests to compare, and leaves other
 * trees to 表达式表示.
 */
#include "tests/语法分析_词法/词元表示.h"

#include "基础/文本.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"

namespace 琪 {
namespace {

std::string 注释列表示(const std::vector<名称>& 列) { return 名称间合(",", 列); }

}  // namespace

std::string 词元表示(const 表达式& 词元) {
  if (词元.是(节点::自由变量)) return fmt::format("「{}」", 词元.变量名());
  // The count of 0 limits this to tokens; a string node with children falls through to the last
  // line.
  if (词元.是(节点::字符串节点, 0)) return fmt::format("『{}』", 词元->串());
  if (词元.是(节点::具体字符节点, 0)) return std::string(词元->串().文本());
  if (词元.是(节点::词法注释节点, 0)) {
    return fmt::format("{}「：{}：」", 词元->方向() == 前置注释 ? "前" : "后", 词元->串());
  }
  if (词元.是(节点::带注释节点, 1) || 词元.是(节点::顶层注释节点, 1)) {
    const bool 顶层 = 词元.是(节点::顶层注释节点);
    // The wrapped node is printed first, so nested wrappers read from the inside out.
    return fmt::format("{}{}{}|{}{}", 词元表示(词元[0]), 顶层 ? "⟪" : "{", 注释列表示(词元->注释().前注释列),
                       注释列表示(词元->注释().后注释列), 顶层 ? "⟫" : "}");
  }
  return 表达式表示(词元);
}

std::string 词元表示(表达式段 词元) {
  std::vector<std::string> 诸文;
  for (const 表达式& 元 : 词元) 诸文.push_back(词元表示(元));
  return 间合(" ", 诸文);
}

}  // namespace 琪
