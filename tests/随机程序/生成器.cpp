/*
 * Turns a seed into a random, well-typed program together with the output that it must print. 生成器
 * draws each top-level item as a typed tree, 文 writes the tree out as source, and 求值器 computes the
 * same tree directly. 生成随机程序 takes the items in order, adding each to the source and to the
 * evaluator's globals or output. Thrown messages and continuation jumps travel through the
 * evaluator as C++ exceptions. A construct therefore has its meaning in several places, the
 * prelude, the printer and the evaluator, and a change to one must be matched in the others,
 * including the order in which arguments are computed.
 */
#include "tests/随机程序/生成器.h"

#include <fmt/core.h>

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace 琪::测试 {
namespace {

// The declarations that every program starts with; 求值 below gives the same meaning to each of them.
constexpr std::string_view 前言 = R"(观「测试」之「基础」之书。
「列」立化「类型」而「类型」也。
「罄」立承「甲」而「列」于「甲」也。
「缀」立承「甲」而化「甲」而化「列」于「甲」而「列」于「甲」也。
「抛出异常」乃承「甲」而化「字符串」而「甲」也。
「抛出异常」者会「消息」而《《内建函数：抛出异常字符串》》于「消息」也。
「发生事故」乃承「甲」而化「字符串」而「甲」也。
「发生事故」者会「消息」而「抛出异常」于「消息」也。
「尝试运行」乃承「甲」而化（化「有」而「甲」）而化（化「字符串」而「甲」）而「甲」也。
「尝试运行」者会「体」而会「处理」而《《内建函数：尝试运行字符串》》于（「体」与「处理」）也。
「以当前续延调用」乃承「甲」而化（化（承「乙」而化「甲」而「乙」）而「甲」）而「甲」也。
「以当前续延调用」者会「函」而《《内建函数：以当前续延调用》》于「函」也。
「整函」即化「整数」而「整数」也。
「树」立「类型」也。
「叶」立化「整数」而「树」也。
「枝」立化「树」而化「树」而「树」也。
「签」立化「字符串」而化「树」而「树」也。
「空」立「树」也。
「和」乃化「列」于「整数」而「整数」也。
「和」者会「l」而鉴「l」而有「缀」于「x」于「r」则「加」于「x」于（「和」于「r」）或有「罄」则「0」也。
「长」乃化「列」于「整数」而「整数」也。
「长」者会「l」而鉴「l」而有「缀」于「x」于「r」则「加」于「1」于（「长」于「r」）或有「罄」则「0」也。
「映」乃化「列」于「整数」而化「整函」而「列」于「整数」也。
「映」者会「l」而会「f」而鉴「l」而有「缀」于「x」于「r」则（虑「y」者「f」于「x」而「缀」于「y」于（「映」于「r」于「f」））或有「罄」则「罄」也。
「折」乃化（化「整数」而化「整数」而「整数」）而化「整数」而化「列」于「整数」而「整数」也。
「折」者会「f」而会「a」而会「l」而鉴「l」而有「缀」于「x」于「r」则「折」于「f」于（「f」于「x」于「a」）于「r」或有「罄」则「a」也。
「加器」乃化「整数」而「整函」也。
「加器」者会「n」而会「x」而「加」于「n」于「x」也。
「复合」乃化「整函」而化「整函」而「整函」也。
「复合」者会「f」而会「g」而会「x」而「f」于（「g」于「x」）也。
「两次」乃化「整函」而化「整数」而「整数」也。
「两次」者会「f」而会「x」而「f」于（「f」于「x」）也。
「排」乃化「整数」而「列」于「整数」也。
「排」者会「n」而若「大于」于「n」于「0」则「缀」于「n」于（「排」于（「减」于「n」于「1」））否则「罄」也。
「副」乃化「字符串」而化「整数」而「整数」也。
「副」者会「s」而会「n」而「打印行」于「s」；「n」也。
)";

// Types that the generator can ask for. 爻 serves conditions and matches only; 任型 does not draw it,
// so no parameter, global or local variable has that type.
enum class 型 { 整, 串, 爻, 列, 函, 树 };

std::string 型文(型 类) {
  switch (类) {
    case 型::整: return "「整数」";
    case 型::串: return "「字符串」";
    // The list type carries its own brackets because it is an application and may stand as an
    // operand or after 授以.
    case 型::爻: return "「爻」";
    case 型::列: return "（「列」于「整数」）";
    case 型::函: return "「整函」";
    case 型::树: return "「树」";
  }
  return "";
}

// ---- Trees of the generated programs ----

struct 模式 {
  // 变量 uses the name, 数字 the number, and 构造 the name with one subpattern for each field.
  enum 种类 { 变量, 构造, 数字 } 种;
  std::string 名;  // the variable, or the constructor
  int64_t 数 = 0;
  std::vector<模式> 子;
};

enum class 种 { 数字, 文字, 真假, 变量, 调用, 施, 若, 虑, 鉴, 会, 尝试, 抛, 续延, 跳, 递归, 列字面, 附 };

struct 节;
using 树指 = std::shared_ptr<const 节>;

// The kind decides what the children mean. For 若 they are condition, then and else; for 尝试, body
// and handler; for 递归, step, base and the expression that follows. Nodes are immutable once made,
// so subtrees can be shared.
struct 节 {
  种 类;
  std::string 名;
  int64_t 数 = 0;
  std::vector<树指> 子;
  // The implicit argument written out with 授以, or empty.
  std::string 授;
  // 会: the parameters; 尝试: the handler's message; 递归: the parameter and the recursive result.
  std::vector<std::string> 参们;
  // Tried from first to last; the first pattern that matches wins.
  std::vector<std::pair<模式, 树指>> 分支们;
};

树指 造(节 内容) { return std::make_shared<const 节>(std::move(内容)); }

// ---- Source text ----

std::string 名文(std::string_view 名) { return fmt::format("「{}」", 名); }

bool 是原子(const 节& 式) {
  switch (式.类) {
    case 种::数字:
    case 种::文字:
    case 种::真假:
    case 种::变量: return true;
    // A call without arguments is a bare name, unless an implicit argument is written after it.
    case 种::调用: return 式.子.empty() && 式.授.empty();
    default: return false;
  }
}

std::string 文(const 节& 式);

// Compound operands are bracketed, so that no operator around them can take their parts.
std::string 括(const 节& 式) { return 是原子(式) ? 文(式) : "（" + 文(式) + "）"; }

std::string 模式文(const 模式& 模, bool 在内) {
  switch (模.种) {
    case 模式::变量: return 名文(模.名);
    case 模式::数字: return 名文(std::to_string(模.数));
    case 模式::构造: {
      std::string 果 = 名文(模.名);
      for (const 模式& 子 : 模.子) 果 += "于" + 模式文(子, true);
      // Only a constructor with fields inside another pattern needs brackets, as in
      // 「枝」于（「叶」于「p1」）于「p2」. Without them 「p1」 would count as a field of 枝.
      return 在内 && !模.子.empty() ? "（" + 果 + "）" : 果;
    }
  }
  return "";
}

std::string 授文(const 节& 式) { return 式.授.empty() ? "" : "授以" + 式.授; }

std::string 文(const 节& 式) {
  switch (式.类) {
    case 种::数字: return 名文(std::to_string(式.数));
    case 种::文字: return "『" + 式.名 + "』";
    case 种::真假: return 式.数 != 0 ? "「阳」" : "「阴」";
    case 种::变量: return 名文(式.名);
    case 种::调用: {
      std::string 果 = 名文(式.名) + 授文(式);
      for (const 树指& 参 : 式.子) 果 += "于" + 括(*参);
      return 果;
    }
    case 种::施: return 括(*式.子[0]) + "于" + 括(*式.子[1]);
    // The else part comes last and runs to the end of the expression, so it can go without
    // brackets; the operands before it cannot.
    case 种::若: return "若" + 括(*式.子[0]) + "则" + 括(*式.子[1]) + "否则" + 文(*式.子[2]);
    case 种::虑: return "虑" + 名文(式.名) + "者" + 括(*式.子[0]) + "而" + 文(*式.子[1]);
    case 种::鉴: {
      std::string 果 = "鉴" + 括(*式.子[0]) + "而";
      for (size_t 序 = 0; 序 < 式.分支们.size(); ++序) {
        const auto& [模, 体] = 式.分支们[序];
        const bool 末 = 序 + 1 == 式.分支们.size();
        // A branch body that is itself a match would take the following 或有 branches as its own, so
        // all bodies but the last are bracketed.
        果 += (序 == 0 ? "有" : "或有") + 模式文(模, false) + "则" + (末 ? 文(*体) : 括(*体));
      }
      return 果;
    }
    case 种::会: {
      std::string 果;
      for (const std::string& 参 : 式.参们) 果 += "会" + 名文(参) + "而";
      return 果 + 文(*式.子[0]);
    }
    case 种::尝试:
      // Both arguments are functions, so the body runs only once the handler is in place. The
      // body's parameter 名 is a dummy that the evaluator never binds; the handler's parameter
      // receives the message.
      return fmt::format("「尝试运行」{}于（会「{}」而{}）于（会「{}」而{}）", 授文(式), 式.名, 文(*式.子[0]),
                         式.参们[0], 文(*式.子[1]));
    case 种::抛: return 名文(式.名) + 授文(式) + "于" + 括(*式.子[0]);
    case 种::续延:
      return fmt::format("「以当前续延调用」{}于（会「{}」而{}）", 授文(式), 式.名, 文(*式.子[0]));
    case 种::跳: return 名文(式.名) + 授文(式) + "于" + 括(*式.子[0]);
    case 种::递归: {
      const std::string& 参 = 式.参们[0];
      const std::string& 果名 = 式.参们[1];
      // The local function calls itself on n - 1 before the step runs, and the step sees that
      // result under its own name. The 递归 case of 求 follows the same order.
      return fmt::format(
          "递归虑「{0}」其化「整数」而「整数」者（会「{1}」而若「大于」于「{1}」于「0」则（虑「{2}」者「{0}"
          "」于（「减」"
          "于「{1}」于「1」）而{3}）否则{4}）而{5}",
          式.名, 参, 果名, 文(*式.子[0]), 括(*式.子[1]), 文(*式.子[2]));
    }
    case 种::列字面: {
      std::string 果 = "「列」【";
      for (size_t 序 = 0; 序 < 式.子.size(); ++序) 果 += (序 ? "，" : "") + 括(*式.子[序]);
      return 果 + "】";
    }
    case 种::附: return 括(*式.子[0]) + "附" + 括(*式.子[1]);
  }
  return "";
}

// ---- Evaluation ----

struct 值体;
using 值 = std::shared_ptr<const 值体>;

// No tag says which field is in use. The generator's types settle that, so reading the wrong field
// would give a default value, not an error.
struct 值体 {
  int64_t 整 = 0;
  std::string 串;
  // A constructor's name and fields; 阳 and 阴 are constructors too.
  std::string 构造;
  std::vector<值> 场们;
  // Takes one argument; functions of several parameters return further functions.
  std::function<值(const 值&)> 函;
  // A continuation's activation.
  int64_t 续延号 = 0;
};

值 整值(int64_t 数) {
  auto 果 = std::make_shared<值体>();
  果->整 = 数;
  return 果;
}
值 串值(std::string 串) {
  auto 果 = std::make_shared<值体>();
  果->串 = std::move(串);
  return 果;
}
值 构造值(std::string 名, std::vector<值> 场们 = {}) {
  auto 果 = std::make_shared<值体>();
  果->构造 = std::move(名);
  果->场们 = std::move(场们);
  return 果;
}
值 爻值(bool 真) { return 构造值(真 ? "阳" : "阴"); }
值 函值(std::function<值(const 值&)> 函) {
  auto 果 = std::make_shared<值体>();
  果->函 = std::move(函);
  return 果;
}

// A message on its way to the nearest enclosing 尝试.
struct 抛出 {
  std::string 消息;
};
// A jump on its way to the 续延 expression that has this number.
struct 逃逸 {
  int64_t 号;
  值 结果;
};
// The tree cannot be judged: an escape after its activation ended, or too much work.
struct 作废 {};

// A scope is an immutable linked list with the newest binding first. Extending it shares the tail,
// so a closure keeps the scope that it was made in, whatever is added later.
struct 环境节 {
  std::string 名;
  值 内容;
  std::shared_ptr<const 环境节> 下;
};
using 环境 = std::shared_ptr<const 环境节>;

环境 添(const 环境& 境, std::string 名, 值 v) {
  return std::make_shared<const 环境节>(环境节{std::move(名), std::move(v), 境});
}

// Arithmetic is done on unsigned numbers, where overflow wraps modulo 2^64 as in the runtime, and
// then converted back. Signed overflow would be undefined in C++.
int64_t 回绕(uint64_t 数) { return static_cast<int64_t>(数); }

// Computes arguments before calls and from left to right. Closures made here hold the evaluator's
// address and references into the trees, so both must outlive every value.
class 求值器 {
 public:
  std::string 输出;

  void 定义(const std::string& 名, 值 v) { 全局_.emplace_back(名, std::move(v)); }

  值 查(const 环境& 境, const std::string& 名) const {
    // Local bindings hide globals, and among globals the latest definition wins. An unbound name
    // means that the generator broke its scoping rules, and the logic_error is not caught by the
    // redraw loop.
    for (const 环境节* 项 = 境.get(); 项 != nullptr; 项 = 项->下.get()) {
      if (项->名 == 名) return 项->内容;
    }
    for (auto 项 = 全局_.rbegin(); 项 != 全局_.rend(); ++项) {
      if (项->first == 名) return 项->second;
    }
    throw std::logic_error("unbound " + 名);
  }

  值 调(const 值& 函, const 值& 参) {
    // The budget covers the whole program, since the count is never reset. Only calls that pass
    // through here count, not the loops inside 内建.
    if (++步数_ > 2'000'000) throw 作废{};
    if (函->续延号 != 0) {
      // A continuation may outlive its 续延 expression, for instance inside a returned closure.
      // There is then no C++ frame left to unwind to, so the program is given up.
      if (活续延_.count(函->续延号) == 0) throw 作废{};
      throw 逃逸{函->续延号, 参};
    }
    return 函->函(参);
  }

  值 求(const 节& 式, const 环境& 境) {
    switch (式.类) {
      case 种::数字: return 整值(式.数);
      case 种::文字: return 串值(式.名);
      case 种::真假: return 爻值(式.数 != 0);
      case 种::变量: return 查(境, 式.名);
      case 种::调用: {
        // These two constructors have no fields and no global definition, so they must be handled
        // before the lookup.
        if (式.名 == "空" || 式.名 == "罄") return 构造值(式.名);
        if (式.子.empty()) return 查(境, 式.名);
        if (const std::optional<值> 果 = 内建(式, 境)) return *果;
        // Curried: each argument is computed, then applied, from left to right.
        值 函 = 查(境, 式.名);
        for (const 树指& 参 : 式.子) 函 = 调(函, 求(*参, 境));
        return 函;
      }
      case 种::施: {
        // A separate statement fixes the order, function before argument; C++ leaves the order of
        // call arguments open.
        const 值 函 = 求(*式.子[0], 境);
        return 调(函, 求(*式.子[1], 境));
      }
      case 种::若: return 求(*式.子[求(*式.子[0], 境)->构造 == "阳" ? 1 : 2], 境);
      case 种::虑: return 求(*式.子[1], 添(境, 式.名, 求(*式.子[0], 境)));
      case 种::鉴: {
        const 值 对象 = 求(*式.子[0], 境);
        for (const auto& [模, 体] : 式.分支们) {
          // Each branch starts from a new copy, so that variables bound by a pattern that failed
          // halfway do not leak into the next branch.
          环境 新境 = 境;
          if (配(模, 对象, 新境)) return 求(*体, 新境);
        }
        throw std::logic_error("no branch");
      }
      case 种::会: return 闭包(式.参们, 0, *式.子[0], 境);
      case 种::尝试: {
        try {
          return 求(*式.子[0], 境);
        } catch (const 抛出& 异) {
          // The handler runs outside the try block, so a message thrown by the handler goes to the
          // next 尝试 outwards. A continuation jump is another exception type and passes through
          // without running the handler.
          return 求(*式.子[1], 添(境, 式.参们[0], 串值(异.消息)));
        }
      }
      // The message is computed first; if that computation throws or jumps itself, its exception
      // is the one that goes out.
      case 种::抛: throw 抛出{求(*式.子[0], 境)->串};
      case 种::续延: {
        // Numbers start at 1, because 0 marks a value that is not a continuation.
        const int64_t 号 = ++续延数_;
        auto 续 = std::make_shared<值体>();
        续->续延号 = 号;
        活续延_.insert(号);
        try {
          值 果 = 求(*式.子[0], 添(境, 式.名, 续));
          活续延_.erase(号);
          return 果;
        } catch (const 逃逸& 逃) {
          活续延_.erase(号);
          // Every way out removes the number first. If continuation 2 is nested in 1 and the body
          // jumps to 1, the inner expression retires 2 and passes the jump on, and the outer one
          // returns its value.
          if (逃.号 != 号) throw;
          return 逃.结果;
        } catch (...) {
          活续延_.erase(号);
          throw;
        }
      }
      case 种::跳: return 调(查(境, 式.名), 求(*式.子[0], 境));
      case 种::递归: {
        auto 自身 = std::make_shared<std::function<值(const 值&)>>();
        *自身 = [this, &式, 境, 自身](const 值& 参) -> 值 {
          环境 内 = 添(添(境, 式.名, 函值(*自身)), 式.参们[0], 参);
          if (参->整 > 0) {
            // The recursive result is computed before the step and even if the step ignores it, as
            // in the printed source, where it is bound first. Output and exceptions from deeper
            // levels thus come first.
            值 前 = 调(查(内, 式.名), 整值(回绕(static_cast<uint64_t>(参->整) - 1)));
            return 求(*式.子[0], 添(内, 式.参们[1], 前));
          }
          return 求(*式.子[1], 内);
        };
        return 求(*式.子[2], 添(境, 式.名, 函值(*自身)));
      }
      case 种::列字面: {
        std::vector<值> 项们;
        项们.reserve(式.子.size());
        // Elements are computed from left to right; the cells can be linked only afterwards, from
        // the back.
        for (const 树指& 项 : 式.子) 项们.push_back(求(*项, 境));
        值 果 = 构造值("罄");
        for (auto 项 = 项们.rbegin(); 项 != 项们.rend(); ++项) 果 = 构造值("缀", {*项, 果});
        return 果;
      }
      case 种::附: {
        // The left text is computed in its own statement, so that its effects come before those of
        // the right one.
        const 值 前 = 求(*式.子[0], 境);
        return 串值(前->串 + 求(*式.子[1], 境)->串);
      }
    }
    return nullptr;
  }

  值 闭包(const std::vector<std::string>& 参们, size_t 起, const 节& 体, const 环境& 境) {
    // Holds the parameter names and the body by reference, so the tree or item they belong to must
    // stay in place. With two parameters, the first call returns a closure that starts at index 1
    // and the second computes the body. The list must not be empty.
    return 函值([this, &参们, 起, &体, 境](const 值& 参) -> 值 {
      环境 内 = 添(境, 参们[起], 参);
      return 起 + 1 == 参们.size() ? 求(体, 内) : 闭包(参们, 起 + 1, 体, 内);
    });
  }

 private:
  // On failure the scope may already hold some of the pattern's variables, so callers pass a copy
  // that they can drop.
  bool 配(const 模式& 模, const 值& 对象, 环境& 境) {
    switch (模.种) {
      case 模式::变量: 境 = 添(境, 模.名, 对象); return true;
      case 模式::数字: return 对象->整 == 模.数;
      case 模式::构造:
        if (对象->构造 != 模.名) return false;
        for (size_t 序 = 0; 序 < 模.子.size(); ++序) {
          if (!配(模.子[序], 对象->场们[序], 境)) return false;
        }
        return true;
    }
    return false;
  }

  // The prelude's functions and the builtins that 基础 wraps, computed directly; the order of computing
  // the arguments is the same as for any call.
  std::optional<值> 内建(const 节& 式, const 环境& 境) {
    const std::string& 名 = 式.名;
    static const std::vector<std::string_view> 已知{"加", "减", "乘", "大于", "等于", "数文", "和",
                                                    "长", "映", "折", "加器", "复合", "两次", "副",
                                                    "排", "叶", "枝", "签",   "缀"};
    bool 是 = false;
    for (std::string_view 项 : 已知) 是 |= 项 == 名;
    // Generated names are not in the list; they go back to 求, which looks them up and applies them
    // one argument at a time.
    if (!是) return std::nullopt;
    std::vector<值> 参们;
    参们.reserve(式.子.size());
    // All arguments are computed before the operation itself, as in a compiled call.
    for (const 树指& 参 : 式.子) 参们.push_back(求(*参, 境));
    auto 整 = [&](size_t 序) { return static_cast<uint64_t>(参们[序]->整); };
    if (名 == "加") return 整值(回绕(整(0) + 整(1)));
    if (名 == "减") return 整值(回绕(整(0) - 整(1)));
    if (名 == "乘") return 整值(回绕(整(0) * 整(1)));
    if (名 == "大于") return 爻值(参们[0]->整 > 参们[1]->整);
    if (名 == "等于") return 爻值(参们[0]->整 == 参们[1]->整);
    if (名 == "数文") return 串值(std::to_string(参们[0]->整));
    if (名 == "排") {
      值 果 = 构造值("罄");
      // Counting upwards puts the largest number at the head: 3 gives 3, 2, 1. Zero and negative
      // numbers give the empty list, as the prelude's test for greater than 0 does.
      for (int64_t 数 = 1; 数 <= 参们[0]->整; ++数) 果 = 构造值("缀", {整值(数), 果});
      return 果;
    }
    if (名 == "叶" || 名 == "枝" || 名 == "签" || 名 == "缀") return 构造值(名, 参们);
    if (名 == "和" || 名 == "长") {
      uint64_t 果 = 0;
      for (const 值体* 格 = 参们[0].get(); 格->构造 == "缀"; 格 = 格->场们[1].get()) {
        果 += 名 == "和" ? static_cast<uint64_t>(格->场们[0]->整) : 1;
      }
      return 整值(回绕(果));
    }
    if (名 == "映") {
      std::vector<值> 项们;
      for (const 值体* 格 = 参们[0].get(); 格->构造 == "缀"; 格 = 格->场们[1].get()) {
        // The function is applied from the first element to the last, because the prelude binds
        // the new head before it recurses. The order shows whenever the function prints, throws or
        // jumps.
        项们.push_back(调(参们[1], 格->场们[0]));
      }
      值 果 = 构造值("罄");
      for (auto 项 = 项们.rbegin(); 项 != 项们.rend(); ++项) 果 = 构造值("缀", {*项, 果});
      return 果;
    }
    if (名 == "折") {
      值 累 = 参们[1];
      for (const 值体* 格 = 参们[2].get(); 格->构造 == "缀"; 格 = 格->场们[1].get()) {
        // The function takes the element first and the accumulator second, so folding x1, x2 from
        // a gives f x2 (f x1 a).
        累 = 调(调(参们[0], 格->场们[0]), 累);
      }
      return 累;
    }
    // 加器 and 复合 may be given more arguments than they take: the function that they give takes the rest.
    size_t 用 = 0;
    值 函;
    if (名 == "加器") {
      const int64_t 数 = 参们[0]->整;
      函 = 函值([数](const 值& 参) {
        return 整值(回绕(static_cast<uint64_t>(数) + static_cast<uint64_t>(参->整)));
      });
      用 = 1;
    } else if (名 == "复合") {
      函 = 函值([this, 甲 = 参们[0], 乙 = 参们[1]](const 值& 参) { return 调(甲, 调(乙, 参)); });
      用 = 2;
    } else if (名 == "两次") {
      函 = 函值([this, 甲 = 参们[0]](const 值& 参) { return 调(甲, 调(甲, 参)); });
      用 = 1;
    } else {
      // Only 副 gets here. Its line is written after both arguments were computed, so lines printed
      // while computing the second argument come before it.
      输出 += 参们[0]->串 + "\n";
      return 参们[1];
    }
    for (; 用 < 参们.size(); ++用) 函 = 调(函, 参们[用]);
    return 函;
  }

  std::vector<std::pair<std::string, 值>> 全局_;
  // The continuations whose 续延 expression is still being computed.
  std::set<int64_t> 活续延_;
  int64_t 续延数_ = 0;
  int64_t 步数_ = 0;
};

// ---- Generation ----

struct 条目 {
  std::string 名;
  型 类;
  // 普通: a value; 续: a continuation that takes a 类; 有界: a local recursive 整函, called with small
  // literals only, so that it ends.
  enum 种类 { 普通, 续, 有界 } 种 = 普通;
};
using 条目列 = std::vector<条目>;

// What later items need in order to call a generated function. It is recorded only after the body
// has been drawn.
struct 函签 {
  std::string 名;
  std::vector<型> 参型们;
  型 果型;
  // Recursive on its first parameter, an integer that callers give as a small literal.
  bool 递归;
};

// The parameter list is empty for globals and prints.
struct 顶层项 {
  enum 种类 { 函数, 全局, 打印 } 种;
  std::string 名;
  std::vector<std::string> 参们;
  树指 体;
};

// Includes an empty text, quotation marks, a space and multibyte characters.
constexpr std::string_view 文字们[] = {"甲", "乙乙", "丙", "abc", "\"引\"", "", "长长的串", "x y", "零"};

// Draws trees by type: each function takes the wanted type and the local scope and gives a tree of
// that type. Items refer only to functions and globals drawn before them. Together with recursion
// that counts down from small literals, this keeps most programs short; the evaluator's budget
// catches the others.
class 生成器 {
 public:
  explicit 生成器(uint64_t 种子) : 源_(种子) {}

  std::vector<顶层项> 生成顶层() {
    std::vector<顶层项> 项们;
    const int 数 = 5 + static_cast<int>(取(5));
    int 打印数 = 0;
    // Draws five to nine items of mixed kinds. Past that number only prints are added, until there
    // are at least three, so every program has output to compare.
    for (int 序 = 0; 序 < 数 || 打印数 < 3; ++序) {
      const uint64_t 选 = 取(10);
      if (序 < 数 && 选 < 3) {
        项们.push_back(生成函数());
      } else if (序 < 数 && 选 < 5) {
        项们.push_back(生成全局());
      } else {
        项们.push_back(生成打印());
        ++打印数;
      }
    }
    return 项们;
  }

  const std::vector<函签>& 函们() const { return 函们_; }

  std::string 签文(const std::string& 名) const {
    for (const 函签& 签 : 函们_) {
      if (签.名 != 名) continue;
      std::string 果;
      for (型 参 : 签.参型们) 果 += "化" + 型文(参) + "而";
      return 果 + 型文(签.果型);
    }
    for (const 条目& 项 : 全局_) {
      if (项.名 == 名) return 型文(项.类);
    }
    // Prints are recorded in neither list and have this type.
    return "「有」";
  }

 private:
  // The count must not be zero. The standard fixes the numbers that mt19937_64 yields but not the
  // algorithms of its distributions, so a plain remainder keeps draws the same across libraries.
  uint64_t 取(uint64_t 数) { return 源_() % 数; }
  bool 掷(int 百分) { return 取(100) < static_cast<uint64_t>(百分); }
  // One counter serves all prefixes, so no two generated names are equal. The number also keeps
  // them apart from the prelude's names, which contain no digits.
  std::string 新名(std::string_view 基) { return fmt::format("{}{}", 基, ++名数_); }
  型 任型() {
    constexpr 型 型们[] = {型::整, 型::串, 型::列, 型::树, 型::函};
    return 型们[取(5)];
  }

  顶层项 生成函数() {
    // The result is an integer in 50% of draws, a text in 30% and a tree in 20%; 40% of the
    // functions are recursive.
    函签 签{新名("f"), {}, 掷(50) ? 型::整 : (掷(60) ? 型::串 : 型::树), 掷(40)};
    条目列 境;
    std::vector<std::string> 参们;
    const int 参数 = 1 + static_cast<int>(取(3));
    for (int 序 = 0; 序 < 参数; ++序) {
      签.参型们.push_back(签.递归 && 序 == 0 ? 型::整 : 任型());
      参们.push_back(新名("a"));
      境.push_back({参们.back(), 签.参型们.back()});
    }
    树指 体;
    if (签.递归) {
      // 若 n > 0 则 虑 r 者 f (n - 1) … 而 步 否则 底
      const std::string 果名 = 新名("r");
      // The recursive call lowers the first parameter by one and passes the others on unchanged,
      // so the depth is the literal that the caller gave.
      std::vector<树指> 参式们{造({种::调用, "减", 0, {变量(参们[0]), 数字(1)}})};
      for (size_t 序 = 1; 序 < 参们.size(); ++序) 参式们.push_back(变量(参们[序]));
      // Only the step may use the recursive result; the base branch is drawn without it, since the
      // name is not bound there.
      条目列 步境 = 境;
      步境.push_back({果名, 签.果型});
      树指 步 = 生成(签.果型, 步境, 2, true);
      树指 底 = 生成(签.果型, 境, 2, true);
      树指 条件 = 造({种::调用, "大于", 0, {变量(参们[0]), 数字(0)}});
      体 = 造({种::若, "", 0, {条件, 造({种::虑, 果名, 0, {造({种::调用, 签.名, 0, 参式们}), 步}}), 底}});
    } else {
      体 = 生成(签.果型, 境, 3, true);
    }
    // Recorded after the body is drawn, so that the body cannot call its own function outside the
    // fixed pattern above.
    函们_.push_back(签);
    return {顶层项::函数, 签.名, 参们, 体};
  }

  顶层项 生成全局() {
    const 型 类 = 任型();
    const std::string 名 = 新名("c");
    const std::string 异 = 新名("e");
    // A global is computed outside any other handler, so a thrown message must be caught here. The
    // fallback is a leaf, which cannot throw. The local scope is empty, but earlier globals are
    // still available.
    节 试{种::尝试, 新名("u"), 0, {生成(类, {}, 3, true), 叶式(类, {}, true)}};
    试.参们 = {异};
    全局_.push_back({名, 类});
    return {顶层项::全局, 名, {}, 造(std::move(试))};
  }

  顶层项 生成打印() {
    树指 串式 = 掷(30) ? 造({种::调用, "数文", 0, {生成(型::整, {}, 4, true)}}) : 生成(型::串, {}, 4, true);
    const std::string 异 = 新名("e");
    // The handler turns a thrown message into text, so the expected output also shows which
    // exception arrived.
    节 试{种::尝试, 新名("u"), 0, {串式, 造({种::附, "", 0, {文字("异常："), 变量(异)}})}};
    试.参们 = {异};
    return {顶层项::打印, 新名("show"), {}, 造(std::move(试))};
  }

  static 树指 数字(int64_t 数) { return 造({种::数字, "", 数}); }
  static 树指 文字(std::string_view 串) { return 造({种::文字, std::string(串)}); }
  static 树指 变量(const std::string& 名) { return 造({种::变量, 名}); }
  static 树指 调用(std::string 名, std::vector<树指> 参们, std::string 授 = "") {
    节 果{种::调用, std::move(名), 0, std::move(参们)};
    果.授 = std::move(授);
    return 造(std::move(果));
  }

  // The variables of this type, local and global; continuations and bounded functions apart.
  std::vector<std::string> 变量们(型 类, const 条目列& 境, 条目::种类 种 = 条目::普通) const {
    std::vector<std::string> 果;
    for (const 条目& 项 : 境) {
      if (项.类 == 类 && 项.种 == 种) 果.push_back(项.名);
    }
    // Globals are plain values, so they are no candidates when continuations or bounded functions
    // are asked for.
    if (种 == 条目::普通) {
      for (const 条目& 项 : 全局_) {
        if (项.类 == 类) 果.push_back(项.名);
      }
    }
    return 果;
  }

  树指 小整数() {
    // Past 2^31 and 2^53 too, where a narrower integer or a double would lose digits.
    constexpr int64_t 大数们[] = {2147483648, 4294967297, 9007199254740993, 9223372036854775807};
    if (掷(4)) return 数字(大数们[取(std::size(大数们))]);
    return 数字(掷(80) ? static_cast<int64_t>(取(10)) : static_cast<int64_t>(取(100000)));
  }

  // Ends the recursion of the generator. 检 says that the surrounding source already fixes the
  // type; where it is false, the expression has to show its type by itself, so function and list
  // literals are left out and implicit arguments are written down.
  树指 叶式(型 类, const 条目列& 境, bool 检) {
    const std::vector<std::string> 候 = 变量们(类, 境);
    if (!候.empty() && 掷(55)) return 变量(候[取(候.size())]);
    switch (类) {
      case 型::整: return 小整数();
      case 型::串: return 文字(文字们[取(std::size(文字们))]);
      case 型::爻: return 造({种::真假, "", static_cast<int64_t>(取(2))});
      case 型::列: {
        if (检 && 掷(60)) {
          std::vector<树指> 项们;
          for (uint64_t 序 = 取(4); 序 > 0; --序) 项们.push_back(小整数());
          if (项们.empty() && 掷(50)) return 调用("罄", {});
          return 造({种::列字面, "", 0, 项们});
        }
        // The type is written out on both constructors, so this form can stand where no type is
        // expected.
        return 调用("缀", {小整数(), 调用("罄", {}, 型文(型::整))}, 型文(型::整));
      }
      case 型::函: {
        if (检 && 掷(50)) {
          const std::string 参 = 新名("x");
          节 会式{种::会, "", 0, {调用(掷(50) ? "加" : "乘", {变量(参), 小整数()})}};
          会式.参们 = {参};
          return 造(std::move(会式));
        }
        return 调用("加器", {小整数()});
      }
      case 型::树: return 掷(60) ? 调用("叶", {小整数()}) : 调用("空", {});
    }
    return nullptr;
  }

  // A pattern over a value of type 类, with the variables that it binds.
  模式 树模式(int 深, 条目列& 绑定) {
    // At depth 0 the choice is forced to a variable, which ends the nesting. Otherwise variables
    // and 枝 have 30% each, 叶 20%, 签 and 空 10% each.
    const uint64_t 选 = 深 <= 0 ? 0 : 取(10);
    if (选 < 3) {
      模式 果{模式::变量, 新名("p")};
      绑定.push_back({果.名, 型::树});
      return 果;
    }
    if (选 < 5) {
      模式 果{模式::构造, "叶"};
      if (掷(40)) {
        果.子.push_back({模式::数字, "", static_cast<int64_t>(取(4))});
      } else {
        果.子.push_back({模式::变量, 新名("p")});
        绑定.push_back({果.子.back().名, 型::整});
      }
      return 果;
    }
    if (选 < 8) {
      模式 果{模式::构造, "枝"};
      果.子.push_back(树模式(深 - 1, 绑定));
      果.子.push_back(树模式(深 - 1, 绑定));
      return 果;
    }
    if (选 < 9) {
      模式 果{模式::构造, "签"};
      果.子.push_back({模式::变量, 新名("p")});
      绑定.push_back({果.子.back().名, 型::串});
      果.子.push_back(树模式(深 - 1, 绑定));
      return 果;
    }
    return {模式::构造, "空"};
  }

  模式 列模式(int 深, 条目列& 绑定) {
    // The depth limit keeps a pattern to three nested cells, as callers start from 3.
    if (深 <= 0 || 掷(25)) {
      模式 果{模式::变量, 新名("p")};
      绑定.push_back({果.名, 型::列});
      return 果;
    }
    if (掷(25)) return {模式::构造, "罄"};
    模式 果{模式::构造, "缀"};
    if (掷(30)) {
      果.子.push_back({模式::数字, "", static_cast<int64_t>(取(4))});
    } else {
      果.子.push_back({模式::变量, 新名("p")});
      绑定.push_back({果.子.back().名, 型::整});
    }
    果.子.push_back(列模式(深 - 1, 绑定));
    return 果;
  }

  // A match on a tree, a list or a truth value: a few random patterns, then branches that leave no value
  // out.
  树指 生成匹配(型 类, const 条目列& 境, int 深, bool 检) {
    const uint64_t 对象种 = 取(5);
    const 型 对象型 = 对象种 < 3 ? 型::树 : (对象种 < 4 ? 型::列 : 型::爻);
    // The matched expression gets no type from its surroundings, so it is drawn with 检 false.
    节 果{种::鉴, "", 0, {生成(对象型, 境, 深 - 1, false)}};
    // The variables of a pattern are visible in the body of its own branch only.
    auto 加分支 = [&](模式 模, const 条目列& 绑定) {
      条目列 内境 = 境;
      内境.insert(内境.end(), 绑定.begin(), 绑定.end());
      果.分支们.emplace_back(std::move(模), 生成(类, 内境, 深 - 1, 检));
    };
    if (对象型 == 型::爻) {
      const bool 先阳 = 掷(50);
      加分支({模式::构造, 先阳 ? "阳" : "阴"}, {});
      加分支({模式::构造, 先阳 ? "阴" : "阳"}, {});
      return 造(std::move(果));
    }
    for (uint64_t 序 = 1 + 取(3); 序 > 0; --序) {
      条目列 绑定;
      模式 模 = 对象型 == 型::树 ? 树模式(3, 绑定) : 列模式(3, 绑定);
      const bool 全收 = 模.种 == 模式::变量;
      加分支(std::move(模), 绑定);
      // A bare variable takes every value, so the match is already complete and further branches
      // could never run.
      if (全收) return 造(std::move(果));
    }
    // The random patterns may leave values out. The match is closed either with a variable or with
    // one branch for each constructor whose fields are all variables, so the evaluator always
    // finds a branch.
    if (掷(50)) {
      条目列 绑定;
      模式 模{模式::变量, 新名("p")};
      绑定.push_back({模.名, 对象型});
      加分支(std::move(模), 绑定);
    } else if (对象型 == 型::树) {
      for (const char* 构造 : {"叶", "枝", "签", "空"}) {
        条目列 绑定;
        模式 模{模式::构造, 构造};
        const std::vector<型> 场型们 = std::string_view(构造) == "叶"   ? std::vector<型>{型::整}
                                       : std::string_view(构造) == "枝" ? std::vector<型>{型::树, 型::树}
                                       : std::string_view(构造) == "签" ? std::vector<型>{型::串, 型::树}
                                                                        : std::vector<型>{};
        for (型 场 : 场型们) {
          模.子.push_back({模式::变量, 新名("p")});
          绑定.push_back({模.子.back().名, 场});
        }
        加分支(std::move(模), 绑定);
      }
    } else {
      加分支({模式::构造, "罄"}, {});
      条目列 绑定;
      模式 模{模式::构造, "缀", 0, {{模式::变量, 新名("p")}, {模式::变量, 新名("p")}}};
      绑定.push_back({模.子[0].名, 型::整});
      绑定.push_back({模.子[1].名, 型::列});
      加分支(std::move(模), 绑定);
    }
    return 造(std::move(果));
  }

  树指 生成(型 类, const 条目列& 境, int 深, bool 检) {
    if (深 <= 0) return 叶式(类, 境, 检);
    for (;;) {
      // A production that does not fit returns null and another is drawn. The leaf production fits
      // every type, so the loop does not get stuck on one for which nothing else is possible.
      if (树指 果 = 试生成(类, 境, 深, 检)) return 果;
    }
  }

  // One production chosen at random, or null when it does not fit here.
  树指 试生成(型 类, const 条目列& 境, int 深, bool 检) {
    const int 下 = 深 - 1;
    // The implicit argument is written out unless the expected type gives it.
    auto 授 = [&](int 百分) { return !检 || 掷(百分) ? 型文(类) : std::string(); };
    // Sixteen of the 24 numbers choose a form that is not tied to one type; the other eight go to
    // the productions of the wanted type.
    switch (取(24)) {
      case 0: return 叶式(类, 境, 检);
      case 1:
        return 造({种::若, "", 0, {生成(型::爻, 境, 下, true), 生成(类, 境, 下, 检), 生成(类, 境, 下, 检)}});
      case 2:
      case 3: {
        const std::string 名 = 新名("v");
        const 型 约型 = 任型();
        条目列 内境 = 境;
        内境.push_back({名, 约型});
        // The bound expression has no written type and must show it itself; the body stands in the
        // place of the whole expression and takes over 检.
        return 造({种::虑, 名, 0, {生成(约型, 境, 下, false), 生成(类, 内境, 下, 检)}});
      }
      case 4:
      case 5: return 生成匹配(类, 境, 深, 检);
      case 6: {
        节 果{种::尝试, 新名("u")};
        果.授 = 授(40);
        const std::string 异 = 新名("e");
        果.参们 = {异};
        条目列 内境 = 境;
        内境.push_back({异, 型::串});
        // A written type tells both bodies what to expect. Where it is left out it must be found
        // from the bodies, so these are drawn as if no type were expected.
        果.子 = {生成(类, 境, 下, !果.授.empty()), 生成(类, 内境, 下, !果.授.empty())};
        return 造(std::move(果));
      }
      case 7: {
        节 果{种::抛, 掷(50) ? "抛出异常" : "发生事故", 0, {生成(型::串, 境, std::min(下, 1), true)}};
        果.授 = 授(30);
        return 造(std::move(果));
      }
      case 8:
      case 15: {
        if (类 != 型::整 && 类 != 型::串) return nullptr;
        节 果{种::续延, 新名("k")};
        果.授 = 授(40);
        条目列 内境 = 境;
        // Entered as 续, so that it is not picked as an ordinary value of type 类: it takes such a
        // value and is not one.
        内境.push_back({果.名, 类, 条目::续});
        果.子 = {生成(类, 内境, 下, !果.授.empty())};
        return 造(std::move(果));
      }
      case 9:
      case 13:
      case 14: {
        std::vector<const 条目*> 续们;
        for (const 条目& 项 : 境) {
          if (项.种 == 条目::续) 续们.push_back(&项);
        }
        if (续们.empty()) return nullptr;
        const 条目& 续 = *续们[取(续们.size())];
        // The argument has the continuation's type, while the jump itself can stand for any type,
        // since it never returns to this place.
        节 果{种::跳, 续.名, 0, {生成(续.类, 境, 下, true)}};
        果.授 = 授(30);
        return 造(std::move(果));
      }
      case 10: {
        if (!掷(40)) return nullptr;
        节 果{种::递归, 新名("g")};
        果.参们 = {新名("n"), 新名("r")};
        // The base sees the parameter, the step also the recursive result, and only the expression
        // that follows sees the function. Neither step nor base can therefore call it again, and
        // the depth stays the number in the call.
        条目列 底境 = 境;
        底境.push_back({果.参们[0], 型::整});
        条目列 步境 = 底境;
        步境.push_back({果.参们[1], 型::整});
        条目列 余境 = 境;
        余境.push_back({果.名, 型::整, 条目::有界});
        果.子 = {生成(型::整, 步境, 下, true), 生成(型::整, 底境, 下 - 1, true), 生成(类, 余境, 下, 检)};
        return 造(std::move(果));
      }
      case 11:
      case 12: {
        std::vector<const 函签*> 候;
        for (const 函签& 签 : 函们_) {
          if (签.果型 == 类) 候.push_back(&签);
        }
        if (候.empty()) return nullptr;
        const 函签& 签 = *候[取(候.size())];
        std::vector<树指> 参们;
        参们.reserve(签.参型们.size());
        for (size_t 序 = 0; 序 < 签.参型们.size(); ++序) {
          // The first argument of a recursive function is its depth, so it is a literal: below 300
          // in one draw of ten and below 6 otherwise. A drawn expression could be far too large.
          参们.push_back(签.递归 && 序 == 0 ? 数字(static_cast<int64_t>(掷(10) ? 取(300) : 取(6)))
                                            : 生成(签.参型们[序], 境, 下, true));
        }
        return 调用(签.名, std::move(参们));
      }
      default: return 试生成于型(类, 境, 深, 检);
    }
  }

  // Productions that make one particular type. Null sends 生成 back to draw again.
  树指 试生成于型(型 类, const 条目列& 境, int 深, bool 检) {
    const int 下 = 深 - 1;
    switch (类) {
      case 型::整:
        switch (取(9)) {
          case 0:
          case 1: {
            constexpr const char* 算们[] = {"加", "减", "乘"};
            return 调用(算们[取(3)], {生成(型::整, 境, 下, true), 生成(型::整, 境, 下, true)});
          }
          case 2: return 调用(掷(60) ? "和" : "长", {生成(型::列, 境, 下, true)});
          case 3: {
            const std::string 甲 = 新名("x"), 乙 = 新名("y");
            条目列 内境 = 境;
            内境.push_back({甲, 型::整});
            内境.push_back({乙, 型::整});
            节 会式{种::会, "", 0, {生成(型::整, 内境, 下, true)}};
            会式.参们 = {甲, 乙};
            return 调用("折", {造(std::move(会式)), 生成(型::整, 境, 下, true), 生成(型::列, 境, 下, true)});
          }
          case 4: return 调用("两次", {生成(型::函, 境, 下, true), 生成(型::整, 境, 下, true)});
          case 5: {
            const std::vector<std::string> 函们 = 变量们(型::函, 境);
            if (!函们.empty() && 掷(50)) return 调用(函们[取(函们.size())], {生成(型::整, 境, 下, true)});
            // The function is an expression in head position, where nothing tells its type, so it
            // must show it by itself.
            return 造({种::施, "", 0, {生成(型::函, 境, 下, false), 生成(型::整, 境, 下, true)}});
          }
          case 6: {
            const std::vector<std::string> 界们 = 变量们(型::整, 境, 条目::有界);
            if (界们.empty()) return nullptr;
            // Now and then deep enough to grow the stack and the heap well past their first sizes.
            return 调用(界们[取(界们.size())], {数字(static_cast<int64_t>(掷(15) ? 取(3000) : 取(7)))});
          }
          // Each trace has a text of its own, so the output shows whether and in which order the
          // integer expressions were computed.
          case 7: return 调用("副", {文字(新名("迹")), 生成(型::整, 境, 下, true)});
          default: return nullptr;
        }
      case 型::串:
        switch (取(3)) {
          case 0: return 造({种::附, "", 0, {生成(型::串, 境, 下, true), 生成(型::串, 境, 下, true)}});
          case 1: return 调用("数文", {生成(型::整, 境, 下, true)});
          default: return nullptr;
        }
      case 型::爻:
        return 调用(掷(50) ? "大于" : "等于", {生成(型::整, 境, 下, true), 生成(型::整, 境, 下, true)});
      case 型::列:
        switch (取(3)) {
          case 0:
            return 调用("缀", {生成(型::整, 境, 下, true), 生成(型::列, 境, 下, true)},
                        检 && 掷(50) ? "" : 型文(型::整));
          case 1:
            // A long list now and then, so that the tiny heap is collected while it is live.
            if (掷(20)) return 调用("排", {数字(static_cast<int64_t>(取(3000)))});
            return 调用("映", {生成(型::列, 境, 下, true), 生成(型::函, 境, 下, true)});
          default: {
            // The element type of a list literal is not written, so the form needs an expected
            // type.
            if (!检) return nullptr;
            std::vector<树指> 项们;
            // The elements are one level shallower than other operands, since there can be up to
            // three of them.
            for (uint64_t 序 = 取(4); 序 > 0; --序) 项们.push_back(生成(型::整, 境, 下 - 1, true));
            return 造({种::列字面, "", 0, 项们});
          }
        }
      case 型::函: {
        // A continuation that takes an integer is an 整函 too, where the expected type says so.
        const std::vector<std::string> 续们 = 变量们(型::整, 境, 条目::续);
        if (检 && !续们.empty() && 掷(40)) return 变量(续们[取(续们.size())]);
        switch (取(3)) {
          case 0: {
            if (!检) return nullptr;
            const std::string 参 = 新名("x");
            条目列 内境 = 境;
            内境.push_back({参, 型::整});
            节 会式{种::会, "", 0, {生成(型::整, 内境, 下, true)}};
            会式.参们 = {参};
            return 造(std::move(会式));
          }
          case 1: return 调用("加器", {生成(型::整, 境, 下, true)});
          default: return 调用("复合", {生成(型::函, 境, 下, true), 生成(型::函, 境, 下, true)});
        }
      }
      case 型::树:
        switch (取(3)) {
          case 0: return 调用("叶", {生成(型::整, 境, 下, true)});
          case 1: return 调用("枝", {生成(型::树, 境, 下, true), 生成(型::树, 境, 下, true)});
          default: return 调用("签", {生成(型::串, 境, 下, true), 生成(型::树, 境, 下, true)});
        }
    }
    return nullptr;
  }

  std::mt19937_64 源_;
  int 名数_ = 0;
  std::vector<函签> 函们_;
  条目列 全局_;
};

}  // namespace

随机程序 生成随机程序(uint64_t 种子) {
  // A draw that cannot be judged is drawn again from a seed derived from it, so the result stays fixed.
  for (uint64_t 次 = 0;; ++次) {
    // The attempt number is added to a multiple of the seed: seed 2 tries 2000006, then 2000007.
    // Neighbouring seeds would share a program only after a million redraws.
    生成器 生(种子 * 1000003 + 次);
    const std::vector<顶层项> 项们 = 生.生成顶层();
    随机程序 果{std::string(前言), ""};
    // A new evaluator for each attempt, so output, globals and step count of an abandoned draw are
    // dropped with it.
    求值器 求;
    try {
      for (const 顶层项& 项 : 项们) {
        switch (项.种) {
          case 顶层项::函数: {
            std::string 会们;
            for (const std::string& 参 : 项.参们) 会们 += "会" + 名文(参) + "而";
            果.源码 += fmt::format("「{0}」乃{1}也。\n「{0}」者{2}{3}也。\n", 项.名, 生.签文(项.名), 会们,
                                   文(*项.体));
            // The closure refers to the item's parameters and body, which stay in place because
            // the item list is constant and outlives the evaluator's use here.
            求.定义(项.名, 求.闭包(项.参们, 0, *项.体, nullptr));
            break;
          }
          case 顶层项::全局:
            果.源码 += fmt::format("「{0}」乃{1}也。\n「{0}」者{2}也。\n", 项.名, 生.签文(项.名), 文(*项.体));
            // Globals are computed once, at their place in the program, so the lines that they
            // print come before those of later items.
            求.定义(项.名, 求.求(*项.体, nullptr));
            break;
          case 顶层项::打印:
            果.源码 +=
                fmt::format("「{0}」乃「有」也。\n「{0}」者「打印行」于（{1}）也。\n", 项.名, 文(*项.体));
            // Lines that the expression prints while it is computed are already in the output when
            // its own result is appended.
            求.输出 += 求.求(*项.体, nullptr)->串 + "\n";
            break;
        }
      }
    } catch (const 作废&) {
      // Only draws that cannot be judged are repeated; other exceptions leave the function, as
      // they point to a fault in the generator and not to an unlucky draw.
      continue;
    }
    果.期望输出 = std::move(求.输出);
    return 果;
  }
}

}  // namespace 琪::测试
