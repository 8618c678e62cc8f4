#include "基础/错误.h"
#include "编译器核心/编译步骤/类型标注擦除/类型标注擦除内部.h"

namespace 琪 {

// Code generation keeps a constructor's field count in one byte of the value.
constexpr size_t 构造器字段上限 = 250;

表达式 展开展开后唯一构造器节点(const 表达式& 式) {
  if (!式.是式节点() || !式.是(节点::展开后唯一构造器节点)) 发生事故("期待唯一构造器");
  if (式.子数() > 构造器字段上限) 发生事故("暂时不支持长度超过250的构造器");
  节点名称 名(节点::唯一构造器序数元组节点, 式->数(), int64_t(式.子数()));
  return 式节点(名, {式节点(节点::元组构造节点, 式.子式())});
}

}  // namespace 琪
