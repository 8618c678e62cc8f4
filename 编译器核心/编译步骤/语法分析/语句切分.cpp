/*
 * Cuts a file's tokens into statements in one pass, and turns paths, parsed or still as tokens,
 * into lists of names. Statements are views, so the token list must outlive them; malformed paths
 * end in an error.
 */
#include "编译器核心/编译步骤/语法分析/语句切分.h"

#include <algorithm>

#include "基础/错误.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"

namespace 琪 {
namespace {

bool 是字符(const 表达式& 词元, std::string_view 字) {
  return 词元.是(节点::具体字符节点, 0) && 词元->串().文本() == 字;
}

}  // namespace

std::vector<表达式段> 切分顶层语句(表达式段 词元) {
  std::vector<表达式段> 语句们;
  size_t 起 = 0;
  int64_t 深度 = 0;
  auto 结束语句 = [&](size_t 尾) {
    if (尾 > 起) 语句们.push_back(词元.subspan(起, 尾 - 起));
    起 = 尾 + 1;
  };
  for (size_t 序 = 0; 序 < 词元.size(); ++序) {
    const 表达式& 元 = 词元[序];
    if (!元.是(节点::具体字符节点, 0)) continue;
    const std::string_view 字 = 元->串().文本();
    if (字 == "（") {
      ++深度;
    } else if (字 == "）") {
      // An unmatched closing bracket leaves the depth at zero, so later full stops still end
      // statements.
      if (深度 > 0) --深度;
    } else if (字 == "。" && 深度 == 0) {
      结束语句(序);
    }
  }
  结束语句(词元.size());
  return 语句们;
}

std::vector<名称> 表达式结构名称转字符串列(const 表达式& 路径) {
  std::vector<名称> 名们;
  const 表达式* 式 = &路径;
  // Projections nest with the last name outermost, so 甲之乙 is collected as 乙, 甲 and then reversed.
  for (; 式->是(节点::结构投影, 1); 式 = &(*式)[0]) 名们.push_back((*式)->串());
  if (!式->是(节点::自由变量)) 发生事故("文件操作路径必须是结构路径表达式，得到：{}", *式);
  名们.push_back(式->变量名());
  std::reverse(名们.begin(), 名们.end());
  return 名们;
}

std::vector<名称> 解结构名(std::vector<名称> 已读, 表达式段 词元) {
  if (词元.empty()) {
    if (已读.empty()) 发生事故("名称不可为空");
    发生事故("结构名只能由方括号标识符和之组成：{}", 表达式列表示(词元));
  }
  for (;;) {
    if (是字符(词元[0], "之")) 发生事故("结构名不可用之开头，且不可出现连续的之");
    if (!词元[0].是(节点::自由变量)) 发生事故("结构名只能由方括号标识符和之组成：{}", 表达式列表示(词元));
    已读.push_back(词元[0].变量名());
    if (词元.size() == 1) return 已读;
    if (!是字符(词元[1], "之")) 发生事故("结构名中自由变量之后只能出现之：{}", 表达式列表示(词元.subspan(1)));
    if (词元.size() == 2) 发生事故("之字不可作结尾");
    词元 = 词元.subspan(2);
  }
}

}  // namespace 琪
