/*
 * Turns a builtin constant into a term. The three control builtins are written out as lambdas over
 * the runtime's exception handler; any other constant becomes lambdas over the parameters of its
 * type, ending in a builtin node that holds them. The control terms mark a capture with a 续延调用节点
 * and call the captured continuation like a function, a form that 当前续延调用转换 then rewrites.
 */
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译步骤/类型标注擦除/类型标注擦除内部.h"

namespace 琪 {
namespace {

// The control builtins as lambda terms over the runtime's current exception handler. A binder's name is
// drawn before its body is built, and a let's value before its name.
struct 内建项 {
  表达式 取处理器() const {
    return 式节点({节点::解析后外部调用节点无类型, 境.名("琪语_获取当前异常处理器")});
  }
  // Takes a name, not a term, so a new handler has to be bound by a let before it can be
  // installed.
  表达式 设处理器(名称 名) const {
    return 式节点({节点::解析后外部调用节点无类型, 境.名("琪语_设置当前异常处理器")}, {自由变量(名)});
  }
  static 表达式 调(const 表达式& 函数, const 表达式& 参数) { return 添加函数调用参数(函数, 显式, 参数); }
  static 表达式 调(名称 函数, const 表达式& 参数) { return 调(自由变量(函数), 参数); }
  static 表达式 投影(名称 元组, int64_t 序) { return 式节点({节点::元组解构节点, 序}, {自由变量(元组)}); }
  static 表达式 元() { return 式节点({节点::展开后内建节点, 内建有元}); }

  表达式 令(std::string_view 提示, 表达式 值, 函数引用<表达式(名称)> 体) const {
    表达式 绑 = 构造抽象(境, 提示, 体);
    return 式节点(节点::内联虑, {std::move(值), std::move(绑)});
  }
  // The binder is unnamed because the result of `值` is dropped; the let only makes it run before
  // `体`.
  static 表达式 先(表达式 值, 表达式 体) {
    return 式节点(节点::内联虑, {std::move(值), 进行无名抽象(std::move(体))});
  }
  表达式 函(std::string_view 提示, 函数引用<表达式(名称)> 体) const {
    return 式节点({节点::拉姆达抽象, 显式}, {构造抽象(境, 提示, 体)});
  }
  表达式 多态函(std::string_view 提示, 函数引用<表达式(名称)> 体) const {
    return 式节点({节点::拉姆达抽象, 隐式}, {进行无名抽象(函(提示, 体))});
  }
  表达式 捕获(std::string_view 提示, 函数引用<表达式(名称)> 体) const {
    return 式节点(节点::续延调用节点, {构造抽象(境, 提示, 体)});
  }

  表达式 抛出异常() const {
    return 多态函("异常字符串", [&](名称 串) {
      return 令("处理函数", 取处理器(), [&](名称 处理) { return 调(处理, 自由变量(串)); });
    });
  }

  表达式 尝试运行() const {
    return 多态函("尝试结构", [&](名称 结构) {
      return 捕获("尝试续延", [&](名称 续延) {
        return 令("先前异常处理器", 取处理器(), [&](名称 先前) {
          // The previous handler goes back before field 1 of the structure runs, so an exception
          // raised in there reaches the outer handler, not this one again.
          表达式 新处理 = 函("异常字符串", [&](名称 串) {
            return 先(设处理器(先前), 调(续延, 调(投影(结构, 1), 自由变量(串))));
          });
          return 令("新的异常处理器", std::move(新处理), [&](名称 处理) {
            return 先(设处理器(处理), 令("返回值", 调(投影(结构, 0), 元()), [&](名称 返回) {
                        return 先(设处理器(先前), 调(续延, 自由变量(返回)));
                      }));
          });
        });
      });
    });
  }

  表达式 以当前续延调用() const {
    return 多态函("续延调用函数", [&](名称 函数) {
      return 捕获("当前续延", [&](名称 续延) {
        return 令("先前异常处理器", 取处理器(), [&](名称 先前) {
          // The handler read at the capture is put back before the jump, since the early return
          // may come from code that has installed another.
          return 调(函数, 多态函("续延提前返回值",
                                 [&](名称 值) { return 先(设处理器(先前), 调(续延, 自由变量(值))); }));
        });
      });
    });
  }

  上下文& 境;
};

}  // namespace

表达式 内建常量展开(上下文& 境, 内建常量 常量) {
  switch (常量) {
    case 内建函数抛出异常: return 内建项{境}.抛出异常();
    case 内建函数尝试运行: return 内建项{境}.尝试运行();
    case 内建函数以当前续延调用: return 内建项{境}.以当前续延调用();
    default:
      return 展开构造器节点(境, 内建物类型(境, 常量), [&](表达式列 参数们) {
        return 式节点({节点::展开后内建节点, 常量}, 参数们);
      });
  }
}

}  // namespace 琪
