#pragma once

// What the parts of the expression parser share: the tables made once per run from the default operators,
// and the state of one parse.

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "基础/散列表.h"
#include "编译器核心/编译步骤/语法分析/表达式解析.h"
#include "编译器核心/编译步骤/语法分析/解析栈.h"

namespace 琪 {

/// The default operators as the parser reads them. One per run: `境.部件<解析表>()`.
class 解析表 {
 public:
  explicit 解析表(上下文& 境);

  /// The interned characters of the keyword at component `序` of `符`, which must be a keyword.
  std::span<const 名称> 关键词字符(const 操作符& 符, size_t 序) const { return 键(符, 序).字符; }
  /// The same keyword, interned whole.
  名称 关键词(const 操作符& 符, size_t 序) const { return 键(符, 序).文; }

  /// The start candidates (`获取所有开始关键词`) whose keyword begins with `字`, in set order.
  std::span<const 符序> 开始候选(名称 字) const { return 查(开始表_, 字); }
  /// The continuation candidates (`获取所有继续关键词` 1) whose keyword begins with `字`, in set order.
  std::span<const 符序> 继续候选(名称 字) const { return 查(继续表_, 字); }

  /// The three operator classes that give keywords their token kinds.
  std::vector<const 操作符*> 结构操作符们, 类型操作符们, 控制操作符们;
  /// The kind that the class of each operator of the default set gives, by its position; 普通操作符标记
  /// for none.
  std::vector<语义标记种类> 类别种类;
  操作符集 默认集;

 private:
  struct 关键词项 {
    名称 文;
    std::vector<名称> 字符;
  };

  const 关键词项& 键(const 操作符& 符, size_t 序) const {
    if (符.序 >= 0 && size_t(符.序) < 按位置_.size() && 默认集[size_t(符.序)] == &符)
      return 按位置_[size_t(符.序)][序];
    return 关键词们_.at(&符)[序];
  }
  static std::span<const 符序> 查(const 散列表<名称, std::vector<符序>>& 表, 名称 字);

  // Indexed by the operator's position in the default set, then by component.
  散列表<const 操作符*, std::vector<关键词项>> 关键词们_;
  std::vector<std::vector<关键词项>> 按位置_;
  散列表<名称, std::vector<符序>> 开始表_, 继续表_;
};

/// `进行解析及语义标记` without dropping the readings that cannot finish: every reading runs to its end, as
/// the rules of the parser state them. For tests and measurements.
解析结果 进行原样解析(上下文& 境, 名称 路径, 表达式段 词元);

/// `操作符标记种类` with the classes of `表`.
语义标记种类 操作符标记种类(const 解析表& 表, const 操作符& 符, std::string_view 关键词);

/// One way of taking the next input: the stack to continue from, the elements to push in source order and
/// the position of the tokens that remain.
struct 备选 {
  备选(栈 起栈, 栈素 素, size_t 后位置) : 起栈(std::move(起栈)), 素们{std::move(素)}, 数(1), 后位置(后位置) {}
  备选(栈 起栈, 栈素 绑定, 栈素 关键词, size_t 后位置)
      : 起栈(std::move(起栈)), 素们{std::move(绑定), std::move(关键词)}, 数(2), 后位置(后位置) {}

  std::span<const 栈素> 待压() const { return {素们, 数}; }

  栈 起栈;
  栈素 素们[2];
  size_t 数;
  size_t 后位置;
};

/// One parse of the tokens of one statement. The reading loop lives in 表达式解析.cpp, the input analysis
/// in 表达式解析输入分析.cpp and the reductions in 表达式解析规约.cpp.
class 解析过程 {
 public:
  /// Without `留草稿` the readings keep no semantic-token drafts, which only a caller that wants them pays
  /// for.
  解析过程(上下文& 境, 名称 路径, 表达式段 词元, bool 留草稿 = true);

  /// Every way of taking the input at `位置` after the reading's stack `栈`.
  void 分析输入(const 栈& 栈, size_t 位置, std::vector<备选>& 出);

  /// Reduces what the incoming keyword element `元素` forces off the top of `已有`, one pair of stack and
  /// element per way.
  void 进行操作符规约(const 栈& 已有, 栈素 元素, std::vector<std::pair<栈, 栈素>>& 出);
  /// Reduces the operator at the top of `已有`, one stack per candidate that reduces.
  void 进行一次栈尾规约(const 栈& 已有, std::vector<栈>& 出);

  /// Whether the one-character tokens at `位置` spell the keyword of `候`.
  bool 匹配关键词(size_t 位置, 符序 候) const;

  上下文& 境;
  const 解析表& 表;
  名称 路径;
  表达式段 词元;
  bool 留草稿;

 private:
  struct 关键词匹配 {
    符序 候选;
    size_t 字数;
  };

  void 处理下个字符开始(const 栈& 栈, size_t 位置, std::vector<备选>& 出);
  void 处理下个字符后续(const 栈& 栈, size_t 位置, std::vector<备选>& 出);
  void 匹配操作符字符(size_t 位置, std::span<const 符序> 候选们, std::vector<关键词匹配>& 出) const;
  void 合并操作符栈素(const 栈& 栈, size_t 位置, std::span<const 关键词匹配> 匹配们, std::vector<备选>& 出);
  const std::vector<符序>& 待续关键词(const 栈& 处);
  void 逐层待续关键词(const 栈& 处, size_t 序数, std::vector<符序>& 出);

  bool 可以规约(符序 来符, 符序 顶符, const 栈& 已有, const 栈素& 元素);
  std::optional<表达式列> 匹配组件获取参数(int64_t 标号, std::span<const 栈素* const> 栈素们,
                                           std::span<const 组件> 组件们);
  草稿串 规约组件语义标记(const 操作符& 符, std::span<const 栈素* const> 栈素们,
                          std::span<const 组件> 组件们);
};

}  // namespace 琪
