/*
 * Turns statement text into strings that tests can compare: 语句词元 feeds the parser, 解析表示 gives its
 * tree or message, and 草稿表示 flattens the drafts.
 */
#include "tests/语法分析_表达式/支持.h"

#include "基础/错误.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译步骤/语法分析/词法分析.h"

namespace 琪::测试 {

表达式列 语句词元(上下文& 境, std::string_view 源码) {
  表达式列 词元 = 词法解析顶层(境, 源码);
  if (!词元.empty() && 词元.back().是(节点::具体字符节点, 0) && 词元.back()->串() == "。") 词元.pop_back();
  return 词元;
}

std::string 解析表示(上下文& 境, std::string_view 源码) {
  try {
    return 表达式表示(进行解析(境, 境.名(""), 语句词元(境, 源码)));
  } catch (const 事故& 误) {
    return 误.消息;
  }
}

std::string 草稿表示(const std::vector<语义标记草稿>& 草稿们) {
  // Indexed by the numeric value of 种类, so the names must keep the order of that enumeration.
  static constexpr std::string_view 种类名[] = {
      "结构操作符", "类型操作符", "控制操作符", "普通操作符", "内建类型", "内建函数",  "内建常量",
      "绑定标识符", "引用标识符", "数值",       "字符串",     "注释",     "结构终止符"};
  std::string 文;
  for (const 语义标记草稿& 草稿 : 草稿们) {
    if (!文.empty()) 文 += ' ';
    文 += fmt::format("{}:{}", 种类名[size_t(草稿.种类)], 草稿.文字);
  }
  return 文;
}

}  // namespace 琪::测试
