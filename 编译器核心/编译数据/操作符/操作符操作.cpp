/*
 * Answers queries about operator templates and hands out their keywords as 符序 pairs. A bad index
 * or component kind raises an error in the direct accessors, but yields an empty result in the
 * searches for continuing keywords and binders. The pairs point at the caller's operators, which
 * must outlive them.
 */
#include "编译器核心/编译数据/操作符/操作符操作.h"

#include <fmt/format.h>

#include "基础/错误.h"

namespace 琪 {

std::string_view 组件表示(const 组件& 件) {
  switch (件.种类) {
    case 组件::形::元素组件: return "〇";
    case 组件::形::绑定组件: return "□";
    case 组件::形::字符串组件: break;
  }
  return 件.串;
}

std::string 操作符表示(const 操作符& 符) {
  std::string 文(符.符名);
  文 += '(';
  for (const 组件& 件 : 符.组) 文 += 组件表示(件);
  return fmt::format("{})({})", 文, 符.标号);
}

bool 操作符是开放的(const 操作符& 符) {
  if (符.组.empty()) 发生事故("操作符没有组件，不可检查其是否是开放的");
  组件::形 首 = 符.组.front().种类, 末 = 符.组.back().种类;
  // An operand hole at either end settles the answer first, so "□而〇" is open, while "受□" goes on
  // to raise.
  if (首 == 组件::形::元素组件 || 末 == 组件::形::元素组件) return true;
  if (首 == 组件::形::绑定组件 || 末 == 组件::形::绑定组件) 发生事故("不应该出现绑定组件");
  return false;
}

const 组件& 获取组件(const 操作符& 符, int64_t 序) {
  if (序 >= std::ssize(符.组)) 发生事故("获取组件序数超出范围！");
  if (序 < 0) 发生事故("索引异常");
  return 符.组[序];
}

std::string_view 读取组件字符串(const 组件& 件) {
  if (!件.是字符串组件()) 发生事故("不是字符串组件");
  return 件.串;
}

std::string_view 获取操作符组件字符串(const 操作符& 符, int64_t 序) {
  const 组件& 件 = 获取组件(符, 序);
  if (!件.是字符串组件()) 发生事故("不是字符串");
  return 件.串;
}

std::vector<符序> 获取操作符的所有关键字(const 操作符& 符) {
  std::vector<符序> 对们;
  for (size_t 序 = 0; 序 < 符.组.size(); ++序) {
    if (符.组[序].是字符串组件()) 对们.push_back({&符, int32_t(序)});
  }
  return 对们;
}

std::optional<符序> 获取操作符的继续关键字(int64_t 跳过数, const 操作符& 符) {
  if (跳过数 < 0 || 跳过数 >= std::ssize(符.组) || !符.组[跳过数].是字符串组件()) return {};
  // A keyword among the skipped components rules the operator out: in "遇〇者□而〇", 2 lands on 者 but 遇
  // precedes it.
  for (int64_t 序 = 0; 序 < 跳过数; ++序) {
    if (符.组[序].是字符串组件()) return {};
  }
  return 符序{&符, int32_t(跳过数)};
}

std::vector<符序> 获取所有开始关键词(操作符集 集) { return 获取所有继续关键词(0, 集); }

std::vector<符序> 获取所有继续关键词(int64_t 跳过数, 操作符集 集) {
  std::vector<符序> 对们;
  for (const 操作符* 符 : 集) {
    if (auto 对 = 获取操作符的继续关键字(跳过数, *符)) 对们.push_back(*对);
  }
  return 对们;
}

名称 获取绑定字符串(const 表达式& 式) {
  const 表达式* 内 = &式;
  while (内->是(节点::带注释节点, 1)) 内 = &(*内)[0];
  if (!内->是(节点::自由变量)) 发生事故("绑定的主体不是一个变量");
  return 内->变量名();
}

std::optional<std::string_view> 获取随后的绑定信息(const 操作符& 符, int64_t 序) {
  // -1 asks about a binder that opens the template. In "遇〇者□而〇", 2 gives 而, while 4 leaves too few
  // components.
  if (序 < -1 || 序 + 2 >= std::ssize(符.组)) return {};
  const 组件& 绑定 = 符.组[序 + 1];
  const 组件& 关键词 = 符.组[序 + 2];
  if (绑定.种类 != 组件::形::绑定组件 || !关键词.是字符串组件()) return {};
  return 关键词.串;
}

}  // namespace 琪
