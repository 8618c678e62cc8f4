// Input analysis: every way of taking the next piece of input, as elements to push. Keywords are found by
// matching the keyword texts of the default operators against the one-character tokens.

#include "基础/文本.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/抽象绑定树结构/注释附加.h"
#include "编译器核心/编译数据/操作符/操作符操作.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"
#include "编译器核心/编译步骤/语法分析/具体语法树.h"
#include "编译器核心/编译步骤/语法分析/表达式解析内部.h"

namespace 琪 {
namespace {

bool 是字符词元(const 表达式& 词) { return 词.是(节点::具体字符节点, 0); }
bool 是字符串词元(const 表达式& 词) { return 词.是(节点::字符串节点, 0); }

// The draft of an operand token, which may be wrapped in its comments; none for any other token.
std::optional<语义标记草稿> 操作数草稿(const 表达式& 词) {
  const 表达式& 体 = 词.是(节点::带注释节点, 1) ? 词[0] : 词;
  if (体.是(节点::自由变量)) return 语义标记草稿{引用标识符标记, 体.变量名()};
  if (是字符串词元(体)) return 语义标记草稿{字符串标记, 体->串()};
  if (&体 != &词) 发生事故("带注释词法元素不是字符串或标识符");
  return std::nullopt;
}

}  // namespace

bool 解析过程::匹配关键词(size_t 位置, 符序 候) const {
  std::span<const 名称> 字符 = 表.关键词字符(*候.符, 候.序);
  // Comparing the interned first character rejects most candidates at once.
  if (位置 >= 词元.size() || !是字符词元(词元[位置]) || 词元[位置]->串() != 字符[0]) return false;
  return 顶层匹配(词元.subspan(位置), 表.关键词(*候.符, 候.序).文本()).has_value();
}

void 解析过程::匹配操作符字符(size_t 位置, std::span<const 符序> 候选们, std::vector<关键词匹配>& 出) const {
  for (符序 候 : 候选们) {
    if (匹配关键词(位置, 候)) 出.push_back({候, 表.关键词字符(*候.符, 候.序).size()});
  }
}

// One alternative per keyword length, in the order in which the lengths first occur; there is no
// longest-match rule.
void 解析过程::合并操作符栈素(const 栈& 栈, size_t 位置, std::span<const 关键词匹配> 匹配们,
                              std::vector<备选>& 出) {
  std::vector<bool> 已用(匹配们.size());
  for (size_t 首 = 0; 首 < 匹配们.size(); ++首) {
    if (已用[首]) continue;
    符序列 同长;
    for (size_t 序 = 首; 序 < 匹配们.size(); ++序) {
      if (已用[序] || 匹配们[序].字数 != 匹配们[首].字数) continue;
      已用[序] = true;
      同长.push_back(匹配们[序].候选);
    }
    名称 关键词 = 表.关键词(*匹配们[首].候选.符, 匹配们[首].候选.序);
    出.emplace_back(栈, 栈素::栈操作符(std::move(同长), 关键词), 位置 + 匹配们[首].字数);
  }
}

void 解析过程::处理下个字符开始(const 栈& 栈, size_t 位置, std::vector<备选>& 出) {
  if (位置 == 词元.size()) return;
  const 表达式& 词 = 词元[位置];
  if (是字符词元(词)) {
    std::vector<关键词匹配> 匹配们;
    匹配操作符字符(位置, 表.开始候选(词->串()), 匹配们);
    合并操作符栈素(栈, 位置, 匹配们, 出);
  } else if (std::optional<语义标记草稿> 草稿 = 操作数草稿(词)) {
    出.emplace_back(栈, 栈素::栈式(词, 留草稿 ? 草稿串::单个(*草稿) : 草稿串()), 位置 + 1);
  } else {
    发生事故("解表73：输入是{}", 表达式列表示(词元.subspan(位置)));
  }
}

void 解析过程::处理下个字符后续(const 栈& 栈, size_t 位置, std::vector<备选>& 出) {
  if (位置 == 词元.size()) return;
  const 表达式& 词 = 词元[位置];
  if (是字符词元(词)) {
    std::vector<关键词匹配> 匹配们;
    匹配操作符字符(位置, 表.继续候选(词->串()), 匹配们);
    合并操作符栈素(栈, 位置, 匹配们, 出);
  } else if (!操作数草稿(词)) {
    发生事故("解表73：输入是{}", 表达式列表示(词元.subspan(位置)));
  }
}

// The keywords that the operator instances at and below `处` wait for, from the innermost outwards, as
// long as each inner instance would be complete. A cell's answer depends only on the cells below it, so it
// is kept in the cell: a long chain of complete operators is walked once, not once per step.
const std::vector<符序>& 解析过程::待续关键词(const 栈& 处) {
  检查栈深();
  std::shared_ptr<const std::vector<符序>>& 缓存 = 处.待续缓存();
  if (缓存) return *缓存;
  const 栈素& 素 = 处.顶();
  if (!素.是(栈素::形::栈操作符)) 发生事故("不可能285，期待栈操作符");
  std::vector<符序> 关键词们;
  std::shared_ptr<const std::vector<符序>> 共用;
  for (符序 候 : 素.符序们) {
    size_t 组数 = 候.符->组.size(), 下一 = size_t(候.序) + 2;
    if (下一 < 组数) {
      if (!候.符->组[下一].是字符串组件()) 发生事故("组件中纯真连续的参数");
      关键词们.push_back({候.符, int32_t(下一)});
    } else if (下一 == 组数) {
      if (处.长度() <= size_t(候.序) + 1) continue;
      const 栈& 更深 = 处.弹出(size_t(候.序) + 1);
      const std::vector<符序>& 深处 = 待续关键词(更深);
      if (素.符序们.size() == 1) 共用 = 更深.待续缓存();
      关键词们.insert(关键词们.end(), 深处.begin(), 深处.end());
    } else {
      发生事故("组件的长度不正确");
    }
  }
  缓存 = 共用 ? 共用 : std::make_shared<const std::vector<符序>>(std::move(关键词们));
  return *缓存;
}

// The same walk as `待续关键词`, uncached, with a trace line for each index it looks at.
void 解析过程::逐层待续关键词(const 栈& 处, size_t 序数, std::vector<符序>& 出) {
  检查栈深();
  const 栈素& 素 = 处.顶();
  if (!素.是(栈素::形::栈操作符)) 发生事故("不可能285，期待栈操作符");
  非常详细调试打印行(
      境, [&] { return fmt::format("[D][D]正在匹配操作符，序数：{}，操作符：{}", 序数, 栈素表示(素)); });
  for (符序 候 : 素.符序们) {
    size_t 组数 = 候.符->组.size(), 下一 = size_t(候.序) + 2;
    if (下一 < 组数) {
      if (!候.符->组[下一].是字符串组件()) 发生事故("组件中纯真连续的参数");
      出.push_back({候.符, int32_t(下一)});
    } else if (下一 == 组数) {
      if (处.长度() > size_t(候.序) + 1) 逐层待续关键词(处.弹出(size_t(候.序) + 1), 序数 + 候.序 + 1, 出);
    } else {
      发生事故("组件的长度不正确");
    }
  }
}

void 解析过程::分析输入(const 栈& 栈, size_t 位置, std::vector<备选>& 出) {
  if (栈.为空()) return 处理下个字符开始(栈, 位置, 出);
  const 栈素& 顶 = 栈.顶();
  if (顶.是(栈素::形::栈操作符)) {
    // Binders first: a □ after the keyword takes an identifier and the keyword after it at once.
    符序列 余下;
    for (符序 候 : 顶.符序们) {
      std::optional<std::string_view> 随后 = 获取随后的绑定信息(*候.符, 候.序);
      if (!随后) {
        余下.push_back(候);
        continue;
      }
      if (位置 == 词元.size()) continue;
      const 表达式& 词 = 词元[位置];
      const 表达式& 体 = 去除表达式表层注释(词);
      if (!体.是(节点::自由变量)) continue;
      size_t 下一 = size_t(候.序) + 2;
      if (!匹配关键词(位置 + 1, {候.符, int32_t(下一)})) continue;
      琪::栈 起栈 = 顶.符序们.size() == 1 ? 栈 : 栈.下().压入(栈素::栈操作符({候}, 顶.关键词));
      出.emplace_back(std::move(起栈),
                      栈素::栈绑定(体.变量名(), 表达式表层前置注释(词), 表达式表层后置注释(词)),
                      栈素::栈操作符({{候.符, int32_t(下一)}}, 表.关键词(*候.符, 下一)),
                      位置 + 1 + 表.关键词字符(*候.符, 下一).size());
    }
    if (余下.empty()) return;
    if (余下.size() == 顶.符序们.size()) return 处理下个字符开始(栈, 位置, 出);
    return 处理下个字符开始(栈.下().压入(栈素::栈操作符(std::move(余下), 顶.关键词)), 位置, 出);
  }
  if (栈.长度() > 1 && 栈[1].是(栈素::形::栈操作符)) {
    std::vector<符序> 关键词们;
    const std::vector<符序>* 待续 = &关键词们;
    if (境.配置.打印非常详细调试信息)
      逐层待续关键词(栈.下(), 1, 关键词们);
    else
      待续 = &待续关键词(栈.下());
    std::vector<关键词匹配> 匹配们;
    匹配操作符字符(位置, *待续, 匹配们);
    合并操作符栈素(栈, 位置, 匹配们, 出);
    return 处理下个字符后续(栈, 位置, 出);
  }
  if (栈.有操作符()) 发生事故("栈上不应当存在连续表达式！");
  处理下个字符后续(栈, 位置, 出);
}

}  // namespace 琪
