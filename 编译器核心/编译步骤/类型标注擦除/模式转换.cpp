/*
 * Turns a branch pattern into the tree that the match compiler reads, in which a constructor is an
 * ordinal node with its explicit fields as children. The conversion recurses through tuples and
 * constructor arguments, keeps variables, booleans, strings and integers as they are, and raises
 * on other shapes.
 */
#include "基础/错误.h"
#include "编译器核心/编译数据/抽象绑定树结构/命名环境.h"
#include "编译器核心/编译步骤/类型标注擦除/类型标注擦除内部.h"

namespace 琪 {
namespace {

[[noreturn]] void 不支持(const 命名环境& 环境, const 表达式& 模式) {
  发生事故("不支持的模式匹配项{}，环境：\n{}", 模式, 命名环境表示(环境));
}

bool 是爻常量(const 表达式& 模式) {
  return 模式.是(节点::内建节点, 0) && (模式->常量() == 内建爻阳 || 模式->常量() == 内建爻阴);
}

struct 模式转换器 {
  表达式 转(const 表达式& 模式) const {
    检查栈深();
    switch (模式.种类()) {
      case 节点::模式匹配新变量: return 模式;
      case 节点::唯一构造器节点:
        if (模式.子数() != 1) break;
        // The constructor's only child, its type, is dropped; children of the new node are fields
        // from here on.
        return 式节点({节点::展开后唯一构造器节点, 模式->数()});
      case 节点::内建节点:
        if (!是爻常量(模式)) break;
        return 模式;
      case 节点::字符串节点:
      case 节点::整数节点:
        if (模式.子数() != 0) break;
        return 模式;
      case 节点::元组构造节点: return 映射子式(模式, [&](const 表达式& 子) { return 转(子); });
      case 节点::函数调用:
        if (模式.子数() < 1) break;
        return 转调用(模式);
      default: break;
    }
    不支持(环境, 模式);
  }

  /// A constructor applied in the pattern: its explicit arguments become its fields, the implicit ones go.
  表达式 转调用(const 表达式& 调用) const {
    表达式 头 = 转(调用[0]);
    if (!头.是(节点::展开后唯一构造器节点)) 发生事故("期待展开后节点或新变量，不可以被调用{}", 调用);
    // Starting from the head's own fields lets nested calls accumulate: a head already holding 甲,
    // applied to 乙, gives the fields 甲, 乙.
    表达式列 字段们(头.子式().begin(), 头.子式().end());
    for (const 表达式& 参数 : 调用.子式().subspan(1)) {
      bool 是参数节点 = 参数.是(节点::参数节点) && (参数->参式() == 显式 || 参数->参式() == 隐式);
      if (!是参数节点) 发生事故("模式函数调用脊不是参数节点");
      if (参数->参式() == 隐式) continue;
      // One argument node may hold several children, and each becomes a field of its own.
      for (const 表达式& 子 : 参数.子式()) 字段们.push_back(转(子));
    }
    return 式节点(头.节点名(), 字段们);
  }

  const 命名环境& 环境;
};

}  // namespace

表达式 转换模式匹配模式(上下文&, const 命名环境& 环境, const 表达式& 模式) {
  return 模式转换器{环境}.转(模式);
}

}  // namespace 琪
