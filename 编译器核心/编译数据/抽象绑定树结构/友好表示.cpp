/*
 * Renders an expression tree as indented text. 打印器 appends to one string: 写 takes a mix of text,
 * line breaks and subtrees, and each subtree goes back through 写一, which picks a layout by node
 * kind and child count. Levels are passed down as arguments, so no indentation state has to be
 * restored.
 */
#include "编译器核心/编译数据/抽象绑定树结构/友好表示.h"

#include "编译器核心/编译数据/抽象绑定树结构/查询.h"
#include "编译器核心/编译数据/抽象绑定树结构/绑定操作.h"

namespace 琪 {
namespace {

constexpr int 子式缩进 = 4;
constexpr int 分行复杂度 = 10;

struct 新行 {
  int 层级;
};

/// A subtree to be printed in the indented notation.
struct 嵌套 {
  bool 另起一行;
  int 层级;
  // Held by reference, so the expression must outlive the item.
  const 表达式& 式;
};

class 打印器 {
 public:
  explicit 打印器(上下文& 境) : 境_(境) {}

  std::string 打印(const 嵌套& 项) && {
    写一(项);
    return std::move(文_);
  }

 private:
  // The comma fold runs left to right, so the pieces appear in the order given. 新行 and 嵌套 have
  // overloads of their own, which win over the general template.
  void 写(const auto&... 片段) { (写一(片段), ...); }
  void 写一(const auto& 值) { 文_ += fmt::format("{}", 值); }
  void 写一(新行 行) { 文_ += 换行(行.层级); }

  void 写一(const 嵌套& 项) {
    检查栈深();
    const auto& [另起一行, 层, 式] = 项;
    // A kind with an unexpected number of children matches none of these tests and falls through
    // to 一般, so it still prints.
    if (式.子数() == 1 && 单子式(层, 式)) return;
    if (式.是(节点::常量模式匹配分支, 2)) return 写(新行{层}, "有  ", 式[0], "  则  ", 内层(层, 式[1]));
    if (式.是(节点::模式匹配) && 式.子数() > 0) return 匹配(层, 式);
    if (式.是(节点::爻分支节点, 3)) return 条件(层, 式);
    if (式.是(节点::内联虑, 2)) return 虑(层, 式);
    if (式.是(节点::内联虑带类型, 3)) return 带类型虑(层, 式);
    if (式.是(节点::顺序执行节点, 2)) return 顺序(层, 式);
    if (另起一行) 写(新行{层});
    一般(层, 式);
  }

  // Two levels deeper, which is four spaces.
  static 嵌套 内层(int 层, const 表达式& 式) { return {true, 层 + 缩进长度, 式}; }

  bool 单子式(int 层, const 表达式& 式) {
    switch (式.种类()) {
      case 节点::拉姆达抽象: 拉姆达(层, 式); break;
      case 节点::拉姆达抽象续延: 绑定体(层, 式[0], ".", "λₖ(", 式->串(), ")"); break;
      case 节点::拉姆达抽象续延无绑定: 写("λₖ(", 式->串(), ")", 内层(层, 式[0])); break;
      case 节点::续延调用节点: 绑定体(层, 式[0], ".", 新行{层}, "续延调用  "); break;
      case 节点::变量模式匹配分支: 绑定体(层, 式[0], "  则  ", 新行{层}, "有  "); break;
      case 节点::唯一构造器模式匹配分支:
        绑定体(层, 式[0], "  则  ", 新行{层}, "有  ⌂(", 式->数(), ")  ");
        break;
      default: return false;
    }
    return true;
  }

  // The pieces that precede the name stand last in the parameter list because a pack is deduced
  // only at its end.
  void 绑定体(int 层, const 表达式& 绑定式, std::string_view 名后, const auto&... 名前) {
    auto [名, 体] = 解构抽象(境_, 绑定式);
    写(名前..., 名, 名后, 内层(层, 体));
  }

  void 拉姆达(int 层, const 表达式& 式) {
    参数形式 参式 = 式->参式();
    if (!参式.是多参数()) return 绑定体(层, 式[0], 参式 == 合并式 ? "." : 参式表示(参式) + ".", "λ");
    std::vector<名称> 名们;
    表达式 体 = 解构多抽象(境_, 参式.个数, 名们, 式[0]);
    写("λ");
    for (名称 名 : 名们) 写(名, ".");
    写(参式表示(参式), 内层(层, 体));
  }

  void 匹配(int 层, const 表达式& 式) {
    写(新行{层}, "鉴  ", 式[0], "  而  ");
    for (const 表达式& 分支 : 式.子式().subspan(1)) 写(内层(层, 分支));
  }

  void 条件(int 层, const 表达式& 式) {
    写(新行{层}, "若  ", 嵌套{false, 层, 式[0]});
    写(新行{层}, "  则  ", 内层(层, 式[1]));
    写(新行{层}, " 否则 ", 内层(层, 式[2]));
  }

  void 虑(int 层, const 表达式& 式) {
    auto [名, 体] = 解构抽象(境_, 式[1]);
    // The body stays on the level of the binding, so a long chain of them does not drift to the
    // right.
    写(新行{层}, "虑 ", 名, "  者  ", 嵌套{false, 层 + 子式缩进, 式[0]}, "  而 ", 嵌套{true, 层, 体});
  }

  void 带类型虑(int 层, const 表达式& 式) {
    auto [名, 体] = 解构抽象(境_, 式[2]);
    // Child 1 is printed as the bound value and child 2 holds the body; child 0 is left out of the
    // text.
    写(新行{层}, "虑  ", 名, "  者  ", 嵌套{true, 层 + 子式缩进, 式[1]}, "  而 ");
    写(新行{层 + 缩进长度}, 内层(层, 体));
  }

  void 顺序(int 层, const 表达式& 式) {
    // The first result gets no name, so __ stands in its place.
    写(新行{层}, "虑 __ 者  ", 嵌套{false, 层, 式[0]}, "  而 ", 嵌套{true, 层, 式[1]});
  }

  void 一般(int 层, const 表达式& 式) {
    // A node of complexity 9 stays in the one-line notation; one of 10 is broken up, its children
    // indented between brackets.
    if (!式.是式节点() || 计算表达式复杂度(式, 分行复杂度) < 分行复杂度) return 写(式);
    写(式.节点名(), "[");
    for (size_t 序 = 0; 序 < 式.子数(); ++序) {
      if (序 > 0) 写(新行{层 + 子式缩进}, ";");
      写(嵌套{true, 层 + 子式缩进, 式[序]});
    }
    写(新行{层}, "]");
  }

  上下文& 境_;
  std::string 文_;
};

}  // namespace

std::string 换行(int 层级) {
  std::string 文 = "\n";
  // A negative level counts as 0; converted to size_t unclamped, it would ask for a huge string.
  // Level 3 gives six spaces.
  return 文.append(2 * size_t(std::max(层级, 0)), ' ');
}

std::string 抽象语法友好表示(上下文& 境, bool 另起一行, int 层级, const 表达式& 式) {
  return 打印器(境).打印({另起一行, 层级, 式});
}

std::string 表达式树组友好表示(上下文& 境, const 文件定义列& 定义列) {
  std::string 文;
  for (const auto& [名, 公开, 式] : 定义列) {
    if (!文.empty()) 文 += '\n';
    文 += fmt::format("{}（{}）的定义是：{}", 名, 公开 ? "阳" : "阴", 抽象语法友好表示顶层(境, 式));
  }
  return 文;
}

}  // namespace 琪
