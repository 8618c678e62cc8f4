/*
 * Lowers matches, builtins, constructors and sequences in a checked term to simpler nodes, leaving
 * type annotations for a later pass. The entry function wraps one context and environment in a
 * converter that dispatches on the node kind. Sub-terms go back through the entry, so the depth
 * check, the trace and the error context apply at each level of the walk. Below a binder or a
 * branch pattern, the body is converted in an environment extended with the new variables.
 */
#include <algorithm>
#include <optional>

#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译数据/抽象绑定树结构/查询.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"
#include "编译器核心/编译步骤/类型标注擦除/类型标注擦除内部.h"

namespace 琪 {
namespace {

/// The builtin that a free variable names by its display text.
std::optional<内建常量> 内建常量名(名称 名) {
  std::string_view 文 = 名.文本();
  // The prefix spares ordinary names the scan over the builtins. A name with the prefix that
  // matches no builtin stays a plain variable.
  if (!文.starts_with("《《")) return {};
  for (内建常量 常量 : 所有内建常量) {
    if (文 == 内建常量表示(常量)) return 常量;
  }
  return {};
}

[[noreturn]] void 未有模式匹配转换(const 表达式& 式) { 发生事故("未有模式匹配转换126：{}", 式); }

struct 模式匹配转换器 {
  表达式 转(const 表达式& 式) const { return 模式匹配转换(境, 环境, 式); }

  表达式 转子式(const 表达式& 式) const {
    return 映射子式(式, [&](const 表达式& 子) { return 转(子); });
  }

  /// A binder whose variable has the type `类`.
  表达式 声明下转换(const 表达式& 绑定式, const 表达式& 类) const {
    名称 名 = 获取可能绑定名(境, 绑定式);
    已添声明 添 = 添加声明(境, 环境, 名, 类);
    // Opening and closing must use the name that the declaration returned, which need not be the
    // hint; otherwise the variable would stay free in the result.
    表达式 体 = 式替换(自由变量(添.名), 绑定式);
    表达式 新体 = 模式匹配转换(境, 添.环境, 体);
    return 重新抽象(绑定式, 添.名, 体, 新体);
  }

  表达式 转分支(const 表达式& 分支) const {
    const 表达式& 模式 = 分支[0];
    std::vector<名称> 新变量们 = 读取模式匹配新变量(模式);
    // Sorting only brings equal names side by side for the check below; the list is not used after
    // it.
    std::sort(新变量们.begin(), 新变量们.end(), [](名称 甲, 名称 乙) { return 甲.编号() < 乙.编号(); });
    if (std::adjacent_find(新变量们.begin(), 新变量们.end()) != 新变量们.end())
      发生事故("模式有重复变量{}", 模式);
    命名环境 体环境 = 添加模式匹配声明(境, 环境, 模式);
    表达式 新模式 = 转换模式匹配模式(境, 环境, 模式);
    表达式 新体 = 模式匹配转换(境, 体环境, 分支[1]);
    return 重建节点(分支, 分支.节点名(), {新模式, 新体});
  }

  表达式 转匹配(const 表达式& 匹配) const {
    表达式列 子式;
    子式.reserve(匹配.子数());
    // Children go first, so the match compiler receives branches whose patterns are already in
    // tree form and whose inner matches are already lowered.
    for (const 表达式& 子 : 匹配.子式()) 子式.push_back(转(子));
    return 展开模式匹配顶层(境, 式节点(节点::模式匹配, 子式));
  }

  表达式 构造器作值(const 表达式& 构造器) const {
    const int64_t 序数 = 构造器->数();
    // A constructor becomes a function over its parameters. With ordinal 2 and two explicit
    // parameters, it turns into two nested lambdas around ordinal 2 with the tuple of both.
    return 展开构造器节点(境, 构造器[0], [&](表达式列 参数们) {
      return 展开展开后唯一构造器节点(式节点({节点::展开后唯一构造器节点, 序数}, 参数们));
    });
  }

  表达式 分派(const 表达式& 式) const {
    const size_t 数 = 式.子数();
    // A case whose child count does not fit breaks out of the switch and so reaches the raising
    // call at the end.
    switch (式.种类()) {
      case 节点::自由变量:
        if (auto 常量 = 内建常量名(式.变量名())) return 转(内建(*常量));
        return 式;
      case 节点::拉姆达抽象带类型:
        if (数 != 2) break;
        return 重建节点(式, 式.节点名(), {式[0], 声明下转换(式[1], 式[0])});
      case 节点::内建节点:
        if (数 != 0) break;
        return 内建常量展开(境, 式->常量());
      case 节点::箭头类型节点:
      case 节点::隐式派类型节点:
      case 节点::元组类型节点: return 式;
      case 节点::函数调用:
        if (数 < 1) break;
        return 转子式(式);
      case 节点::参数节点:
      case 节点::元组构造节点: return 转子式(式);
      case 节点::字符串节点:
      case 节点::整数节点:
      case 节点::小数节点:
      case 节点::文件引用节点:
      case 节点::文件定义引用节点:
        if (数 != 0) break;
        return 式;
      case 节点::模式匹配分支:
        if (数 != 2) break;
        return 转分支(式);
      case 节点::模式匹配:
        if (数 < 1) break;
        return 转匹配(式);
      case 节点::结构投影带序数:
        if (数 != 1) break;
        发生事故("模式匹配转换阶段不应再出现结构投影带序数：{}", 式->串());
      case 节点::爻分支节点:
        if (数 != 3) break;
        return 转子式(式);
      case 节点::解析后外部调用节点带类型:
        if (数 < 1) break;
        return 式;
      case 节点::内联虑带类型: {
        if (数 != 3) break;
        表达式 值 = 转(式[1]);
        return 重建节点(式, 式.节点名(), {式[0], 值, 声明下转换(式[2], 式[0])});
      }
      case 节点::顺序执行节点: {
        if (数 != 2) break;
        表达式 值 = 转(式[0]);
        // The first value is bound to a nameless variable that the second cannot mention, so it is
        // kept although its result is unused.
        return 式节点(节点::内联虑, {值, 进行无名抽象(转(式[1]))});
      }
      case 节点::元组解构节点:
        if (数 != 1) break;
        return 转子式(式);
      case 节点::唯一构造器节点:
        if (数 != 1) break;
        return 构造器作值(式);
      case 节点::递归节点:
        if (数 != 2) break;
        return 重建节点(式, 式.节点名(), {式[0], 声明下转换(式[1], 式[0])});
      default: break;
    }
    未有模式匹配转换(式);
  }

  // Both are references, so a converter must not outlive the call that made it.
  上下文& 境;
  const 命名环境& 环境;
};

}  // namespace

表达式 模式匹配转换(上下文& 境, const 命名环境& 环境, const 表达式& 式) {
  检查栈深();
  详细调试打印行(境, "模式匹配转换中{}", 式);
  try {
    return 模式匹配转换器{境, 环境}.分派(式);
  } catch (事故& 错) {
    // Levels append while the error travels outwards, so the innermost term comes first in the
    // message.
    错.消息 += fmt::format("\n在模式匹配转换{}时", 式);
    throw;
  }
}

}  // namespace 琪
