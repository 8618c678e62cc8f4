#pragma once

// The compile caches: one JSON file per source file and stage, read and parsed at most once per run. The
// driver says where a source file's caches lie; the stages read and write them here.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "基础/散列表.h"
#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

/// The stages of the per-file chain, by the names that their files bear.
namespace 阶段名 {
inline constexpr std::string_view 文件依赖 = "文件依赖";
inline constexpr std::string_view 抽象语法 = "抽象语法";
inline constexpr std::string_view 语义标记 = "语义标记";
inline constexpr std::string_view 检查后定义 = "检查后定义";
inline constexpr std::string_view 语言服务 = "语言服务";
inline constexpr std::string_view 擦除后形式 = "擦除后形式";
inline constexpr std::string_view 优化后形式 = "优化后形式";
inline constexpr std::string_view 闭包形式 = "闭包形式";
inline constexpr std::string_view 求值正则形式 = "求值正则形式";
inline constexpr std::string_view 代码生成形式 = "代码生成形式";
}  // namespace 阶段名

/// A tree group as a cache holds it, with the position of the first entry of each name.
class 已读树组 {
 public:
  explicit 已读树组(表达式树组 组);

  const 表达式树组& 组() const { return 组_; }
  /// The position of the first entry called `名`.
  std::optional<size_t> 投影(名称 名) const;

 private:
  表达式树组 组_;
  散列表<名称, size_t> 首位_;
};

/// The run's memo of tree-group caches, by cache path, and the record of the cache files that the run wrote.
class 树组缓存表 {
 public:
  using 输出路径函数 = std::function<std::string(std::string_view 源文件)>;

  explicit 树组缓存表(上下文& 境) : 境_(境) {}

  /// Sets the driver's output path of a source file, which the stage's suffix follows.
  void 设定输出路径(输出路径函数 输出路径);

  std::string 缓存文件路径(名称 源文件, std::string_view 阶段) const;
  /// Whether the cache file is on disk now, whatever the memo holds.
  bool 存在(名称 源文件, std::string_view 阶段);

  /// The group of the stage; valid until the same cache is noted again.
  const 已读树组& 读取(名称 源文件, std::string_view 阶段);
  /// The checked definitions as the run holds them, or else as `检查后定义组反序列化仅类型` reads their file,
  /// which is not kept: the run's last reader wants their types only.
  表达式树组 读取检查后定义类型(名称 源文件);
  /// Makes `组` the stage's content for the rest of the run, as a write does before the file is written.
  void 记下(名称 源文件, std::string_view 阶段, 表达式树组 组);
  /// Notes `组`, then writes its file whole.
  void 写入(名称 源文件, std::string_view 阶段, 表达式树组 组);

  /// A string list, stored as a group with an entry named by each string.
  std::vector<名称> 读串列(名称 源文件, std::string_view 阶段);
  void 写串列(名称 源文件, std::string_view 阶段, std::span<const 名称> 串们);

  /// Counts the file at `路径` as written by this run, after every write noted before.
  void 记下写入(const std::string& 路径);
  /// Where the file stands among this run's writes; nothing for a file that the run did not write.
  std::optional<uint64_t> 写入次序(const std::string& 路径) const;

 private:
  已读树组*& 索引项(名称 源文件, std::string_view 阶段);

  上下文& 境_;
  输出路径函数 输出路径_;
  散列表<std::string, std::unique_ptr<已读树组>> 表_;
  // By stage and source file under the current output paths, so that a hit computes no path. A run knows few
  // stages.
  std::vector<std::pair<std::string, 散列表<名称, 已读树组*>>> 索引_;
  散列表<std::string, uint64_t> 写入次序_;
  uint64_t 写入数_ = 0;
};

/// The checked definitions of a source file, from its "检查后定义" cache.
const 已读树组& 读检查后定义(上下文& 境, 名称 源文件);
/// The same for a reader that needs no definition's value: `树组缓存表::读取检查后定义类型`.
表达式树组 读检查后定义类型(上下文& 境, 名称 源文件);

}  // namespace 琪
