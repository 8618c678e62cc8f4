#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译数据/抽象绑定树结构/查询.h"
#include "编译器核心/编译步骤/优化/优化内部.h"
#include "编译器核心/编译步骤/优化/基础工具/表达式带定义操作.h"

namespace 琪 {
namespace {

/// Whether the variable `名` is only read through projections in `式`. Returning it, or binding it
/// to another name, would let the tuple outlive the frame it is built in as soon as a caller passes the
/// result on in a tail call.
bool 自由变量不逃脱(名称 名, const 表达式& 式) {
  检查栈深();
  switch (式.种类()) {
    case 节点::自由变量: return 式.变量名() != 名;
    case 节点::绑定变量: return true;
    case 节点::绑定: return 自由变量不逃脱(名, 式.绑定体());
    default: break;
  }
  if (式.是(节点::元组解构节点, 1) && 是直接变量(式[0])) return true;
  if (式.是(节点::爻分支节点, 3) || 式.是(节点::元组解构节点, 1) || 式.是(节点::内联虑, 2)) {
    bool 不逃脱 = true;
    for (const 表达式& 子 : 式.子式()) 不逃脱 = 自由变量不逃脱(名, 子) && 不逃脱;
    return 不逃脱;
  }
  return !自由变量在式出现(名, 式);
}

class 栈分配器 {
 public:
  栈分配器(上下文& 境) : 境_(境) {}

  表达式 优化(const 命名环境& 环境, const 表达式& 式) {
    检查栈深();
    if (是候选调用(式) && 参数不逃脱(环境, 式[0])) {
      const 表达式& 参数节点 = 式[1];
      表达式 栈元组 = 式节点(节点::栈元组构造节点, 参数节点[0].子式());
      return 统一优化(环境, 添加函数调用参数(式[0], 参数节点->参式(), 栈元组));
    }
    return 统一优化(环境, 式);
  }

 private:
  表达式 统一优化(const 命名环境& 环境, const 表达式& 式) {
    return 表达式带定义统一操作(
        境_, [this](const 命名环境& 内, const 表达式& 子) { return 优化(内, 子); }, 环境, 式);
  }

  // A tail call replaces the caller's frame, so a tuple that it passes must not live there: it stays on the
  // heap.
  static bool 是候选调用(const 表达式& 式) {
    return 式.是(节点::函数调用, 2) && 式[1].是(节点::参数节点, 1) && !式[1]->参式().是尾多参数() &&
           式[1][0].是(节点::元组构造节点, 1);
  }

  bool 参数不逃脱(const 命名环境& 环境, const 表达式& 头) {
    表达式 定义 = 命名环境读取具体定义式(境_, 环境, 头);
    if (!定义.是(节点::拉姆达抽象, 1)) return false;
    已开绑定 开 = 解构抽象(境_, 定义[0]);
    return 自由变量不逃脱(开.名, 开.体);
  }

  上下文& 境_;
};

}  // namespace

表达式 栈分配优化顶层(上下文& 境, 名称, const 表达式& 式) { return 栈分配器(境).优化(命名环境(), 式); }

}  // namespace 琪
