#pragma once

// The one-line notation in which every message shows trees. A tree formats as it: `发生事故("未有：{}", 式)`.

#include <string>

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

std::string 表达式表示(const 表达式& 式);

/// Appends the notation of `式` to `文`, and stops early once `文` is longer than `字节上限`, unless
/// "log_print_tree" is listed: the trace then covers the whole tree.
void 追加表达式表示(std::string& 文, const 表达式& 式, size_t 字节上限 = SIZE_MAX);

std::string 表达式列表示(表达式段 式们);
std::string 树组表示(const 表达式树组& 组);
std::string 节点名称表示(const 节点名称& 名);
std::string 参式表示(参数形式 参式);
std::string_view 定义透明性表示(定义透明性 透明性);

/// The last segment of a path.
std::string_view 构造器文件名表示(std::string_view 路径);

/// `文` with each line break written as "「：换行：」".
std::string 字符串表示转义(std::string_view 文);

/// The names with `分隔` between them.
std::string 名称间合(std::string_view 分隔, std::span<const 名称> 名们);

}  // namespace 琪

template <>
struct fmt::formatter<琪::表达式> : 琪::无选项格式化 {
  auto format(const 琪::表达式& 式, format_context& 处) const { return 写出(琪::表达式表示(式), 处); }
};

template <>
struct fmt::formatter<琪::节点名称> : 琪::无选项格式化 {
  auto format(const 琪::节点名称& 名, format_context& 处) const { return 写出(琪::节点名称表示(名), 处); }
};
