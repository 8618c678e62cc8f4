#pragma once

#include <memory>
#include <string>

#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"

namespace 琪 {

/// A local name with its type, or a file's definition with its type and value.
struct 条目 {
  bool 是本地条目() const { return !文件名; }

  名称 文件名;
  名称 名;
  表达式 类;
  表达式 物;
};

inline 条目 本地条目(名称 名, 表达式 类) { return {{}, 名, std::move(类), {}}; }
inline 条目 文件定义条目(名称 文件名, 名称 定义名, 表达式 类, 表达式 物) {
  return {文件名, 定义名, std::move(类), std::move(物)};
}

/// An immutable list of entries, newest first, that is cheap to copy and to extend.
///
/// Environments that grew from the same root share one hash index, which moves to whichever is asked. A walk
/// that goes down a tree and comes back therefore looks names up in constant time.
class 命名环境 {
 public:
  /// A new, empty root.
  命名环境();

  [[nodiscard]] 命名环境 前加(条目 项) const;

  /// The newest local entry called `名`, or null. Entries live as long as any environment of their root.
  const 条目* 查找本地(名称 名) const;
  /// The newest entry for that definition, or null.
  const 条目* 查找文件定义(名称 文件名, 名称 定义名) const;
  bool 含名称(名称 名) const { return 查找本地(名) != nullptr; }

  /// Every entry, newest first.
  std::vector<const 条目*> 条目们() const;

 private:
  struct 格;
  struct 仓库;

  命名环境(std::shared_ptr<仓库> 库, const 格* 头) : 库_(std::move(库)), 头_(头) {}

  std::shared_ptr<仓库> 库_;
  const 格* 头_ = nullptr;
};

std::string 条目表示(const 条目& 项);
/// One line for each entry, newest first.
std::string 命名环境表示(const 命名环境& 环境);

/// The type of the local `名`, or no tree.
表达式 解析单个名称(const 命名环境& 环境, 名称 名);
/// The same, raising if there is none.
表达式 找到名称(const 命名环境& 环境, 名称 名);
/// The local names, newest first. To test for one, use `含名称`.
std::vector<名称> 命名环境获取所有名称(const 命名环境& 环境);

/// A new root that holds the builtin constants under their display texts.
命名环境 默认命名环境(上下文& 境);

struct 已添声明 {
  名称 名;
  命名环境 环境;
};

/// Adds a local, under a fresh name if `名` is taken.
已添声明 添加声明(上下文& 境, const 命名环境& 环境, 名称 名, const 表达式& 类);
/// Adds a local whose name must be free; `前缀` starts the error otherwise.
命名环境 添加声明不改变名(上下文& 境, std::string_view 前缀, const 命名环境& 环境, 名称 名, const 表达式& 类);
/// Adds a pattern's variables, with their types left open.
命名环境 添加模式匹配声明(上下文& 境, 命名环境 环境, const 表达式& 模式);

}  // namespace 琪

template <>
struct fmt::formatter<琪::命名环境> : 琪::无选项格式化 {
  auto format(const 琪::命名环境& 环境, format_context& 处) const { return 写出(琪::命名环境表示(环境), 处); }
};
