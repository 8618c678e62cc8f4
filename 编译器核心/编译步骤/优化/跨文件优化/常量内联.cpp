#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译数据/抽象绑定树结构/查询.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"
#include "编译器核心/编译步骤/优化/优化内部.h"
#include "编译器核心/编译步骤/优化/基础工具/表达式带定义操作.h"

namespace 琪 {
namespace {

constexpr int64_t 起始次数 = 6;

/// A free variable under any projections and annotations, which may be copied instead of bound.
bool 参数表达式可以被安全替换(const 表达式& 式) {
  if (式.是(节点::自由变量)) return true;
  if (式.是(节点::元组解构节点, 1) || 式.是(节点::自由变量标注节点, 1))
    return 参数表达式可以被安全替换(式[0]);
  return false;
}

/// A lambda whose body captures the continuation (try, call with the current continuation) must keep its
/// own frame: the capture returns through it.
bool 体是续延调用(const 表达式& 函) { return 函[0].是(节点::绑定) && 函[0].绑定体().是(节点::续延调用节点); }

class 常量内联器 {
 public:
  常量内联器(上下文& 境) : 境_(境) {}

  表达式 内联(int64_t 剩余次数, const 命名环境& 环境, const 表达式& 式) {
    检查栈深();
    编译调试打印行(境_, "fun_inline", [&] { return fmt::format("正在常量内联：{}，{}", 剩余次数, 式); });
    if (式.是(节点::元组解构节点, 1)) return 内联投影(剩余次数, 环境, 式);
    if (式.是(节点::内联虑, 2)) return 内联虑(剩余次数, 环境, 式);
    if (式.是(节点::函数调用)) return 内联调用(剩余次数, 环境, 式);
    return 统一内联(剩余次数, 环境, 式);
  }

 private:
  表达式 统一内联(int64_t 剩余次数, const 命名环境& 环境, const 表达式& 式) {
    return 表达式带定义统一操作(
        境_, [&](const 命名环境& 内, const 表达式& 子) { return 内联(剩余次数, 内, 子); }, 环境, 式);
  }

  bool 检查内联条件(const 表达式& 式) {
    return 表达式无副作用(境_, 式) && 计算表达式复杂度(式, 境_.配置.优化内联复杂度) < 境_.配置.优化内联复杂度;
  }

  const 表达式& 选取元素(const 命名环境& 环境, const 表达式& 式, const 表达式& 元组) {
    int64_t 序 = 式->数();
    if (序 < 0 || size_t(序) >= 元组.子数())
      发生事故("序数错误72，原定义{}序数：{}，长度：{}{}", 式, 序, 元组.子数(), 环境);
    return 元组[size_t(序)];
  }

  void 打印(std::string_view 结果, const 表达式& 式, const 表达式& 定义) {
    编译调试打印行(境_, "fun_inline",
                   [&] { return fmt::format("{}元组解构节点内联，{}，定义：{}", 结果, 式, 定义); });
  }

  表达式 内联投影(int64_t 剩余次数, const 命名环境& 环境, const 表达式& 式) {
    const 表达式& 子 = 式[0];
    if (是直接变量(子)) {
      编译调试打印行(境_, "fun_inline", [&] { return fmt::format("元组解构节点内联，{}", 式); });
      表达式 定义 = 找到名称(环境, 读取直接变量(子));
      if (定义.是(节点::元组构造节点)) {
        const 表达式& 元素 = 选取元素(环境, 式, 定义);
        if (!检查内联条件(元素)) {
          打印("【失败1】【内联条件失败】", 式, 元素);
          return 式;
        }
        打印("【成功1】", 式, 元素);
        if (剩余次数 > 0) return 内联(剩余次数 - 1, 环境, 元素);
        ++留有余事_;
        return 元素;
      }
      // Structures of other files are not looked into yet.
      if (是文件引用节点(定义)) return 式;
      打印("【失败3】【定义不对】", 式, 定义);
      return 式;
    }
    if (是文件引用节点(子)) return 式;
    if (子.是(节点::元组构造节点)) {
      const 表达式& 元素 = 选取元素(环境, 式, 子);
      if (表达式无副作用(境_, 子)) {
        打印("【成功4】", 式, 元素);
        return 内联(剩余次数, 环境, 元素);
      }
      打印("【失败4】【内联条件失败】", 式, 元素);
    }
    表达式 果 = 统一内联(剩余次数, 环境, 式);
    // A child that has changed may now be a variable or a tuple, which another walk would look into.
    if (!果.同一(式)) ++留有余事_;
    return 果;
  }

  /// A let of `值` over `绑定式`, or just the body when its name is unused and `值` can be dropped.
  表达式 构造内联虑(const 表达式& 值, const 表达式& 绑定式, const 表达式& 原式 = {}) {
    if (!抽象是有名的(境_, 绑定式) && 表达式无副作用(境_, 值)) return 解构无名抽象(绑定式);
    if (原式 && 值.同一(原式[0]) && 绑定式.同一(原式[1])) return 原式;
    return 式节点(节点::内联虑, {值, 绑定式});
  }

  表达式 内联虑(int64_t 剩余次数, const 命名环境& 环境, const 表达式& 式) {
    表达式 值 = 内联(剩余次数, 环境, 式[0]);
    表达式 体 = 带定义绑定递归(境_, 环境, 值, 式[1],
                               [&](const 命名环境& 内, const 表达式& 子) { return 内联(剩余次数, 内, 子); });
    return 构造内联虑(值, 体, 式);
  }

  表达式 内联调用(int64_t 剩余次数, const 命名环境& 环境, const 表达式& 式) {
    头与参数 调用 = 解构函数调用式(式);
    int64_t 此前余事 = 留有余事_;
    表达式 头 = 内联(剩余次数, 环境, 调用.头);
    bool 头已尽 = 留有余事_ == 此前余事 && !调试已启用(境_, "fun_inline");
    return 进行定义内联(剩余次数, 环境, 头, 调用.参数们, 式, 头已尽);
  }

  /// `函` applied to `参们`, reduced while it is a one-parameter lambda. `原式` is the call as it came, given
  /// back when nothing changes. `已尽` says that `函` is what a walk that left nothing undone made, and so
  /// what walking it again would give back.
  表达式 进行定义内联(int64_t 剩余次数, const 命名环境& 环境, const 表达式& 函, 表达式段 参们,
                      const 表达式& 原式 = {}, bool 已尽 = false) {
    检查栈深();
    if (参们.empty()) {
      if (已尽) return 函;
      if (剩余次数 > 0) return 内联(剩余次数 - 1, 环境, 函);
      ++留有余事_;
      return 函;
    }
    if (函.是(节点::拉姆达抽象, 1) && 函->参式() == 多参数形(1) && !体是续延调用(函)) {
      const 表达式& 参数 = 参们.front();
      const 表达式& 体 = 函[0];
      // A body that does not use its parameter comes out of the substitution as it was, so what the walk
      // of the head left nothing undone in stays so: in a chain of such calls nested n deep, walking each
      // reduced body again would cost n².
      bool 体已尽 = 已尽 && 体.是(节点::绑定) && 体.绑定体().松散上界() == 0;
      if (参数表达式可以被安全替换(参数))
        return 进行定义内联(剩余次数, 环境, 式替换(参数, 体), 参们.subspan(1), {}, 体已尽);
      表达式 参数值 = 内联(剩余次数, 环境, 参数);
      表达式 绑 = 构造抽象(境_, "常量内联参数值", [&](名称 名) {
        命名环境 内 = 添加声明不改变名(境_, "98", 环境, 名, 参数值);
        return 进行定义内联(剩余次数, 内, 式替换不重复名(境_, 名, 体), 参们.subspan(1), {}, 体已尽);
      });
      return 构造内联虑(参数值, 绑);
    }
    // A body put here by a reduction has not been walked with its argument.
    if (!原式 && !已尽) ++留有余事_;
    表达式列 后参数们;
    后参数们.reserve(参们.size());
    bool 原样 =
        bool(原式) && 函.同一(原式[0]) && 原式.子数() == 2 && 原式[1]->参式() == 多参数形(std::ssize(参们));
    for (const 表达式& 参数 : 参们) {
      后参数们.push_back(内联(剩余次数, 环境, 参数));
      原样 = 原样 && 后参数们.back().同一(参数);
    }
    if (原样) return 原式;
    return 分组函数调用式(多参数形(std::ssize(后参数们)), 函, 后参数们);
  }

  上下文& 境_;
  /// How many times a walk has left in its result something that walking it again would change. A walk
  /// during which it stays put made a result that walking again under the same definitions gives back.
  int64_t 留有余事_ = 0;
};

}  // namespace

表达式 常量内联带环境顶层(上下文& 境, 名称, const 命名环境& 环境, const 表达式& 式) {
  return 常量内联器(境).内联(起始次数, 环境, 式);
}

}  // namespace 琪
