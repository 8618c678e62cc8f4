// The binder operations that only look at indices or change hints.

#include <algorithm>

#include "编译器核心/编译数据/抽象绑定树结构/绑定操作.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"

namespace 琪 {
namespace {

constexpr std::string_view 调试标识符 = "binder_is_named";

std::string_view 爻表示(bool 值) { return 值 ? "阳" : "阴"; }

/// The context of each node between the first index that reaches `深度` and `式`, innermost first.
std::string 越界路径(int64_t 深度, const 表达式& 式) {
  检查栈深();
  int64_t 内深度 = 深度 + 式.是(节点::绑定);
  auto 越界子式 = std::find_if(式.子式().begin(), 式.子式().end(),
                               [&](const 表达式& 子) { return 子.松散上界() >= 内深度; });
  std::string 文 = 越界子式 == 式.子式().end() ? "" : 越界路径(内深度, *越界子式);
  return 文 += fmt::format("=》在试图减少序数为{}的变量，于表达式：{}时\n", 深度, 式);
}

bool 是内建名(名称 名) {
  return std::any_of(所有内建常量.begin(), 所有内建常量.end(),
                     [&](内建常量 常量) { return 名 == 内建常量表示(常量); });
}

}  // namespace

表达式 替换抽象名称(名称 名, const 表达式& 绑定式) {
  if (!绑定式.是(节点::绑定)) 发生事故("不可替换抽象于非绑定式");
  return 绑定(名, 绑定式.绑定体());
}

表达式 更新可能绑定名(上下文& 境, const 表达式& 绑定式) {
  return 更新可能绑定名特殊变换(
      境, [](std::string_view 名) { return std::string(名); }, 绑定式);
}

表达式 更新可能绑定名特殊变换(上下文& 境, 函数引用<std::string(std::string_view)> 变换,
                              const 表达式& 绑定式) {
  名称 名 = 获取可能绑定名(境, 绑定式);
  if (绑定式.可能名()) 名 = 境.下个字符序数(变换(fmt::format("{}_更新_", 名)));
  return 绑定(名, 绑定式.绑定体());
}

表达式 绑定变量少一(int64_t 深度, const 表达式& 式) {
  if (式.松散上界() >= 深度) 发生事故("无法减少绑定变量{}", 越界路径(深度, 式));
  return 式;
}

bool 绑定变量包括(const 上下文& 境, int64_t 深度, const 表达式& 式) {
  // The trace shows every node, so nothing may be skipped while it is on.
  if (式.松散上界() <= 深度 && !调试已启用(境, 调试标识符)) return 式.松散上界() == 深度;
  检查栈深();
  编译调试打印行(境, 调试标识符, "检查绑定变量包括{}", 式);
  bool 包括 = 式.是(节点::绑定变量) && 式.绑定序数() == 深度;
  if (包括) 编译调试打印行(境, 调试标识符, "找到绑定变量{}", 式);
  for (const 表达式& 子 : 式.子式()) 包括 |= 绑定变量包括(境, 深度 + 式.是(节点::绑定), 子);
  编译调试打印行(境, 调试标识符, "完成检查绑定变量包括{}{}", 爻表示(包括), 式);
  return 包括;
}

bool 抽象是有名的(const 上下文& 境, const 表达式& 绑定式) {
  编译调试打印行(境, 调试标识符, "检查抽象是有名的，{}", 绑定式);
  if (!绑定式.是(节点::绑定)) 发生事故("不可解构非抽象式：{}", 绑定式);
  bool 有名 = 绑定变量包括(境, 1, 绑定式.绑定体());
  编译调试打印行(境, 调试标识符, "抽象是有名的，结果：{}{}", 爻表示(有名), 绑定式);
  return 有名;
}

void 表达式完整性检查(int64_t 深度, const 表达式& 式) {
  检查栈深();
  if (式.是(节点::绑定变量) && 式.绑定序数() > 深度)
    发生事故("表达式不完整，出现绑定变量：{}", 式.绑定序数());
  if (式.是(节点::自由变量) && !是内建名(式.变量名()))
    发生事故("表达式不完整，出现自由变量：{}", 式.变量名());
  for (const 表达式& 子 : 式.子式()) 表达式完整性检查(深度 + 式.是(节点::绑定), 子);
}

}  // namespace 琪
