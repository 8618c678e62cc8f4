#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/总集.h"
#include "编译器核心/编译步骤/求值正则变换/求值正则变换内部.h"

namespace 琪 {
namespace {

using 变换函数 = 函数引用<表达式(const 表达式&)>;

/// `式` itself when every child is the same, else the node with the new children.
表达式 重建(const 表达式& 式, 表达式列 子式) {
  for (size_t 序 = 0; 序 < 子式.size(); ++序) {
    if (!子式[序].同一(式[序])) return 式节点(式.节点名(), 子式);
  }
  return 式;
}

// A binder is entered as it is, not opened: opening and closing would copy the path to every use of its
// variable, and every enclosing binder's copy would live while the body is rebuilt.
表达式 绑定体变换(变换函数 变换, const 表达式& 绑定式) {
  if (!绑定式.是(节点::绑定)) 发生事故("不可解构非抽象式：{}", 绑定式);
  表达式 体 = 变换(绑定式.绑定体());
  return 体.同一(绑定式.绑定体()) ? 绑定式 : 绑定(绑定式.可能名(), std::move(体));
}

bool 是单子拉姆达(const 表达式& 值) {
  return (值.是(节点::拉姆达抽象续延) || 值.是(节点::拉姆达抽象两参数) || 值.是(节点::拉姆达抽象)) &&
         值.子数() == 1;
}

表达式 拉姆达值变换(变换函数 变换, const 表达式& 值) {
  if (值.是(节点::拉姆达抽象两参数)) {
    return 重建(值, {绑定体变换([&](const 表达式& 内) { return 绑定体变换(变换, 内); }, 值[0])});
  }
  return 重建(值, {绑定体变换(变换, 值[0])});
}

// The value is walked before the body.
表达式 内联虑变换(变换函数 变换, const 表达式& 式) {
  表达式 值 = 是单子拉姆达(式[0]) ? 拉姆达值变换(变换, 式[0]) : 式[0];
  表达式 体 = 绑定体变换(变换, 式[1]);
  return 重建(式, {值, 体});
}

表达式 模式匹配变换(变换函数 变换, const 表达式& 式) {
  表达式列 子式{式[0]};
  for (size_t 序 = 1; 序 < 式.子数(); ++序) 子式.push_back(变换(式[序]));
  return 重建(式, std::move(子式));
}

表达式 爻分支变换(变换函数 变换, const 表达式& 式) {
  表达式 真支 = 变换(式[1]);
  表达式 假支 = 变换(式[2]);
  return 重建(式, {式[0], 真支, 假支});
}

}  // namespace

表达式 正则形式统一变换(变换函数 变换, const 表达式& 式) {
  检查栈深();
  switch (式.种类()) {
    case 节点::自由变量:
    case 节点::绑定变量: return 式;
    case 节点::常量模式匹配分支:
      if (式.子数() == 2) return 重建(式, {式[0], 变换(式[1])});
      break;
    case 节点::变量模式匹配分支:
    case 节点::唯一构造器模式匹配分支:
    case 节点::续延调用节点:
      if (式.子数() == 1) return 重建(式, {绑定体变换(变换, 式[0])});
      break;
    case 节点::模式匹配:
      if (式.子数() >= 1) return 模式匹配变换(变换, 式);
      break;
    case 节点::爻分支节点:
      if (式.子数() == 3) return 爻分支变换(变换, 式);
      break;
    case 节点::内联虑:
      if (式.子数() == 2) return 内联虑变换(变换, 式);
      break;
    default: break;
  }
  发生事故("不带定义优化，不期待的正则表达式结尾：{}", 式);
}

}  // namespace 琪
