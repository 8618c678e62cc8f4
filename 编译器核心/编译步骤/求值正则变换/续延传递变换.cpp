#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/总集.h"
#include "编译器核心/编译步骤/求值正则变换/求值正则变换内部.h"

namespace 琪 {
namespace {

/// A let whose value is a call with the multi-argument form: the one shape that needs a continuation.
bool 是绑定调用(const 表达式& 式) {
  if (!式.是(节点::内联虑, 2)) return false;
  const 表达式& 调用 = 式[0];
  return 调用.是(节点::函数调用, 2) && 调用[1].是(节点::参数节点) && 调用[1]->参式().是多参数();
}

// The rest of the body becomes the continuation that the call's result is passed to.
表达式 绑定调用变换(上下文& 境, const 表达式& 式) {
  const 表达式& 调用 = 式[0];
  auto 其余 = [&](名称 结果) { return 续延传递变换(境, 式替换(自由变量(结果), 式[1])); };
  表达式 果 = 创建合并点(境, 元续延(其余), [&](可有元续延 继续) {
    return 继续 ? 简单内联虑变换(境, 调用, *继续) : 简单内联虑变换(境, 调用);
  });
  编译调试打印行(境, "cps_info", "续延传递变换：将{}，转换为{}", 调用, 果);
  return 果;
}

}  // namespace

表达式 续延传递变换(上下文& 境, const 表达式& 式) {
  检查栈深();
  编译调试打印行(境, "cps_info", "正在续延传递变换：{}", 式);
  表达式 果 = 是绑定调用(式) ? 绑定调用变换(境, 式)
                             : 正则形式统一变换(
                                   境, [&](const 表达式& 子) { return 续延传递变换(境, 子); }, 式);
  编译调试打印行(境, "cps_info", "续延传递变换，输入：{}输出：{}", 式, 果);
  return 果;
}

}  // namespace 琪
