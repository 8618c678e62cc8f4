#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/总集.h"
#include "编译器核心/编译步骤/求值正则变换/求值正则变换内部.h"

namespace 琪 {
namespace {

/// A let whose value is a call with the multi-argument form: the one shape that needs a continuation.
bool 是绑定调用(const 表达式& 式) {
  if (!式.是(节点::内联虑, 2) || !式[1].是(节点::绑定)) return false;
  const 表达式& 调用 = 式[0];
  return 调用.是(节点::函数调用, 2) && 调用[1].是(节点::参数节点) && 调用[1]->参式().是多参数();
}

// The rest of the body becomes the continuation that the call's result is passed to. The rest is taken
// under its binder as it stands, which the continuation's parameter replaces; only the call moves under the
// binder of the continuation's variable.
表达式 绑定调用变换(上下文& 境, const 表达式& 式) {
  const 表达式& 调用 = 式[0];
  名称 续延变量 = 新名(境);
  名称 标签 = 境.下个字符序数("合并点");
  名称 参数 = 新名(境);
  表达式 合并点 = 式节点({节点::拉姆达抽象续延, 标签}, {绑定(参数, 续延传递变换(境, 式[1].绑定体()))});
  表达式 其余 = 简单内联虑变换(境, 绑定变量移入(调用, 1), [&](名称 值) {
    return 式节点(节点::内联虑, {式节点({节点::函数调用续延, 标签}, {自由变量(值)}),
                                 构造抽象(境, "合并点最终结果无返回", [](名称 果) { return 自由变量(果); })});
  });
  表达式 果 = 式节点(节点::内联虑, {合并点, 绑定(续延变量, 其余)});
  编译调试打印行(境, "cps_info", "续延传递变换：将{}，转换为{}", 调用, 果);
  return 果;
}

}  // namespace

表达式 续延传递变换(上下文& 境, const 表达式& 式) {
  检查栈深();
  编译调试打印行(境, "cps_info", "正在续延传递变换：{}", 式);
  表达式 果 = 是绑定调用(式) ? 绑定调用变换(境, 式)
                             : 正则形式统一变换([&](const 表达式& 子) { return 续延传递变换(境, 子); }, 式);
  编译调试打印行(境, "cps_info", "续延传递变换，输入：{}输出：{}", 式, 果);
  return 果;
}

}  // namespace 琪
