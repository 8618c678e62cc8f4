#pragma once

// The documentation of source files: each file's public names with their types as text and their
// descriptions from the source comments.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "基础/名称.h"
#include "基础/散列表.h"
#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

struct 文档名称 {
  std::string 名称;
  std::string 类型表示;
  /// Empty when the name has none.
  std::string 说明;
};

struct 文档模块 {
  /// The path as the pages show it.
  std::string 显示名;
  /// The path as the run passed it.
  std::string 源路径;
  /// In the order of the file's definition list.
  std::vector<文档名称> 名称们;
};

/// A named declaration with the non-empty text of its top-level comments.
struct 说明对 {
  琪::名称 名称;
  std::string 说明;
};

inline bool 非空字符串(std::string_view 文) { return !文.empty(); }

/// The texts of both lists, empty ones left out, joined by a blank line.
std::string 合并注释(std::span<const 名称> 前, std::span<const 名称> 后);

/// The declaration under its top-level comment wrappers and then its other outer comment wrappers.
const 表达式& 声明真实内容(const 表达式& 声明);

/// The name that a constructor, type or definition declaration declares: that of its first child, under
/// comment wrappers.
std::optional<名称> 声明名称(const 表达式& 声明);

/// The comments around the statement of a declaration; "" when it has no top-level comment wrapper.
std::string 声明顶层注释(const 表达式& 声明);

/// The named declarations that carry comments, in source order.
std::vector<说明对> 收集声明说明(表达式段 声明们);

/// Each name's descriptions in list order joined by a blank line.
using 说明索引 = 散列表<名称, std::string>;
说明索引 索引声明说明(std::span<const 说明对> 说明们);

/// The descriptions in the comments of the file, from the run's parse of it when there is one.
std::vector<说明对> 读取模块说明(上下文& 境, 名称 文件路径);

/// Whether the name is one that syntax analysis gives to an anonymous top-level expression.
bool 内部匿名名称吗(std::string_view 名称);

/// The public, not anonymous definitions of `定义们`, the first of which has the ordinal `序数`. When several
/// fail, the last failing one raises.
std::vector<文档名称> 收集公开名称(名称 文件路径, int64_t 序数, const 文件定义列& 定义们,
                                   const 说明索引& 说明们);

/// The path below `根目录` without the root and its separator; any other path unchanged.
std::string 相对显示路径(std::string_view 根目录, std::string_view 路径);

/// The module of a file whose checked definitions are in the cache.
文档模块 构建文档模块(上下文& 境, std::string_view 根目录, const std::string& 文件路径);
std::vector<文档模块> 构建文档模块们(上下文& 境, std::string_view 根目录,
                                     std::span<const std::string> 路径们);

int64_t 统计公开名称(std::span<const 文档模块> 模块们);

}  // namespace 琪
