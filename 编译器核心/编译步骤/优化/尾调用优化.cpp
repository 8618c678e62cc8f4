/*
 * Walks a definition carrying a flag that says whether the current expression ends a function's
 * body, and turns the multi-argument calls met while it is set into tail calls. Entering a lambda
 * sets the flag. Callees, arguments, conditions and let values clear it.
 */
#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"
#include "编译器核心/编译步骤/优化/优化内部.h"

namespace 琪 {
namespace {

class 尾调用标记器 {
 public:
  尾调用标记器(上下文& 境) : 境_(境) {}

  表达式 标记(bool 在尾位置, const 表达式& 式) {
    检查栈深();
    表达式 果 = 分派(在尾位置, 式);
    编译调试打印行(境_, "tco_result",
                   [&] { return fmt::format("尾调用优化，输入：{}。，，，，输出：{}", 式, 果); });
    return 果;
  }

 private:
  auto 下(bool 标志) {
    return [this, 标志](const 表达式& 子) { return 标记(标志, 子); };
  }

  表达式 分派(bool 在尾位置, const 表达式& 式) {
    if (式.是(节点::绑定)) return 抽象表达式操作(境_, 式, 下(在尾位置));
    if (式.是(节点::拉姆达抽象, 1)) return 映射子式(式, 下(true));
    if (式.是(节点::函数调用, 2) && 式[1].是(节点::参数节点) && 式[1]->参式().是多参数())
      return 标记调用(在尾位置, 式);
    if (式.是(节点::爻分支节点, 3) || 式.是(节点::内联虑, 2)) {
      size_t 序 = 0;
      // Child 0 is the condition or the let's value, whose result is still needed afterwards, so
      // only later children inherit the flag.
      return 映射子式(式, [&](const 表达式& 子) { return 标记(序++ > 0 && 在尾位置, 子); });
    }
    // What contification leaves: the let body, and the continuation's body, end the function as the let did.
    if (式.是(节点::顺序执行节点, 2)) {
      size_t 序 = 0;
      return 映射子式(式, [&](const 表达式& 子) {
        if (序++ > 0) return 标记(在尾位置, 子);
        // Handled here because the generic path at the end would clear the flag for the
        // continuation's body.
        if (子.是(节点::拉姆达抽象续延, 1)) return 映射子式(子, 下(在尾位置));
        return 标记(false, 子);
      });
    }
    return 表达式统一操作(境_, 下(false), 式);
  }

  表达式 标记调用(bool 在尾位置, const 表达式& 式) {
    int64_t 个数 = 式[1]->参式().个数;
    表达式 头 = 标记(false, 式[0]);
    表达式 参数节点 = 映射子式(式[1], 下(false));
    if (在尾位置) return 分组函数调用式(尾多参数形(个数), 头, 参数节点.子式());
    if (头.同一(式[0]) && 参数节点.同一(式[1])) return 式;
    return 式节点(节点::函数调用, {头, 参数节点});
  }

  上下文& 境_;
};

}  // namespace

// Starts false, so a call outside any lambda keeps its ordinary form.
表达式 尾调用优化顶层(上下文& 境, const 表达式& 式) { return 尾调用标记器(境).标记(false, 式); }

}  // namespace 琪
