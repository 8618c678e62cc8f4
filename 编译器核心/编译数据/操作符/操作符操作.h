#pragma once

// Queries on operators that the parser and the builtin operators rely on.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "编译器核心/编译数据/操作符/操作符数据结构.h"

namespace 琪 {

/// "〇", "□" or the keyword.
std::string_view 组件表示(const 组件& 件);
/// The template name, the template rebuilt from the components, and the number: 〇于〇(〇于〇)(19).
std::string 操作符表示(const 操作符& 符);

/// Whether the template begins or ends with an operand hole. Raises for an empty template.
bool 操作符是开放的(const 操作符& 符);
/// Raises "获取组件序数超出范围！" past the end.
const 组件& 获取组件(const 操作符& 符, int64_t 序);
inline const 组件& 获取符序组件(符序 对) { return 获取组件(*对.符, 对.序); }
/// Raises "不是字符串组件" for a hole.
std::string_view 读取组件字符串(const 组件& 件);
/// Raises "不是字符串" when the component is a hole.
std::string_view 获取操作符组件字符串(const 操作符& 符, int64_t 序);

/// One pair per keyword of the template, in template order.
std::vector<符序> 获取操作符的所有关键字(const 操作符& 符);
/// `符` paired with `跳过数` when its first `跳过数` components are holes and the next is a keyword.
std::optional<符序> 获取操作符的继续关键字(int64_t 跳过数, const 操作符& 符);
inline std::optional<符序> 获取操作符的开始关键字(const 操作符& 符) { return 获取操作符的继续关键字(0, 符); }
/// Every operator of `集` whose template starts with a keyword, paired with 0, in set order.
std::vector<符序> 获取所有开始关键词(操作符集 集);
/// Every operator of `集` whose first `跳过数` components are holes and whose next one is a keyword.
std::vector<符序> 获取所有继续关键词(int64_t 跳过数, 操作符集 集);

/// The bound name of a binder operand: a free variable, through any single-child comment wrappers.
名称 获取绑定字符串(const 表达式& 式);
/// The keyword after the binder hole that follows component `序`, if there is one.
std::optional<std::string_view> 获取随后的绑定信息(const 操作符& 符, int64_t 序);

}  // namespace 琪
