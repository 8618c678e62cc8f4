/*
 * Decides whether two expression trees are equal up to bound names and η for typed lambdas, and
 * solves the variables registered in 匹配合一上下文 on the way. 比较 picks a rule by the left node's kind,
 * recurses into the children and stops at the first difference. Only variables on the left are
 * solved, so the side that holds them must be passed as 左. Solutions are written as they are found
 * and stay when a later part differs, so a caller that must keep its context intact passes a copy,
 * as 尝试匹配合一 does.
 */
#include <fmt/format.h>

#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译步骤/类型检查/类型检查内部.h"

namespace 琪 {

void 匹配合一上下文::添加变量(名称 名) {
  // Adding a known name again keeps its place and discards its solution.
  if (表达式* 解 = 查找(名)) {
    *解 = {};
    return;
  }
  项们_.emplace_back(名, 表达式());
}

表达式* 匹配合一上下文::查找(名称 名) {
  for (auto& [键, 解] : 项们_) {
    if (键 == 名) return &解;
  }
  return nullptr;
}

std::vector<名称> 匹配合一上下文::未解名() const {
  std::vector<名称> 名们;
  // Newest first: with 甲 and then 乙 added and neither solved, the result is 乙, 甲.
  for (auto 项 = 项们_.rbegin(); 项 != 项们_.rend(); ++项) {
    if (!项->second) 名们.push_back(项->first);
  }
  return 名们;
}

std::string 匹配合一上下文::表示() const {
  std::string 文;
  for (auto 项 = 项们_.rbegin(); 项 != 项们_.rend(); ++项) {
    if (项 != 项们_.rbegin()) 文 += "；";
    文 += 项->first.文本();
    文 += 项->second ? "=" + 表达式表示(项->second) : "=?";
  }
  return 文;
}

std::string 不相等::消息() const {
  if (!带式) return "不相等！";
  return fmt::format("不相等！{} != {}", 左, 右);
}

namespace {

bool 是带类型拉姆达(const 表达式& 式) { return 式.是(节点::拉姆达抽象带类型, 2); }

class 结构比较器 {
 public:
  结构比较器(上下文& 境, 匹配合一上下文& 合一) : 境_(境), 合一_(合一) {}

  std::optional<不相等> 比较(const 表达式& 左, const 表达式& 右) {
    检查栈深();
    switch (左.种类()) {
      case 节点::自由变量: return 比较左自由变量(左, 右);
      case 节点::绑定:
      case 节点::绑定变量:
        // 比较多层绑定 replaces bound variables by free ones before it compares bodies, so one met here
        // was never opened: it differs even from an identical one, unless η applies.
        if (是带类型拉姆达(右)) return 比较(η展开(右, 左), 右);
        return 不等(左, 右);
      default: break;
    }
    if (是带类型拉姆达(左)) {
      // η: a non-lambda f against λx:T. b becomes λx:T. f x. Both sides are then typed lambdas, so
      // the recursive call passes this line and goes on to compare the bodies.
      if (!是带类型拉姆达(右)) return 比较(左, η展开(左, 右));
      if (!参式相等(左->参式(), 右->参式())) return 不等(左, 右);
      if (auto 差 = 比较(左[0], 右[0])) return 差;
      return 比较多层绑定(1, 左[1], 右[1]);
    }
    // The outer optional says whether the rows could be compared at all, the inner one what came
    // out. An empty outer value still leaves η to try; an empty inner value means equal.
    if (std::optional<std::optional<不相等>> 果 = 按行比较(左, 右)) return *果;
    if (是带类型拉姆达(右)) return 比较(η展开(右, 左), 右);
    return 不等(左, 右);
  }

 private:
  static std::optional<不相等> 不等(const 表达式& 左, const 表达式& 右) { return 不相等{左, 右}; }

  /// `其他` as a typed λ of the form and parameter type of `λ`.
  表达式 η展开(const 表达式& λ, const 表达式& 其他) {
    参数形式 形 = λ->参式();
    表达式 体 = 构造抽象(境_, "名", [&](名称 名) { return 添加函数调用参数(其他, 形, 自由变量(名)); });
    return 式节点({节点::拉姆达抽象带类型, 形}, {λ[0], 体});
  }

  std::optional<不相等> 比较左自由变量(const 表达式& 左, const 表达式& 右) {
    表达式* 解 = 合一_.查找(左.变量名());
    if (!解) {
      if (右.是(节点::自由变量)) {
        if (右.变量名() == 左.变量名()) return {};
        return 不相等{左, 右, false};
      }
      if (是带类型拉姆达(右)) return 比较(η展开(右, 左), 右);
      return 不相等{左, 右, false};
    }
    // A solved variable stands for its solution. Matching a row (甲, 甲) against (整数, 字符串) solves 甲
    // as 整数 at the first place, then compares 整数 with 字符串 at the second and reports that
    // difference.
    if (*解) {
      表达式 已解 = *解;
      return 比较(已解, 右);
    }
    // No occurs check: the solver only stores types of arguments and expected types, which mention no
    // variable of the group.
    *解 = 右;
    return {};
  }

  std::optional<不相等> 比较参数列(const 表达式& 左, const 表达式& 右, 表达式段 左们, 表达式段 右们) {
    size_t 序 = 0;
    for (; 序 < 左们.size() && 序 < 右们.size(); ++序) {
      // The common prefix goes first, so a differing child is reported before a differing count:
      // (a, b) against (c) names a and c, not the two whole nodes.
      if (auto 差 = 比较(左们[序], 右们[序])) return 差;
    }
    if (左们.size() != 右们.size()) return 不等(左, 右);
    return {};
  }

  std::optional<不相等> 比较多层绑定(int64_t 层数, const 表达式& 左, const 表达式& 右) {
    if (层数 == 0) return 比较(左, 右);
    // One fresh variable opens the outer binder on both sides, which makes bound names irrelevant:
    // λx. x and λy. y both leave that same variable. Both sides must be binders at least 层数 deep.
    表达式 变量 = 自由变量(境_.下个字符序数("等价抽象"));
    表达式 左体 = 式替换(变量, 左);
    表达式 右体 = 式替换(变量, 右);
    return 比较多层绑定(层数 - 1, 左体, 右体);
  }

  /// The comparison of two nodes of one kind with a row, or nothing when the kinds or shapes do not fit.
  std::optional<std::optional<不相等>> 按行比较(const 表达式& 左, const 表达式& 右) {
    节点 种 = 左.种类();
    std::optional<size_t> 子数;
    // Kinds with a fixed number of children set 子数, which guards the indexing in the second
    // switch; the kinds that only break have rows of any length. A kind that is not listed yields
    // nothing, so 比较 reports a difference unless η applies.
    switch (种) {
      case 节点::内建节点:
      case 节点::字符串节点:
      case 节点::整数节点:
      case 节点::小数节点:
      case 节点::文件引用节点: 子数 = 0; break;
      case 节点::隐式派类型节点:
      case 节点::结构投影带序数:
      case 节点::元组解构节点:
      case 节点::唯一构造器节点: 子数 = 1; break;
      case 节点::顺序执行节点:
      case 节点::递归节点: 子数 = 2; break;
      case 节点::爻分支节点: 子数 = 3; break;
      case 节点::箭头类型节点:
      case 节点::函数调用:
      case 节点::参数节点:
      case 节点::元组构造节点:
      case 节点::元组类型节点:
      case 节点::文件定义引用节点: break;
      default: return {};
    }
    if (!右.是式节点() || 右.种类() != 种) return {};
    if (子数 && (左.子数() != *子数 || 右.子数() != *子数)) return {};
    const 节点名称 &甲 = 左.节点名(), &乙 = 右.节点名();
    auto 要求 = [&](bool 成立) -> std::optional<不相等> {
      if (成立) return {};
      return 不等(左, 右);
    };
    switch (种) {
      case 节点::内建节点: return 要求(甲.常量() == 乙.常量());
      case 节点::字符串节点: return 要求(甲.串() == 乙.串());
      case 节点::整数节点: return 要求(甲.数() == 乙.数());
      case 节点::小数节点: return 要求(甲.串() == 乙.串() && 甲.次串() == 乙.次串());
      case 节点::文件引用节点: return 要求(甲.串() == 乙.串());
      case 节点::唯一构造器节点: return 要求(甲.文件名() == 乙.文件名() && 甲.定义名() == 乙.定义名());
      case 节点::隐式派类型节点:
        // The counts must agree first, since the left one alone decides how many binders are
        // opened on both sides.
        if (甲.数() != 乙.数()) return 不等(左, 右);
        return 比较多层绑定(甲.数(), 左[0], 右[0]);
      case 节点::结构投影带序数:
      case 节点::元组解构节点:
        if (甲.串() != 乙.串() || 甲.数() != 乙.数()) return 不等(左, 右);
        return 比较(左[0], 右[0]);
      case 节点::参数节点:
        if (!参式相等(甲.参式(), 乙.参式())) return 不等(左, 右);
        return 比较参数列(左, 右, 左.子式(), 右.子式());
      case 节点::文件定义引用节点:
        if (甲.文件名() != 乙.文件名() || 甲.定义名() != 乙.定义名() || 甲.数() != 乙.数())
          return 不等(左, 右);
        return 比较参数列(左, 右, 左.子式(), 右.子式());
      case 节点::递归节点:
        if (auto 差 = 比较(左[0], 右[0])) return 差;
        return 比较多层绑定(1, 左[1], 右[1]);
      default: return 比较参数列(左, 右, 左.子式(), 右.子式());
    }
  }

  上下文& 境_;
  匹配合一上下文& 合一_;
};

}  // namespace

std::optional<不相等> 结构比较携上下文(上下文& 境, 匹配合一上下文& 合一, const 表达式& 左, const 表达式& 右) {
  return 结构比较器(境, 合一).比较(左, 右);
}

std::optional<不相等> 结构比较(上下文& 境, const 表达式& 左, const 表达式& 右) {
  // With no variable registered nothing can be solved, so a free variable equals only itself or a
  // lambda that η reduces to it.
  匹配合一上下文 空;
  return 结构比较携上下文(境, 空, 左, 右);
}

}  // namespace 琪
