#include "编译器核心/编译数据/编译配置/编译期输出.h"
#include "编译器核心/编译步骤/类型检查/类型检查内部.h"

namespace 琪 {

void 尝试匹配合一(上下文& 境, 匹配合一上下文& 合一, const 表达式& 含变量类, const 表达式& 类) {
  匹配合一上下文 试 = 合一;
  // A child that should be a binder and is not raises; a failed trial keeps nothing in either case.
  try {
    if (结构比较携上下文(境, 试, 含变量类, 类)) return;
  } catch (const 事故&) {
    return;
  }
  合一 = std::move(试);
}

void 断言类型相等(上下文& 境, const 表达式& 甲, const 表达式& 乙) {
  std::optional<不相等> 差;
  try {
    差 = 结构比较(境, 甲, 乙);
  } catch (事故& 错) {
    追加检查上下文(错, [&] { return fmt::format("\n=====》》》》在检查类型相等时：{} = {}", 甲, 乙); });
    throw;
  }
  if (差) 发生事故("{}\n=====》》》》在检查类型相等时：{} = {}", 差->消息(), 甲, 乙);
}

表达式 对象子类型检查(上下文& 境, const 表达式& 对象, const 表达式& 合成类型, const 表达式& 检查类型) {
  详细调试打印行(境, [&] {
    return fmt::format("[D]正在进行对象子类型检查，对象：{}，合成类型：{}，检查类型：{}", 对象, 合成类型,
                       检查类型);
  });
  断言类型相等(境, 合成类型, 检查类型);
  return 对象;
}

}  // namespace 琪
