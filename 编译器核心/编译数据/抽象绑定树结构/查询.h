#pragma once

// Questions about trees. None of them opens a binder unless it takes the context.

#include <optional>

#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

// Free names. Lists are in the order of the leaves and keep repeats.

/// The names that a pattern binds.
std::vector<名称> 读取模式匹配新变量(const 表达式& 模式);
/// The free names, less those that a surrounding match branch's pattern binds.
std::vector<名称> 读取式自由变量(const 表达式& 式);
bool 自由变量在式出现(名称 名, const 表达式& 式);
inline bool 自由变量不在式出现(名称 名, const 表达式& 式) { return !自由变量在式出现(名, 式); }
/// The name of every free-variable leaf, pattern variables included.
std::vector<名称> 读取式自由硬性变量(const 表达式& 式);
/// Whether any free-variable leaf is `名`.
bool 含自由变量(名称 名, const 表达式& 式);
int64_t 自由变量在式出现次数(名称 名, const 表达式& 式);
/// Whether `名` occurs outside every λ.
bool 自由变量在式顶层出现(const 表达式& 式, 名称 名);

std::vector<名称> 读取文件引用依赖(const 表达式& 式);
std::vector<名称> 读取函数引用依赖(const 表达式& 式);

// Shapes.

/// `式` without the annotations around it.
const 表达式& 去标注(const 表达式& 式);
/// A free variable or a `非自由变量节点`, under any annotations.
bool 是直接变量(const 表达式& 式);
名称 读取直接变量(const 表达式& 式);
/// A `文件引用节点`, under any annotations.
bool 是文件引用节点(const 表达式& 式);
名称 读取文件引用节点(const 表达式& 式);
/// Whether `式` is a binder whose body is just its variable.
bool 表达式是返回自由变量(const 表达式& 式);
/// The same, where the body may be any direct variable of the binder's name.
bool 是直接返回自由变量绑定(上下文& 境, const 表达式& 式);

/// Compares two free variables, and raises on anything else.
bool 表达式相等(const 表达式& 甲, const 表达式& 乙);
/// Whether two trees are the same up to their binders' hints.
bool 结构相同(const 表达式& 甲, const 表达式& 乙);

// Measures.

/// The number of nodes, counted no further than `上限`; binders and variables count nothing.
int64_t 计算表达式复杂度(const 表达式& 式, int64_t 上限 = INT64_MAX);
/// Whether an erased tree can be dropped or repeated without changing what the program does.
bool 表达式无副作用(上下文& 境, const 表达式& 式);

// Generic walks.

/// Folds a tree. `测试` may answer for a node and must for a free variable; `合并` takes the children's
/// answers.
template <class 果>
果 式递归不解构抽象(const 表达式& 式, const auto& 测试, const 果& 默认, const auto& 合并) {
  检查栈深();
  if (式.是(节点::绑定变量)) return 默认;
  if (式.是(节点::绑定)) return 式递归不解构抽象(式.绑定体(), 测试, 默认, 合并);
  if (std::optional<果> 答 = 测试(式)) return *答;
  if (式.是(节点::自由变量)) 发生事故("递归不解构抽象在自由变量获得了可无");
  std::vector<果> 子答们;
  for (const 表达式& 子 : 式.子式()) 子答们.push_back(式递归不解构抽象(子, 测试, 默认, 合并));
  return 合并(式.节点名(), 子答们);
}

/// Calls `收集` on every subtree in pre-order, opening the binders.
void 表达式收集元素(上下文& 境, 函数引用<void(const 表达式&)> 收集, const 表达式& 式);

}  // namespace 琪
