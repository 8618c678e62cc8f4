// Pattern matches, the boolean conditional and external calls.

#include "基础/错误.h"
#include "编译器核心/编译数据/操作符/内建操作符/内建操作符定义.h"

namespace 琪 {
namespace {

/// The branches of a branch, or of a branch list: any `模式匹配` node counts as one. None for anything else.
std::optional<表达式段> 分支们(const 表达式& 式) {
  if (式.是(节点::模式匹配分支)) return 表达式段(&式, 1);
  if (式.是(节点::模式匹配)) return 式.子式();
  return {};
}

表达式 前置于(const 表达式& 首, 表达式段 其余) { return 式节点(节点::模式匹配, {&首, 1}, 其余); }

}  // namespace

表达式 阐述模式匹配分支(上下文&, const 操作符& 符, 名称, 表达式段 操作数) {
  须有操作数(符, 操作数);
  return 式节点(节点::模式匹配分支, 操作数);
}

// Operands that are no branches leave this reading to others.
表达式 阐述模式匹配分支汇总(上下文&, const 操作符&, 名称, 表达式段 操作数) {
  if (操作数.size() != 2 || !操作数[0].是(节点::模式匹配分支)) return {};
  auto 右 = 分支们(操作数[1]);
  return 右 ? 前置于(操作数[0], *右) : 表达式();
}

表达式 阐述模式匹配(上下文&, const 操作符&, 名称, 表达式段 操作数) {
  auto 右 = 操作数.size() == 2 ? 分支们(操作数[1]) : std::nullopt;
  if (!右) 发生事故("内161：期待模式匹配分支");
  return 前置于(操作数[0], *右);
}

表达式 阐述爻分支(上下文&, const 操作符& 符, 名称, 表达式段 操作数) {
  须有操作数(符, 操作数, "内187：应该是3个");
  return 式节点(节点::爻分支节点, 操作数);
}

表达式 阐述外部调用(上下文&, const 操作符&, 名称, 表达式段 操作数) {
  if (操作数.size() != 2 || !操作数[0].是(节点::外部调用头节点, 1)) return {};
  return 式节点(节点::外部调用节点, {操作数[0][0], 操作数[1]});
}

表达式 阐述外部调用头(上下文&, const 操作符& 符, 名称, 表达式段 操作数) {
  须有操作数(符, 操作数, "外部调用头必须有一个名称");
  return 式节点(节点::外部调用头节点, 操作数);
}

}  // namespace 琪
