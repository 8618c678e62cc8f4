#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/总集.h"
#include "编译器核心/编译步骤/求值正则变换/求值正则变换内部.h"

namespace 琪 {
namespace {

// The pass needs no names, so it enters binders without opening them: opening renames the inner binders
// that share the hint, and in a long body every hint may be shared, which would make each let cost the
// whole rest of the body. Indices that reach out of a subtree are handled here instead.

/// `式` under `层数` more binders: its loose indices grow by that many.
表达式 移入(const 表达式& 式, int64_t 层数) {
  if (层数 == 0 || 式.松散上界() == 0) return 式;
  return 改写(式, 1, [&](const 表达式& 子, int64_t 深度) -> 表达式 {
    if (子.松散上界() < 深度) return 子;
    return 子.是(节点::绑定变量) ? 绑定变量(子.绑定序数() + 层数) : 表达式();
  });
}

/// The body of a let without its binder: the let's variable becomes `值` (a tree outside the let), and the
/// indices that reach past the let shrink by one.
表达式 去掉绑定(const 表达式& 体, const 表达式* 值) {
  return 改写(体, 1, [&](const 表达式& 子, int64_t 深度) -> 表达式 {
    if (子.松散上界() < 深度) return 子;
    if (!子.是(节点::绑定变量)) return {};
    int64_t 序 = 子.绑定序数();
    if (序 == 深度) return 移入(*值, 深度 - 1);
    return 序 > 深度 ? 绑定变量(序 - 1) : 子;
  });
}

bool 是变量(const 表达式& 值) {
  const 表达式* 内 = &值;
  while (内->是(节点::自由变量标注节点, 1)) 内 = &(*内)[0];
  return 内->是(节点::绑定变量) || 是直接变量(*内);
}

/// Whether `值` is free of side effects; its loose indices stand for variables, which are.
bool 无副作用(上下文& 境, const 表达式& 值) {
  if (值.松散上界() == 0) return 表达式无副作用(境, 值);
  表达式 占位 = 自由变量(境.名("（正则无副作用消除占位）"));
  return 表达式无副作用(境, 改写(值, 1, [&](const 表达式& 子, int64_t 深度) -> 表达式 {
                          if (子.松散上界() < 深度) return 子;
                          return 子.是(节点::绑定变量) ? 占位 : 表达式();
                        }));
}

表达式 消除(上下文& 境, const 表达式& 式);

// The body is cleaned before its variable is looked for, so that a chain of unused lets goes at once.
表达式 纯值绑定消除(上下文& 境, const 表达式& 式) {
  const 表达式& 值 = 式[0];
  const 表达式& 绑定式 = 式[1];
  if (是变量(值)) return 消除(境, 去掉绑定(绑定式.绑定体(), &值));
  表达式 新体 = 消除(境, 绑定式.绑定体());
  if (!绑定变量包括(境, 1, 新体)) return 去掉绑定(新体, nullptr);
  if (新体.同一(绑定式.绑定体())) return 式;
  return 式节点(节点::内联虑, {值, 绑定(绑定式.可能名(), 新体)});
}

表达式 消除(上下文& 境, const 表达式& 式) {
  检查栈深();
  if (式.是(节点::绑定变量)) return 式;
  if (式.是(节点::内联虑, 2) && 式[1].是(节点::绑定) && 无副作用(境, 式[0])) return 纯值绑定消除(境, 式);
  return 映射子式(式, [&](const 表达式& 子) { return 消除(境, 子); });
}

}  // namespace

表达式 正则无副作用消除顶层(上下文& 境, const 表达式& 式) { return 消除(境, 式); }

}  // namespace 琪
