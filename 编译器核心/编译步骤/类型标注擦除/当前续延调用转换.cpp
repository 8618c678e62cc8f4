#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译步骤/类型标注擦除/类型标注擦除内部.h"

namespace 琪 {
namespace {

bool 含续延调用(const 表达式& 式) {
  bool 含 = false;
  遍历(式, [&](const 表达式& 子) {
    含 = 含 || 子.是(节点::续延调用节点);
    return !含;
  });
  return 含;
}

/// A capture whose continuation `k′` becomes λr. return r through the fresh `k`.
表达式 转换续延调用(上下文& 境, const 表达式& 函数) {
  return 式节点(节点::续延调用节点, {构造抽象(境, "续延参数名", [&](名称 续延) {
                  表达式 提前返回 =
                      式节点({节点::拉姆达抽象, 多参数形(1)}, {构造抽象(境, "提前返回结果", [&](名称 结果) {
                               return 式节点(节点::续延调用返回节点, {自由变量(续延), 自由变量(结果)});
                             })});
                  return 当前续延调用转换(境, 式替换(提前返回, 函数));
                })});
}

表达式 转换(上下文& 境, const 表达式& 式) {
  检查栈深();
  if (式.是(节点::续延调用节点, 1)) return 转换续延调用(境, 式[0]);
  return 统一改写(
      境, [&](const 表达式& 子) { return 转换(境, 子); }, 式);
}

}  // namespace

// Most definitions capture nothing, and are handed back without opening a binder.
表达式 当前续延调用转换(上下文& 境, const 表达式& 式) { return 含续延调用(式) ? 转换(境, 式) : 式; }

}  // namespace 琪
