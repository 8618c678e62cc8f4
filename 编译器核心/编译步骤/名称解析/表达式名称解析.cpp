/*
 * Rebuilds an expression tree with its free names and namespace projections resolved, annotating
 * names and binders with source ranges when searching is on. 解析 passes each node to 按形解析, which
 * picks a handler by node kind, and the handlers come back to 解析 for the children. The walk keeps
 * a stack of binders, from which bound indices count back, and a stack of ranges for each pattern
 * variable. Handlers must visit names in the order the source writes them, because the searches
 * move forward through the text.
 */
#include "编译器核心/编译步骤/名称解析/表达式名称解析.h"

#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译数据/语言服务信息/语言服务信息.h"

namespace 琪 {
namespace {

class 表达式名称解析 {
 public:
  表达式名称解析(上下文& 境, const 名称解析作用域& 域, bool 搜索源码)
      : 境_(境), 域_(域), 搜索源码_(搜索源码), 无名_(境.名("")) {}

  void 压入源码绑定(const 名称解析源码绑定& 绑定) { 源码绑定们_.push_back(绑定); }

  表达式 解析(const 表达式& 式, bool 允许命名空间) {
    检查栈深();
    表达式 果 = 按形解析(式);
    // Tested on the result, so a name that became a namespace only through resolution is caught
    // too.
    if (!允许命名空间 && 是裸命名空间(果))
      发生事故("命名空间不是一等值，不能作为参数、返回值、类型或数据使用：{}", 果->串());
    return 果;
  }

 private:
  表达式 按形解析(const 表达式& 式) {
    switch (式.种类()) {
      case 节点::自由变量: return 解析自由变量(式);
      case 节点::绑定变量: return 解析绑定变量(式);
      case 节点::绑定: return 解析绑定(式);
      case 节点::模式匹配分支:
        if (式.子数() == 2) return 解析匹配分支(式);
        break;
      case 节点::结构投影:
      case 节点::结构投影带序数:
        if (式.子数() == 1) return 解析之投影(式->串(), 式[0]);
        break;
      case 节点::内联虑:
        if (是递归虑(式)) return 解析递归虑(式);
        if (式.子数() == 2 && 式[1].是(节点::绑定)) return 解析普通虑(式);
        break;
      default: break;
    }
    return 映射子式(式, [&](const 表达式& 子) { return 解析(子, false); });
  }

  static bool 是递归虑(const 表达式& 式) {
    return 式.子数() == 2 && 式[0].是(节点::递归节点, 2) && 式[0][1].是(节点::绑定) && 式[1].是(节点::绑定);
  }

  // Pattern variables hide every other meaning of their name.
  表达式 解析自由变量(const 表达式& 式) {
    名称 名 = 式.变量名();
    if (auto 处 = 模式绑定们_.find(名); 处 != 模式绑定们_.end() && !处->second.empty()) {
      源码范围 绑定范围 = 处->second.back();
      // A pattern variable stays a free variable; it gains only its range and a link to its
      // innermost binding.
      std::optional<源码名称范围> 找到 = 找下个名称(名);
      if (!找到) return 式;
      记录定义位置信息(境_, 找到->范围, 绑定范围);
      return 标注范围(找到->范围, 式);
    }
    表达式 解 = 名称解析自由变量(境_, 域_, 式);
    return 标注普通名称(名, 解);
  }

  表达式 解析绑定变量(const 表达式& 式) {
    int64_t 序 = 式.绑定序数();
    if (序 < 1 || size_t(序) > 源码绑定们_.size()) 发生事故("索引异常");
    // Index 1 is the innermost binder: with three on the stack, index 1 reads element 2 and index
    // 3 reads element 0.
    名称解析源码绑定 绑定 = 源码绑定们_[源码绑定们_.size() - size_t(序)];
    if (绑定.名.文本().empty()) return 式;
    std::optional<源码名称范围> 找到 = 找下个名称(绑定.名);
    if (!找到) return 式;
    if (绑定.范围) 记录定义位置信息(境_, 找到->范围, *绑定.范围);
    return 标注范围(找到->范围, 式);
  }

  表达式 解析绑定(const 表达式& 式) {
    名称解析源码绑定 项 = 绑定源码名称范围(式.可能名());
    表达式 新体 = 在绑定下解析(项, 式.绑定体());
    return 重建绑定(式, 项, std::move(新体));
  }

  表达式 解析匹配分支(const 表达式& 式) {
    // No pattern variable of an enclosing branch is seen inside a pattern.
    auto 外模式绑定们 = std::exchange(模式绑定们_, {});
    表达式 新模式 = 解析(式[0], false);
    模式绑定们_ = std::move(外模式绑定们);
    // Only variables with a range are collected, so the dereference below has a value.
    std::vector<名称解析源码绑定> 新绑定们 = 收集模式源码绑定(新模式);
    // Pushed from the right, so that the leftmost of a name is on top.
    for (auto 项 = 新绑定们.rbegin(); 项 != 新绑定们.rend(); ++项) 模式绑定们_[项->名].push_back(*项->范围);
    表达式 新体 = 解析(式[1], false);
    // One pop for each push, also when a name occurs twice. The emptied vector stays in the table,
    // which is why 解析自由变量 tests for emptiness as well as presence.
    for (const 名称解析源码绑定& 项 : 新绑定们) 模式绑定们_[项.名].pop_back();
    return 重建(式, {新模式, 新体});
  }

  表达式 解析之投影(名称 投影名, const 表达式& 基) {
    表达式 新基;
    if (基.是(节点::自由变量)) {
      // An earlier definition hides an alias of the same name; a base that is neither is resolved
      // as an expression that may be a namespace.
      新基 = 名称解析查找当前绑定(域_, 基.变量名());
      if (!新基) {
        if (名称 文件 = 名称解析查找命名空间(域_, 基.变量名())) 新基 = 命名空间式(文件);
      }
    }
    if (!新基) 新基 = 解析(基, true);
    if (!是裸命名空间(新基)) 发生事故("名称解析后的“之”左侧不是命名空间：{}；投影：{}", 新基, 投影名);
    名称 文件 = 新基->串();
    表达式 引用 = 名称解析文件投影(境_, 文件, 投影名);
    if (!引用) 发生事故("命名空间中没有名称：{}，文件：{}", 投影名, 文件);
    return 标注普通名称(投影名, 引用);
  }

  // The source writes one binder, 递归虑□其〇者〇而〇, for the two of the tree.
  表达式 解析递归虑(const 表达式& 式) {
    const 表达式& 递归 = 式[0];
    // One search serves both binders: the same entry is pushed for the value and again for the
    // body, so uses in either link to one range.
    名称解析源码绑定 项 = 绑定源码名称范围(式[1].可能名());
    表达式 新首 = 解析(递归[0], false);
    表达式 新值 = 在绑定下解析(项, 递归[1].绑定体());
    表达式 新体 = 在绑定下解析(项, 式[1].绑定体());
    // The inner binder is rebuilt with an empty entry, so only the outer one carries the range
    // annotation.
    表达式 新递归 = 重建(递归, {新首, 重建绑定(递归[1], {无名_, {}}, std::move(新值))});
    return 重建(式, {新递归, 重建绑定(式[1], 项, std::move(新体))});
  }

  // The binder stands before the value in the source, 虑□者〇而〇.
  表达式 解析普通虑(const 表达式& 式) {
    名称解析源码绑定 项 = 绑定源码名称范围(式[1].可能名());
    表达式 新值 = 解析(式[0], false);
    表达式 新体 = 在绑定下解析(项, 式[1].绑定体());
    return 重建(式, {新值, 重建绑定(式[1], 项, std::move(新体))});
  }

  表达式 在绑定下解析(const 名称解析源码绑定& 项, const 表达式& 体) {
    源码绑定们_.push_back(项);
    表达式 新体 = 解析(体, false);
    源码绑定们_.pop_back();
    return 新体;
  }

  名称解析源码绑定 绑定源码名称范围(名称 可能名) {
    if (!可能名) return {无名_, {}};
    if (std::optional<源码名称范围> 找到 = 找下个绑定(可能名)) return {找到->源码名, 找到->范围};
    // Without a range, uses are still looked for under the written spelling but get no link to the
    // binder.
    return {源码书写名(境_, 可能名), {}};
  }

  表达式 标注普通名称(名称 名, const 表达式& 式) {
    std::optional<源码名称范围> 找到 = 找下个名称(名);
    if (!找到) return 式;
    return 标注引用语言服务信息(境_, 找到->范围, 式);
  }

  表达式 标注范围(const 源码范围& 范围, const 表达式& 式) {
    return 式节点({节点::源码范围标注节点, 境_.保管(范围)}, {式});
  }

  /// The binder `原` over `新体`, which carries the binder's range inside when it has one.
  表达式 重建绑定(const 表达式& 原, const 名称解析源码绑定& 项, 表达式 新体) {
    if (项.范围) 新体 = 式节点({节点::源码绑定范围标注节点, 境_.保管(*项.范围)}, {std::move(新体)});
    if (新体.同一(原.绑定体())) return 原;
    return 绑定(原.可能名(), std::move(新体));
  }

  // Children are compared by identity, so a node whose children did not change is returned itself
  // and its subtree stays shared.
  static 表达式 重建(const 表达式& 原, std::initializer_list<表达式> 子式) {
    size_t 序 = 0;
    for (const 表达式& 子 : 子式) {
      if (!子.同一(原[序++])) return 式节点(原.节点名(), 子式);
    }
    return 原;
  }

  std::optional<源码名称范围> 找下个名称(名称 名) {
    if (!搜索源码_) return {};
    return 查找下个名称源码范围(境_, 名);
  }

  std::optional<源码名称范围> 找下个绑定(名称 名) {
    if (!搜索源码_) return {};
    return 查找下个绑定源码范围(境_, 名);
  }

  上下文& 境_;
  // Held by reference, so the scope must outlive the resolver.
  const 名称解析作用域& 域_;
  bool 搜索源码_;
  名称 无名_;
  /// The binders around, the innermost last.
  std::vector<名称解析源码绑定> 源码绑定们_;
  /// The ranges of the pattern variables in scope, the innermost last.
  散列表<名称, std::vector<源码范围>> 模式绑定们_;
};

}  // namespace

表达式 进行名称解析表达式(上下文& 境, const 名称解析作用域& 域, const 名称解析选项& 选项, const 表达式& 式) {
  表达式名称解析 解析器(境, 域, 选项.搜索源码);
  if (选项.外绑定) 解析器.压入源码绑定(*选项.外绑定);
  return 解析器.解析(式, 选项.允许命名空间);
}

}  // namespace 琪
