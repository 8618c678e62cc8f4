/*
 * Decides whether evaluating an expression is free of side effects, by a recursive walk that
 * switches on the node kind. The answer leans to caution: calls, for instance, count as effects
 * without a look at what they reach. The walk also checks node shapes, and a malformed one that it
 * meets raises instead of giving an answer.
 */
#include <algorithm>
#include <cstdio>

#include "编译器核心/编译数据/抽象绑定树结构/查询.h"
#include "编译器核心/编译数据/抽象绑定树结构/绑定操作.h"

namespace 琪 {
namespace {

// Unless `打开`, binders are entered without being opened, so `深度` tells their variables from dangling
// indices.
bool 无副作用(上下文& 境, const 表达式& 式, int64_t 深度, bool 打开) {
  检查栈深();
  // Either raises or returns true, so !有子(n) below means: check the child count, then answer
  // false.
  auto 须 = [&](bool 形状正确) {
    if (!形状正确) 发生事故("未有副作用检查310：{}", 式);
    return true;
  };
  auto 有子 = [&](size_t 个数) { return 须(式.子数() == 个数); };
  auto 纯 = [&](const 表达式& 子) { return 无副作用(境, 子, 深度, 打开); };
  auto 皆纯 = [&] { return std::all_of(式.子式().begin(), 式.子式().end(), 纯); };
  // Entering a binder adds one to 深度; opening it puts a name in place of the index, so the depth
  // stays.
  auto 体纯 = [&](const 表达式& 子) {
    if (打开 || !子.是(节点::绑定)) return 无副作用(境, 解构抽象(境, 子).体, 深度, 打开);
    return 无副作用(境, 子.绑定体(), 深度 + 1, 打开);
  };

  using enum 节点;
  switch (式.种类()) {
    case 自由变量: return true;
    // Under two entered binders an index of 2 passes and 3 raises.
    case 绑定变量: return 须(式.绑定序数() <= 深度);
    case 绑定:
      if (打开) {
        std::puts("「发生事故」60");
        std::fflush(stdout);
      }
      发生事故("不应当出现绑定");

    case 函数调用:
    case 解析后外部调用节点无类型: return false;
    case 函数全局声明节点: return !有子(0);
    case 续延调用节点:
    case 拉姆达抽象续延:
    case 函数调用续延:
    case 文件定义存储节点: return !有子(1);
    case 元组更新节点:
    case 续延调用返回节点:
    case 函数尾调用: return !有子(2);

    // Building a function runs nothing, so its body is not examined, whatever calls it holds.
    case 拉姆达抽象: return 有子(1);
    case 字符串节点:
    case 整数节点:
    case 小数节点:
    case 擦除后类型节点:
    case 文件引用节点:
    case 文件定义引用节点:
    case 文件定义内存引用节点:
    case 空值节点:
    case 函数引用节点: return 有子(0);

    case 展开后内建节点:
    case 元组构造节点:
    case 元组类型节点:
    case 栈元组构造节点:
    case 展开后唯一构造器节点:
    case 唯一构造器序数元组节点:
    case 唯一构造器序数元组投影序数节点:
    case 唯一构造器序数元组投影元组节点: return 皆纯();
    case 模式匹配: return 须(式.子数() > 0) && 皆纯();
    case 结构投影:
    case 结构投影带序数:
    case 自由变量标注节点:
    case 元组解构节点: return 有子(1) && 皆纯();
    case 爻分支节点: return 有子(3) && 皆纯();
    case 常量模式匹配分支: return 有子(2) && 纯(式[1]);
    case 变量模式匹配分支:
    case 唯一构造器模式匹配分支: return 有子(1) && 体纯(式[0]);
    case 递归节点: return 有子(2) && 体纯(式[1]);
    case 内联虑: return 有子(2) && 纯(式[0]) && 体纯(式[1]);
    case 顺序执行节点: {
      // The second part is walked even if the first has effects, so a malformed node there still
      // raises; the && chains of the other cases stop at the first effect.
      bool 前者纯 = 有子(2) && 纯(式[0]);
      return 纯(式[1]) && 前者纯;
    }
    default: return 须(false);
  }
}

}  // namespace

bool 表达式无副作用(上下文& 境, const 表达式& 式) {
  try {
    return 无副作用(境, 式, 0, false);
  } catch (const 事故&) {
    // The failure is met again with the binders opened, so that its message shows their variables by name.
    return 无副作用(境, 式, 0, true);
  }
}

}  // namespace 琪
