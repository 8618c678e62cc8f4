/*
 * Reads, strips and adds the comment wrappers around a tree. Adding builds a new node whose
 * comment group is kept by the context, and a tree that already has a wrapper gets a merged one
 * instead of a second layer.
 */
#include "编译器核心/编译数据/抽象绑定树结构/注释附加.h"

#include "编译器核心/编译数据/上下文.h"

namespace 琪 {
namespace {

bool 是注释外壳(const 表达式& 式) { return 式.是(节点::带注释节点, 1) || 式.是(节点::顶层注释节点, 1); }

}  // namespace

const 表达式& 去除表达式表层注释(const 表达式& 式) {
  const 表达式* 内 = &式;
  while (是注释外壳(*内)) 内 = &(*内)[0];
  return *内;
}

std::vector<名称> 表达式表层前置注释(const 表达式& 式) {
  return 式.是(节点::带注释节点, 1) ? 式->注释().前注释列 : std::vector<名称>();
}

std::vector<名称> 表达式表层后置注释(const 表达式& 式) {
  return 式.是(节点::带注释节点, 1) ? 式->注释().后注释列 : std::vector<名称>();
}

表达式 添加注释列到表达式(上下文& 境, const 表达式& 式, std::vector<名称> 前注释列,
                          std::vector<名称> 后注释列) {
  if (前注释列.empty() && 后注释列.empty()) return 式;
  if (!式.是(节点::带注释节点, 1)) {
    const 注释组* 组 = 境.保管(注释组{std::move(前注释列), std::move(后注释列)});
    return 式节点({节点::带注释节点, 组}, {式});
  }
  // Works on a copy, so the kept group of the old node stays as it was. Existing comments come
  // first: a joined with b gives a, b.
  注释组 合并 = 式->注释();
  合并.前注释列.insert(合并.前注释列.end(), 前注释列.begin(), 前注释列.end());
  合并.后注释列.insert(合并.后注释列.end(), 后注释列.begin(), 后注释列.end());
  return 式节点({节点::带注释节点, 境.保管(std::move(合并))}, {式[0]});
}

表达式 转移表达式表层注释(上下文& 境, const 表达式& 源, const 表达式& 目标) {
  if (!源.是(节点::带注释节点, 1)) return 目标;
  const 注释组& 组 = 源->注释();
  return 添加注释列到表达式(境, 目标, 组.前注释列, 组.后注释列);
}

}  // namespace 琪
