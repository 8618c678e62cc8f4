#pragma once

// What the builtin operators are made of, for the files that define and gather them.

#include <span>
#include <string_view>

#include "编译器核心/编译数据/操作符/操作符数据结构.h"

namespace 琪 {

/// Most operators draw their number when they are built; "〇之〇" and "〇于〇" take one drawn before.
enum class 标号来源 : uint8_t { 抽取, 结构投影符, 函数调用操作符 };

/// A builtin operator before it is built. Its components follow from the template.
struct 内建操作符定义 {
  std::string_view 符名;
  阐述函数 阐述;
  /// Becomes `操作符::参数`.
  int64_t 参数 = 0;
  标号来源 来源 = 标号来源::抽取;
};

/// The 33 operators of statements, declarations, projections, calls, sequences and matches, in build order.
std::span<const 内建操作符定义> 内建操作符对象定义();
/// The 8 lambda and function-type operators, in build order.
std::span<const 内建操作符定义> 内建操作符类型定义();
/// The 41 templates of the classical set, in set order.
std::span<const std::string_view> 文言符集符名();

inline constexpr std::string_view 参数个数不匹配 = "内65：操作符参数个数不匹配";
/// Raises `消息` unless there is one operand per hole of `符`.
void 须有操作数(const 操作符& 符, 表达式段 操作数, std::string_view 消息 = 参数个数不匹配);

/// The index to the right of "〇中〇": a numeral or an integer node, through comment wrappers.
int64_t 解析元组解构序数(上下文& 境, const 表达式& 式);

// The elaborations, by construct.

表达式 阐述顺序执行(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);
表达式 阐述内联虑(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);
表达式 阐述递归内联虑(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);
表达式 阐述类型判断(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);
表达式 阐述顶层文件操作(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);
表达式 阐述顶层构造声明(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);
表达式 阐述顶层类型声明(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);
表达式 阐述顶层定义声明(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);

表达式 阐述结构投影(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);
表达式 阐述括号(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);
表达式 阐述字符串拼接(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);
表达式 阐述函数调用(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);
表达式 阐述隐函数调用(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);
表达式 阐述普通函数类型(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);

表达式 阐述对子构造(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);
表达式 阐述对子类型(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);
表达式 阐述逗号序列(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);
表达式 阐述非空通用序列(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);
表达式 阐述尾逗号通用序列(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);
表达式 阐述空通用序列(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);
表达式 阐述对子解构(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);

表达式 阐述模式匹配分支(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);
表达式 阐述模式匹配分支汇总(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);
表达式 阐述模式匹配(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);
表达式 阐述爻分支(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);
表达式 阐述外部调用(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);
表达式 阐述外部调用头(上下文& 境, const 操作符& 符, 名称 文件, 表达式段 操作数);

}  // namespace 琪
