/*
 * Strips a keyword from the front of a token row, character by character; an empty keyword matches
 * and consumes nothing.
 */
#include "编译器核心/编译步骤/语法分析/具体语法树.h"

#include "基础/文本.h"

namespace 琪 {

std::optional<表达式段> 顶层匹配(表达式段 词元, std::string_view 关键词) {
  size_t 序 = 0;
  for (size_t 位 = 0; 位 < 关键词.size(); ++序) {
    const size_t 尾 = 下个字符位置(关键词, 位);
    if (序 >= 词元.size() || !词元[序].是(节点::具体字符节点, 0) ||
        词元[序]->串().文本() != 关键词.substr(位, 尾 - 位)) {
      return std::nullopt;
    }
    位 = 尾;
  }
  return 词元.subspan(序);
}

}  // namespace 琪
