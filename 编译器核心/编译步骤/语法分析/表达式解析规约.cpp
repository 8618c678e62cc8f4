// Operator reduction: what an incoming keyword forces off the stack, and the reduction of the operator at
// its top into one operand.

#include "基础/文本.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/抽象绑定树结构/注释附加.h"
#include "编译器核心/编译数据/操作符/内建操作符/总集.h"
#include "编译器核心/编译数据/操作符/操作符操作.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"
#include "编译器核心/编译步骤/语法分析/表达式解析内部.h"
#include "编译器核心/编译步骤/语法分析/表达式解析操作符分类.h"

namespace 琪 {
namespace {

// The top elements of a stack, bottom first.
std::string 栈顶表示(const 栈& 栈, size_t 个数) {
  std::vector<栈素> 素们;
  for (const 琪::栈* 处 = &栈; !处->为空() && 素们.size() < 个数; 处 = &处->下()) 素们.push_back(处->顶());
  std::reverse(素们.begin(), 素们.end());
  return 栈表示(素们);
}

}  // namespace

bool 解析过程::可以规约(符序 来符, 符序 顶符, const 栈& 已有, const 栈素& 元素) {
  if (来符.序 == 0) 发生事故("后续组件序号不应当等于零");
  // The operand on top must be the last component of 顶符. With three components and the keyword at
  // index 1, 1 + 2 == 3 holds; with five it does not, as a further keyword is still due.
  if (size_t(顶符.序) + 2 != 顶符.符->组.size()) return false;
  const 组件& 前件 = 来符.符->组[来符.序 - 1];
  if (前件.种类 != 组件::形::元素组件) 发生事故("不可能的组件：299：{}", 组件表示(前件));
  bool 可以 = true;
  // Only a keyword at index 1 competes with 顶符 for the operand between them, so precedence
  // decides. A later keyword continues an operator deeper down, and what is complete above that
  // one has to be reduced first.
  if (来符.序 == 1) {
    std::optional<优先级关系> 关系 = 默认优先级关系(*顶符.符, *来符.符);
    if (!关系) 发生事故("未定义优先级关系：{} 与 {}", 顶符.符->符名, 来符.符->符名);
    可以 = *关系 == 左规约;
  }
  非常详细调试打印行(
      境, [&] { return fmt::format("检查可以规约：{}，栈：{}", 爻表示(可以), 栈表示(已有.压入(元素))); });
  return 可以;
}

// Each reduction may enable the next, down a long chain, so the ways still to try wait in a list instead
// of on the C++ stack; they are taken in the order in which a recursion would take them.
void 解析过程::进行操作符规约(const 栈& 起栈, 栈素 起元素, std::vector<std::pair<栈, 栈素>>& 出) {
  std::vector<std::pair<栈, 栈素>> 待办;
  待办.emplace_back(起栈, std::move(起元素));
  std::vector<栈> 规约后;
  while (!待办.empty()) {
    auto [已有, 元素] = std::move(待办.back());
    待办.pop_back();
    非常详细调试打印行(
        境, [&] { return fmt::format("进行操作符规约中：{}，栈顶：{}", 栈素表示(元素), 栈顶表示(已有, 3)); });
    if (!元素.是(栈素::形::栈操作符)) 发生事故("不存在");
    // No operand lies over an operator here, so the pair is finished as it stands.
    if (已有.长度() < 2 || 已有.顶().是(栈素::形::栈绑定) || 已有.顶().是(栈素::形::栈操作符)) {
      出.emplace_back(std::move(已有), std::move(元素));
      continue;
    }
    const 栈素& 等待 = 已有[1];
    if (!已有.顶().是(栈素::形::栈式) || !等待.是(栈素::形::栈操作符)) 发生事故("栈的格式有问题");

    std::vector<std::pair<符序, 符序>> 对们;
    std::vector<bool> 可规约;
    for (符序 来 : 元素.符序们) {
      for (符序 顶 : 等待.符序们) {
        对们.emplace_back(来, 顶);
        可规约.push_back(可以规约(来, 顶, 已有, 元素));
      }
    }
    size_t 可数 = std::count(可规约.begin(), 可规约.end(), true);
    if (可数 == 0) {
      出.emplace_back(std::move(已有), std::move(元素));
    } else if (可数 == 对们.size()) {
      // Each result meets the same element again. They are pushed last to first because 待办 is
      // taken from its back; if no candidate reduces, this way ends without output.
      规约后.clear();
      进行一次栈尾规约(已有, 规约后);
      for (size_t 序 = 规约后.size(); 序-- > 0;) 待办.emplace_back(std::move(规约后[序]), 元素);
    } else {
      // The pairs disagree, so each gets a stack of its own with a single candidate on both sides.
      // Two incoming and two waiting candidates make four ways, each with one pair, which cannot
      // disagree again.
      const 栈& 余下 = 已有.弹出(2);
      for (size_t 序 = 对们.size(); 序-- > 0;) {
        栈 分栈 = 余下.压入(栈素::栈操作符({对们[序].second}, 等待.关键词)).压入(已有.顶());
        待办.emplace_back(std::move(分栈), 栈素::栈操作符({对们[序].first}, 元素.关键词));
      }
    }
  }
}

void 解析过程::进行一次栈尾规约(const 栈& 已有, std::vector<栈>& 出) {
  const 栈素* 操作符素 = nullptr;
  if (!已有.为空() && 已有.顶().是(栈素::形::栈操作符)) {
    操作符素 = &已有.顶();
  } else if (已有.长度() > 1 && 已有.顶().是(栈素::形::栈式) && 已有[1].是(栈素::形::栈操作符)) {
    操作符素 = &已有[1];
  } else {
    发生事故("405无法进行栈尾规约");
  }
  std::vector<const 栈素*> 栈素们;
  for (符序 候 : 操作符素->符序们) {
    const 操作符& 符 = *候.符;
    size_t 个数 = 符.组.size();
    if (个数 > 已有.长度()) continue;
    栈素们.assign(个数, nullptr);
    const 栈* 处 = &已有;
    // Fills from the last component down, leaving 处 just below the operator, where the result is
    // pushed.
    for (size_t 序 = 个数; 序-- > 0; 处 = &处->下()) 栈素们[序] = &处->顶();
    std::optional<表达式列> 参数列 = 匹配组件获取参数(符.标号, 栈素们, 符.组);
    非常详细调试打印行(境, 参数列 ? "参数获取成功" : "参数获取失败");
    if (!参数列) continue;
    for (size_t 序 = 0; 序 < 参数列->size(); ++序) {
      表达式& 参 = (*参数列)[序];
      // An argument stays a draft only where 收取草稿 gives its own kind for this position; otherwise
      // 定形草稿 replaces it before 阐述 sees it.
      if (!参 || 收取草稿(符, 序) != 参.种类()) 参 = 定形草稿(参);
    }
    表达式 式;
    try {
      式 = 符.阐述(境, 符, 路径, *参数列);
    } catch (const 事故& 误) {
      发生事故("{}\n当前栈是：{}\n操作符是：{}", 误.消息, 栈表示(已有), 操作符表示(符));
    }
    // An empty result drops this candidate alone, and the remaining ones are still tried.
    if (!式) continue;
    出.push_back(处->压入(栈素::栈式(std::move(式), 规约组件语义标记(符, 栈素们, 符.组))));
  }
}

// Keywords are checked but yield no argument, so positions in the result count operands and
// binders only: keyword, binder, keyword, operand gives two.
std::optional<表达式列> 解析过程::匹配组件获取参数(int64_t 标号, std::span<const 栈素* const> 栈素们,
                                                   std::span<const 组件> 组件们) {
  if (栈素们.size() != 组件们.size()) 发生事故("栈与组件长度必须相等");
  表达式列 参数们;
  auto 绑定参数 = [&](const 栈素& 素) {
    return 添加注释列到表达式(境, 自由变量(素.名), 素.前注释, 素.后注释);
  };
  for (size_t 序 = 0; 序 < 组件们.size(); ++序) {
    const 栈素& 素 = *栈素们[序];
    switch (组件们[序].种类) {
      case 组件::形::字符串组件: {
        if (!素.是(栈素::形::栈操作符)) return std::nullopt;
        // Candidates of different operators can share a keyword text, so the number must agree as
        // well.
        bool 相符 = std::any_of(素.符序们.begin(), 素.符序们.end(), [&](符序 候) {
          return 获取操作符组件字符串(*候.符, 候.序) == 组件们[序].串 && 候.符->标号 == 标号;
        });
        if (!相符) return std::nullopt;
        break;
      }
      case 组件::形::元素组件:
        if (素.是(栈素::形::栈式))
          参数们.push_back(素.式);
        else if (素.是(栈素::形::栈绑定))
          参数们.push_back(绑定参数(素));
        else
          return std::nullopt;
        break;
      case 组件::形::绑定组件:
        if (!素.是(栈素::形::栈绑定)) return std::nullopt;
        参数们.push_back(绑定参数(素));
        break;
    }
  }
  return 参数们;
}

草稿串 解析过程::规约组件语义标记(const 操作符& 符, std::span<const 栈素* const> 栈素们,
                                  std::span<const 组件> 组件们) {
  if (栈素们.size() != 组件们.size()) 发生事故("规约组件与栈素数量不一致");
  if (!留草稿) return {};
  std::vector<草稿串::片> 片们;
  for (size_t 序 = 0; 序 < 组件们.size(); ++序) {
    const 栈素& 素 = *栈素们[序];
    // A keyword may have been read with several candidates, so its kind is settled only here, for
    // the operator being reduced.
    bool 是关键词 = 组件们[序].是字符串组件();
    if (素.是(栈素::形::栈式) && 组件们[序].种类 == 组件::形::元素组件)
      片们.emplace_back(素.草稿们);
    else if (素.是(栈素::形::栈绑定) && !是关键词)
      片们.emplace_back(语义标记草稿{绑定标识符标记, 素.名});
    else if (素.是(栈素::形::栈操作符) && 是关键词)
      片们.emplace_back(语义标记草稿{操作符标记种类(表, 符, 素.关键词.文本()), 素.关键词});
  }
  return 草稿串::连接(std::move(片们));
}

}  // namespace 琪
