/*
 * Answers questions about trees by walking them, for the most part without opening binders. The
 * free-name queries consult each node's summary of free names to pass over subtrees that cannot
 * matter. They differ in what hides a name: a match branch's pattern, a λ, or nothing. The shape
 * queries look through annotations where a direct variable or file reference may be wrapped in
 * them.
 */
#include "编译器核心/编译数据/抽象绑定树结构/查询.h"

#include <algorithm>

#include "编译器核心/编译数据/抽象绑定树结构/绑定操作.h"

namespace 琪 {
namespace {

void 收集自由变量(const 表达式& 式, std::vector<名称>& 名们) {
  if (式.自由名摘要().为空()) return;
  检查栈深();
  // Marks where this subtree's names begin, so that a branch removes its pattern's names only from
  // its own part. If x was collected earlier and a branch binding x adds x and y, the list x, x, y
  // becomes x, y.
  auto 起点 = std::ssize(名们);
  if (式.是(节点::自由变量)) 名们.push_back(式.变量名());
  for (const 表达式& 子 : 式.子式()) 收集自由变量(子, 名们);
  if (!式.是(节点::模式匹配分支, 2)) return;
  for (名称 名 : 读取模式匹配新变量(式[0]))
    名们.erase(std::remove(名们.begin() + 起点, 名们.end(), 名), 名们.end());
}

/// Whether `名` is a leaf of `式` that lies below no `遮蔽` node.
bool 出现于(名称 名, const 表达式& 式, const auto& 遮蔽) {
  if (!式.自由名摘要().可能含(名) || 遮蔽(式)) return false;
  检查栈深();
  // A leaf that passed the summary test above counts as a match without a further comparison of
  // names.
  return 式.是(节点::自由变量) || std::any_of(式.子式().begin(), 式.子式().end(),
                                              [&](const 表达式& 子) { return 出现于(名, 子, 遮蔽); });
}

/// The first text field of each node that is `选中`.
std::vector<名称> 收集串(const 表达式& 式, bool (*选中)(const 表达式&)) {
  std::vector<名称> 名们;
  遍历(式, [&](const 表达式& 子) {
    if (选中(子)) 名们.push_back(子->串());
    return true;
  });
  return 名们;
}

}  // namespace

const 表达式& 去标注(const 表达式& 式) {
  const 表达式* 内 = &式;
  while (内->是(节点::自由变量标注节点, 1)) 内 = &(*内)[0];
  return *内;
}

std::vector<名称> 读取模式匹配新变量(const 表达式& 模式) {
  std::vector<名称> 名们;
  遍历(模式, [&](const 表达式& 子) {
    if (子.是(节点::模式匹配新变量)) 名们.push_back(子->串());
    return !子.是(节点::模式匹配新变量);
  });
  return 名们;
}

std::vector<名称> 读取式自由变量(const 表达式& 式) {
  std::vector<名称> 名们;
  收集自由变量(式, 名们);
  return 名们;
}

bool 自由变量在式出现(名称 名, const 表达式& 式) {
  return 出现于(名, 式, [名](const 表达式& 子) {
    // A branch whose pattern binds the name hides it in the whole branch, pattern included.
    if (!子.是(节点::模式匹配分支, 2)) return false;
    std::vector<名称> 新变量们 = 读取模式匹配新变量(子[0]);
    return std::find(新变量们.begin(), 新变量们.end(), 名) != 新变量们.end();
  });
}

std::vector<名称> 读取式自由硬性变量(const 表达式& 式) {
  std::vector<名称> 名们;
  遍历(式, [&](const 表达式& 子) {
    if (子.是(节点::自由变量)) 名们.push_back(子.变量名());
    return !子.自由名摘要().为空();
  });
  return 名们;
}

bool 含自由变量(名称 名, const 表达式& 式) {
  return 出现于(名, 式, [](const 表达式&) { return false; });
}

int64_t 自由变量在式出现次数(名称 名, const 表达式& 式) {
  int64_t 次数 = 0;
  遍历(式, [&](const 表达式& 子) {
    次数 += 子.是(节点::自由变量) && 子.变量名() == 名;
    return 子.自由名摘要().可能含(名);
  });
  return 次数;
}

bool 自由变量在式顶层出现(const 表达式& 式, 名称 名) {
  return 出现于(名, 式,
                [](const 表达式& 子) { return 子.是(节点::拉姆达抽象) || 子.是(节点::拉姆达抽象带类型); });
}

std::vector<名称> 读取文件引用依赖(const 表达式& 式) {
  return 收集串(式, [](const 表达式& 子) {
    return 子.是(节点::文件引用节点, 0) || 子.是(节点::文件定义引用节点, 0) ||
           子.是(节点::文件定义内存引用节点, 0) || 子.是(节点::文件定义存储节点);
  });
}

std::vector<名称> 读取函数引用依赖(const 表达式& 式) {
  return 收集串(式, [](const 表达式& 子) { return 子.是(节点::函数引用节点, 0); });
}

bool 是直接变量(const 表达式& 式) {
  const 表达式& 内 = 去标注(式);
  return 内.是(节点::自由变量) || 内.是(节点::非自由变量节点, 0);
}

名称 读取直接变量(const 表达式& 式) {
  if (!是直接变量(式)) 发生事故("不是直接变量，而是{}", 去标注(式));
  return 去标注(式)->串();
}

bool 是文件引用节点(const 表达式& 式) { return 去标注(式).是(节点::文件引用节点, 0); }

名称 读取文件引用节点(const 表达式& 式) {
  if (!是文件引用节点(式)) 发生事故("不是文件引用节点，而是{}", 去标注(式));
  return 去标注(式)->串();
}

bool 表达式是返回自由变量(const 表达式& 式) {
  // Ordinal 1 is the nearest binder, so nothing needs opening to recognise the variable of this
  // one.
  return 式.是(节点::绑定) && 式.绑定体().是(节点::绑定变量) && 式.绑定体().绑定序数() == 1;
}

bool 是直接返回自由变量绑定(上下文& 境, const 表达式& 式) {
  // A direct variable has no children, so this spares opening the binder for any larger body.
  if (!式.是(节点::绑定) || 去标注(式.绑定体()).子数() > 0) return false;
  auto [名, 体] = 解构抽象(境, 式);
  return 是直接变量(体) && 读取直接变量(体) == 名;
}

bool 表达式相等(const 表达式& 甲, const 表达式& 乙) {
  if (!甲.是(节点::自由变量) || !乙.是(节点::自由变量))
    发生事故("表达式相等只可判断自由变量相等，却得到了{}，{}", 甲, 乙);
  return 甲.变量名() == 乙.变量名();
}

bool 结构相同(const 表达式& 甲, const 表达式& 乙) {
  if (甲.同一(乙)) return true;
  检查栈深();
  // Binders match whatever their hints; their bodies are then compared as children, where
  // differing child counts also fail.
  bool 头相同 = 甲.是(节点::绑定) ? 乙.是(节点::绑定) : 甲.节点名() == 乙.节点名();
  return 头相同 &&
         std::equal(甲.子式().begin(), 甲.子式().end(), 乙.子式().begin(), 乙.子式().end(), 结构相同);
}

int64_t 计算表达式复杂度(const 表达式& 式, int64_t 上限) {
  int64_t 复杂度 = 0;
  遍历(式, [&](const 表达式& 子) {
    // Tested before counting, so a tree of ten nodes with a limit of 3 gives 3.
    if (复杂度 >= 上限) return false;
    复杂度 += 子.是式节点();
    return true;
  });
  return 复杂度;
}

void 表达式收集元素(上下文& 境, 函数引用<void(const 表达式&)> 收集, const 表达式& 式) {
  检查栈深();
  收集(式);
  // The binder itself has been collected by now; opening it lets `收集` see a free variable in place
  // of a bound one.
  if (式.是(节点::绑定)) return 表达式收集元素(境, 收集, 解构抽象(境, 式).体);
  for (const 表达式& 子 : 式.子式()) 表达式收集元素(境, 收集, 子);
}

}  // namespace 琪
