#pragma once

// The compile caches as the stages read them. The driver says where a source file's caches lie and owns the
// writing; whatever a stage reads here is read and parsed at most once per run.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "基础/散列表.h"
#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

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

/// The run's memo of tree-group caches, by cache path. A cache read once, or noted, is not read again.
class 树组缓存表 {
 public:
  using 输出路径函数 = std::function<std::string(std::string_view 源文件)>;

  explicit 树组缓存表(上下文& 境) : 境_(境) {}

  /// Sets the driver's output path of a source file, which the stage's suffix follows.
  void 设定输出路径(输出路径函数 输出路径);

  std::string 缓存文件路径(名称 源文件, std::string_view 阶段) const;
  /// The group of the stage; valid until the same cache is noted again.
  const 已读树组& 读取(名称 源文件, std::string_view 阶段);
  /// Makes `组` the stage's content for the rest of the run, as a write does before the file is written.
  void 记下(名称 源文件, std::string_view 阶段, 表达式树组 组);

 private:
  已读树组*& 索引项(名称 源文件, std::string_view 阶段);

  上下文& 境_;
  输出路径函数 输出路径_;
  散列表<std::string, std::unique_ptr<已读树组>> 表_;
  // By stage and source file under the current output paths, so that a hit computes no path. A run knows few
  // stages.
  std::vector<std::pair<std::string, 散列表<名称, 已读树组*>>> 索引_;
};

/// The checked definitions of a source file, from its "检查后定义" cache.
const 已读树组& 读检查后定义(上下文& 境, 名称 源文件);

}  // namespace 琪
