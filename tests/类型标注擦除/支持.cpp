/*
 * Feeds the erasure tests and runs what erasure gives back. 读入待擦除文件 parses and resolves a source,
 * then passes each definition body through 仿检查, which imitates the shapes of checked trees. 求值定义列
 * and 求值树组 each set up an 解释器, which walks erased trees recursively over shared values and linked
 * environments. Program output collects in a string that the caller owns and that is placed before
 * the values in the result. Two C++ exceptions carry control out of the walk: 逃逸 to the capture
 * with its number, 琪语异常 to the entry point.
 */
#include "tests/类型标注擦除/支持.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <optional>

#include "基础/散列表.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/抽象绑定树结构/文件定义.h"
#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"
#include "编译器核心/编译数据/语言服务信息/语言服务信息.h"
#include "编译器核心/编译步骤/名称解析/名称解析.h"
#include "编译器核心/编译步骤/语法分析/编译单元解析.h"

namespace 琪::测试 {
namespace {

// The stand-in checker.

表达式 仿检查(const 表达式& 式, bool 在模式中) {
  auto 下 = [&](const 表达式& 子) { return 仿检查(子, 在模式中); };
  auto 绑下 = [&](const 表达式& 绑定式) { return 绑定(绑定式.可能名(), 下(绑定式.绑定体())); };
  表达式 洞 = 式节点(节点::待定节点);
  switch (式.种类()) {
    case 节点::源码范围标注节点:
    case 节点::源码绑定范围标注节点: return 下(式[0]);
    case 节点::自由变量: {
      // These names are tested before the pattern case, so 阳 inside a pattern stays a constant to
      // compare with, while x there becomes a new variable.
      std::string_view 名 = 式.变量名().文本();
      if (名 == "阳") return 内建(内建爻阳);
      if (名 == "阴") return 内建(内建爻阴);
      if (名 == "元") return 内建(内建有元);
      if (在模式中) return 式节点({节点::模式匹配新变量, 式.变量名()}, {洞});
      return 式;
    }
    case 节点::拉姆达抽象: return 式节点({节点::拉姆达抽象带类型, 式->参式()}, {洞, 绑下(式[0])});
    case 节点::内联虑: return 式节点(节点::内联虑带类型, {洞, 下(式[0]), 绑下(式[1])});
    // Only here does the mode change: the pattern is read with it on and the body with it off, so
    // names used in the body stay ordinary variables.
    case 节点::模式匹配分支: return 式节点(节点::模式匹配分支, {仿检查(式[0], true), 仿检查(式[1], false)});
    case 节点::绑定: return 绑下(式);
    // Only a routine without arguments, whose checked form holds nothing but its result type.
    case 节点::外部调用节点: {
      表达式 例程 = 下(式[0]);
      // The callee has been rewritten already, so a routine named 阳 is a builtin by now and is
      // rejected too.
      if (!例程.是(节点::自由变量) || !是内建(下(式[1]), 内建有元))
        发生事故("测试只读无参数的外部调用：{}", 式);
      return 式节点({节点::解析后外部调用节点带类型, 例程.变量名()}, {洞});
    }
    default: return 映射子式(式, 下);
  }
}

// The interpreter.

struct 值;
using 值指针 = std::shared_ptr<值>;

// The innermost binding comes first. Tails are shared and const, so a closure captures its whole
// scope by keeping one pointer.
struct 环境格 {
  值指针 值;
  std::shared_ptr<const 环境格> 后;
};
using 环境 = std::shared_ptr<const 环境格>;

// The kind decides which fields count: 数 holds an integer, a boolean as 0 or 1, a constructor's
// ordinal or a continuation's number; 元素 holds the fields of tuples and constructors; 体 and 境
// belong to closures.
struct 值 {
  enum class 种类 { 整数, 字符串, 爻, 元, 元组, 构造, 闭包, 原生, 续延 };
  种类 种;
  int64_t 数 = 0;
  std::string 文;
  std::vector<值指针> 元素;
  表达式 体;
  环境 境;
  std::function<值指针(值指针)> 原生;
};

/// An exception of the program that reached the outermost handler.
struct 琪语异常 {
  std::string 消息;
};

/// A continuation called: the capture with this number returns the value.
struct 逃逸 {
  int64_t 号;
  值指针 值;
};

值指针 新值(值::种类 种) { return std::make_shared<值>(值{种}); }
值指针 整数值(int64_t 数) {
  auto 果 = 新值(值::种类::整数);
  果->数 = 数;
  return 果;
}
值指针 爻值(bool 真) {
  auto 果 = 新值(值::种类::爻);
  果->数 = 真;
  return 果;
}
值指针 字符串值(std::string 文) {
  auto 果 = 新值(值::种类::字符串);
  果->文 = std::move(文);
  return 果;
}

// Constructor 2 with the fields 1 and an empty constructor 1 prints as ⌂2（1，⌂1（））; a plain tuple
// has no prefix.
std::string 值表示(const 值& 值) {
  switch (值.种) {
    case 值::种类::整数: return std::to_string(值.数);
    case 值::种类::字符串: return fmt::format("『{}』", 值.文);
    case 值::种类::爻: return 值.数 ? "阳" : "阴";
    case 值::种类::元: return "元";
    case 值::种类::元组:
      // A closure tuple shows as the function it stands for.
      if (!值.元素.empty() && 值.元素[0]->种 == 值::种类::闭包) return "函数";
      [[fallthrough]];
    case 值::种类::构造: {
      std::vector<std::string> 项们;
      项们.reserve(值.元素.size());
      for (const 值指针& 项 : 值.元素) 项们.push_back(值表示(*项));
      std::string 前 = 值.种 == 值::种类::构造 ? fmt::format("⌂{}", 值.数) : "";
      return fmt::format("{}（{}）", 前, fmt::join(项们, "，"));
    }
    default: return "函数";
  }
}

[[noreturn]] void 不能求值(const 表达式& 式) { 发生事故("不能求值：{}", 式); }

class 解释器 {
 public:
  // Both references are kept, so the definitions and the output string must outlive the
  // interpreter. A null slot in 值们_ means not yet evaluated.
  解释器(const 文件定义列& 定义列, std::string& 输出) : 定义列_(定义列), 输出_(输出), 值们_(定义列.size()) {
    处理器_ = 新值(值::种类::原生);
    处理器_->原生 = [](const 值指针& 消息) -> 值指针 { throw 琪语异常{消息->文}; };
  }
  解释器(const 解释器&) = delete;
  解释器& operator=(const 解释器&) = delete;

  // Values are built whole and never change, but for the cells that a recursion or a tuple update fills in
  // afterwards: every cycle passes through one of them, and emptying them frees the rest.
  ~解释器() {
    for (const 值指针& 格 : 后填的_) {
      格->元素.clear();
      格->境.reset();
    }
  }

  // Definitions are evaluated on first use and then kept, so one may refer to a later one. If
  // evaluation throws, the slot stays null and the next request runs it again.
  值指针 定义值(size_t 序) {
    if (序 >= 值们_.size() || !值们_[序]) {
      if (序 >= 定义列_.size()) 发生事故("定义未存储：{}", 序);
      值们_[序] = 求(定义列_[序].式, nullptr);
    }
    return 值们_[序];
  }

  /// Runs a closure-converted group's initialisation function, and notes each definition it stores.
  void 运行树组(const 表达式树组& 组, std::vector<std::pair<名称, size_t>>& 存储们) {
    // The whole group is registered before the first function runs, because function references
    // are looked up by name during evaluation. The group must not be empty.
    for (const 文件定义& 项 : 组) 函数们_.insert_or_assign(项.名, 项.式[0]);
    存储们_ = &存储们;
    求(组.front().式[0], nullptr);
  }

 private:
  值指针 求(const 表达式& 式, const 环境& 境) {
    检查栈深();
    auto 子 = [&](size_t 序) { return 求(式[序], 境); };
    switch (式.种类()) {
      case 节点::绑定变量: {
        const 环境格* 格 = 境.get();
        // Indices start at 1 for the innermost binder: index 3 follows two links. The index must
        // lie within the environment, as the walk does not test for its end.
        for (int64_t 步 = 1; 步 < 式.绑定序数(); ++步) 格 = 格->后.get();
        return 格->值;
      }
      // A function of several parameters takes them one at a time.
      case 节点::绑定: {
        auto 果 = 新值(值::种类::闭包);
        果->体 = 式.绑定体();
        果->境 = 境;
        return 果;
      }
      case 节点::函数引用节点: {
        auto 果 = 新值(值::种类::闭包);
        // No environment is attached, so the body can reach nothing but its own parameters.
        果->体 = 函数们_.at(式->串()).绑定体();
        return 果;
      }
      case 节点::自由变量标注节点: return 子(0);
      case 节点::文件定义内存引用节点: return 新值(值::种类::元);
      case 节点::文件定义存储节点: {
        size_t 序 = size_t(式->数());
        if (值们_.size() <= 序) 值们_.resize(序 + 1);
        // The assignment evaluates its right side first, so a nested store that grows the vector
        // cannot leave this slot dangling.
        值们_[序] = 子(0);
        存储们_->emplace_back(式->定义名(), 序);
        return 新值(值::种类::元);
      }
      case 节点::元组更新节点: {
        值指针 元组 = 子(0);
        // The tuple changes in place, so whoever already holds it sees the new element; this can
        // close a cycle, hence the note for the destructor.
        元组->元素.at(size_t(式->数())) = 子(1);
        后填的_.push_back(元组);
        return 新值(值::种类::元);
      }
      case 节点::拉姆达抽象: {
        auto 果 = 新值(值::种类::闭包);
        果->体 = 式[0].绑定体();
        果->境 = 境;
        return 果;
      }
      case 节点::函数调用: {
        值指针 函数 = 子(0);
        for (const 表达式& 参数节点 : 式.子式().subspan(1)) {
          for (const 表达式& 参数 : 参数节点.子式()) 函数 = 应用(函数, 求(参数, 境));
        }
        return 函数;
      }
      case 节点::内联虑: {
        值指针 值 = 子(0);
        return 求(式[1].绑定体(), std::make_shared<环境格>(环境格{值, 境}));
      }
      case 节点::顺序执行节点: {
        // This must come before the plain loop, since 求 has no case for a continuation lambda on
        // its own.
        if (式.子数() == 2 && 式[0].是(节点::拉姆达抽象续延, 1)) return 求续延定义(式, 境);
        值指针 果;
        for (size_t 序 = 0; 序 < 式.子数(); ++序) 果 = 子(序);
        return 果;
      }
      case 节点::函数调用续延: {
        // The entry is copied, because evaluating the argument or the body may change the table.
        // The body runs in the environment of its definition, the argument in that of the jump.
        auto [体, 定义境] = 续延们_.at(式->串());
        return 求(体.绑定体(), std::make_shared<环境格>(环境格{子(0), 定义境}));
      }
      case 节点::递归节点: {
        // The body is evaluated with a placeholder in scope, which is then overwritten with the
        // result. A closure made there has captured the cell itself, so its later calls find the
        // finished function.
        auto 格 = 新值(值::种类::元);
        值指针 果 = 求(式[1].绑定体(), std::make_shared<环境格>(环境格{格, 境}));
        *格 = *果;
        后填的_.push_back(格);
        return 格;
      }
      case 节点::爻分支节点: return 子(0)->数 ? 子(1) : 子(2);
      case 节点::整数节点: return 整数值(式->数());
      case 节点::字符串节点: return 字符串值(std::string(式->串().文本()));
      case 节点::空值节点:
      case 节点::擦除后类型节点: return 新值(值::种类::元);
      case 节点::展开后内建节点: return 内建(式, 境);
      case 节点::元组构造节点:
      case 节点::栈元组构造节点: {
        auto 果 = 新值(值::种类::元组);
        for (size_t 序 = 0; 序 < 式.子数(); ++序) 果->元素.push_back(子(序));
        return 果;
      }
      case 节点::元组解构节点: return 子(0)->元素.at(size_t(式->数()));
      case 节点::唯一构造器序数元组节点: {
        auto 果 = 新值(值::种类::构造);
        果->数 = 式->数();
        果->元素 = 子(0)->元素;
        return 果;
      }
      case 节点::唯一构造器序数元组投影序数节点: return 整数值(子(0)->数);
      case 节点::唯一构造器序数元组投影元组节点: {
        auto 果 = 新值(值::种类::元组);
        果->元素 = 子(0)->元素;
        return 果;
      }
      case 节点::解析后外部调用节点无类型: return 外部调用(式, 境);
      case 节点::文件定义引用节点: return 定义值(size_t(式->数()));
      case 节点::续延调用节点: {
        auto 续延 = 新值(值::种类::续延);
        // Each entry takes a fresh number, even for the same node, so an escape to capture 1
        // passes through capture 2 by the rethrow below.
        续延->数 = ++续延数_;
        try {
          return 求(式[0].绑定体(), std::make_shared<环境格>(环境格{续延, 境}));
        } catch (const 逃逸& 逃) {
          if (逃.号 != 续延->数) throw;
          return 逃.值;
        }
      }
      case 节点::续延调用返回节点: throw 逃逸{子(0)->数, 子(1)};
      default: 不能求值(式);
    }
  }

  // A named continuation is known while the part of the sequence that may jump to it runs.
  值指针 求续延定义(const 表达式& 式, const 环境& 境) {
    名称 标签 = 式[0]->串();
    auto 先前 = 续延们_.find(标签);
    std::optional<续延定义> 旧;
    if (先前 != 续延们_.end()) 旧 = 先前->second;
    续延们_.insert_or_assign(标签, 续延定义{式[0][0], 境});
    // The destructor also runs when an exception leaves the body, so an outer continuation with
    // the same label comes back and a finished one cannot be jumped to.
    struct 恢复 {
      ~恢复() {
        if (旧)
          表.insert_or_assign(标签, *旧);
        else
          表.erase(标签);
      }
      散列表<名称, 续延定义>& 表;
      名称 标签;
      std::optional<续延定义>& 旧;
    } 守卫{续延们_, 标签, 旧};
    return 求(式[1], 境);
  }

  值指针 应用(const 值指针& 函数, 值指针 参数) {
    if (函数->种 == 值::种类::原生) return 函数->原生(std::move(参数));
    if (函数->种 != 值::种类::闭包) 发生事故("调用了非函数：{}", 值表示(*函数));
    // The argument extends the closure's own environment, not the caller's, which gives lexical
    // scope.
    return 求(函数->体, std::make_shared<环境格>(环境格{std::move(参数), 函数->境}));
  }

  值指针 内建(const 表达式& 式, const 环境& 境) {
    std::vector<值指针> 参数们;
    for (const 表达式& 子 : 式.子式()) 参数们.push_back(求(子, 境));
    switch (式->常量()) {
      case 内建爻阳: return 爻值(true);
      case 内建爻阴: return 爻值(false);
      case 内建有元: return 新值(值::种类::元);
      case 内建函数整数相等: return 爻值(参数们.at(0)->数 == 参数们.at(1)->数);
      case 内建函数整数大于: return 爻值(参数们.at(0)->数 > 参数们.at(1)->数);
      case 内建函数整数减: return 整数值(参数们.at(0)->数 - 参数们.at(1)->数);
      default: 不能求值(式);
    }
  }

  值指针 外部调用(const 表达式& 式, const 环境& 境) {
    std::vector<值指针> 参数们;
    for (const 表达式& 子 : 式.子式()) 参数们.push_back(求(子, 境));
    std::string_view 例程 = 式->串().文本();
    if (例程 == "琪语_打印通用值") {
      输出_ += fmt::format("[琪语通用值打印] {}: {}\n", 参数们.at(0)->文, 值表示(*参数们.at(1)));
      return 新值(值::种类::元);
    }
    if (例程 == "琪语_获取当前异常处理器") return 处理器_;
    if (例程 == "琪语_设置当前异常处理器") {
      处理器_ = 参数们.at(0);
      return 新值(值::种类::元);
    }
    if (例程 == "琪语_字符串相等") return 爻值(参数们.at(0)->文 == 参数们.at(1)->文);
    if (例程 == "琪语_登记垃圾回收根") return 新值(值::种类::元);
    // Any other routine stands for an effect: it is noted, and gives its number of arguments.
    输出_ += fmt::format("（外部调用）{}\n", 例程);
    return 整数值(int64_t(参数们.size()));
  }

  const 文件定义列& 定义列_;
  std::string& 输出_;
  std::vector<值指针> 值们_;
  值指针 处理器_;
  int64_t 续延数_ = 0;
  struct 续延定义 {
    表达式 体;
    环境 境;
  };
  散列表<名称, 续延定义> 续延们_;
  散列表<名称, 表达式> 函数们_;
  // Points to the caller's list; 运行树组 sets it before evaluation because store nodes append to it.
  std::vector<std::pair<名称, size_t>>* 存储们_ = nullptr;
  std::vector<值指针> 后填的_;
};

}  // namespace

std::string 求值树组(上下文&, const 表达式树组& 组) {
  std::string 输出, 结果;
  文件定义列 无定义;
  解释器 机(无定义, 输出);
  std::vector<std::pair<名称, size_t>> 存储们;
  try {
    // Definitions stored before an exception are still listed, since the list lives outside the
    // try block.
    机.运行树组(组, 存储们);
  } catch (const 琪语异常& 异常) {
    结果 = fmt::format("初始化 ！ {}\n", 异常.消息);
  }
  std::string 值们;
  for (auto [名, 序] : 存储们) 值们 += fmt::format("{} = {}\n", 名, 值表示(*机.定义值(序)));
  return 输出 + 值们 + 结果;
}

待擦除文件 读入待擦除文件(上下文& 境, 名称 文件) {
  auto& 缓存 = 境.部件<树组缓存表>();
  缓存.设定输出路径([](std::string_view 源) { return fmt::format(".缓存/{}", 源); });
  文件定义列 定义列 = 抽象语法解析源文件及语义标记(境, 文件).定义列;
  准备语言服务信息(境, 文件);
  定义列 = 进行文件名称解析顶层(境, 文件, 定义列);
  待擦除文件 果;
  for (const 文件定义& 项 : 定义列) {
    if (!项.式.是(节点::定义声明近似类型节点, 2)) 发生事故("测试只读定义：{}", 项.式);
    表达式 体 = 仿检查(项.式[1], false);
    // Both lists get the same body at the same position, because erasure pairs them by order and
    // name.
    果.检查后定义.push_back({项.名, true, 构造检查后普通定义项(式节点(节点::待定节点), 体)});
    果.擦除输入.push_back({项.名, true, 体});
  }
  缓存.记下(文件, "检查后定义", 果.检查后定义);
  return 果;
}

std::string 残留节点(const 表达式& 式) {
  std::string 果;
  遍历(式, [&](const 表达式& 子) {
    if (子.是(节点::模式匹配) || 子.是(节点::内建节点)) 果 += fmt::format("残留：{}\n", 子);
    return true;
  });
  return 果;
}

std::string 求值定义列(上下文&, const 文件定义列& 定义列) {
  std::string 输出, 结果;
  解释器 机(定义列, 输出);
  for (size_t 序 = 0; 序 < 定义列.size(); ++序) {
    // Each definition has its own try block, so one failure does not hide the rest. The mark ！ is
    // for an exception of the program, ？ for a standard C++ one, such as an index out of range.
    try {
      结果 += fmt::format("{} = {}\n", 定义列[序].名, 值表示(*机.定义值(序)));
    } catch (const 琪语异常& 异常) {
      结果 += fmt::format("{} ！ {}\n", 定义列[序].名, 异常.消息);
    } catch (const std::exception& 错) {
      结果 += fmt::format("{} ？ {}\n", 定义列[序].名, 错.what());
    }
  }
  return 输出 + 结果;
}

}  // namespace 琪::测试
