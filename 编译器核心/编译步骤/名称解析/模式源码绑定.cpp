/*
 * Collects from a resolved pattern the free variables wrapped directly in a source-range
 * annotation, skipping the others.
 */
#include "编译器核心/编译步骤/名称解析/模式源码绑定.h"

namespace 琪 {

std::vector<名称解析源码绑定> 收集模式源码绑定(const 表达式& 模式) {
  std::vector<名称解析源码绑定> 绑定们;
  遍历(模式, [&](const 表达式& 式) {
    if (!式.是(节点::源码范围标注节点, 1) || !式[0].是(节点::自由变量)) return true;
    绑定们.push_back({式[0].变量名(), 式->范围()});
    return false;
  });
  return 绑定们;
}

}  // namespace 琪
