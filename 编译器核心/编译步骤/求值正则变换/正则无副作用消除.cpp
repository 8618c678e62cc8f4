#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/总集.h"
#include "编译器核心/编译步骤/求值正则变换/求值正则变换内部.h"

namespace 琪 {
namespace {

表达式 正则无副作用消除(上下文& 境, const 表达式& 式);

表达式 子式消除(上下文& 境, const 表达式& 式) {
  return 表达式统一操作(
      境, [&](const 表达式& 子) { return 正则无副作用消除(境, 子); }, 式);
}

// The body is cleaned before its variable is looked for, so that a chain of unused lets goes at once.
表达式 纯值绑定消除(上下文& 境, const 表达式& 式) {
  const 表达式& 值 = 式[0];
  if (是直接变量(值)) return 正则无副作用消除(境, 式替换(值, 式[1]));
  表达式 新体 = 正则无副作用消除(境, 式[1]);
  if (!抽象是有名的(境, 新体)) return 解构无名抽象(新体);
  return 新体.同一(式[1]) ? 式 : 式节点(节点::内联虑, {值, 新体});
}

表达式 正则无副作用消除(上下文& 境, const 表达式& 式) {
  检查栈深();
  if (式.是(节点::内联虑, 2) && 表达式无副作用(境, 式[0])) return 纯值绑定消除(境, 式);
  return 子式消除(境, 式);
}

}  // namespace

表达式 正则无副作用消除顶层(上下文& 境, const 表达式& 式) { return 正则无副作用消除(境, 式); }

}  // namespace 琪
