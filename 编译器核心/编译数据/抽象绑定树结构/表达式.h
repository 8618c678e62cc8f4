#pragma once

// The one tree of every stage: immutable, shared and locally nameless.

#include <cassert>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "基础/栈.h"
#include "编译器核心/编译数据/抽象绑定树结构/节点名称.h"

namespace 琪 {

/// A set of names that may err towards "present". The mask answers for small sets; the range of numbers for
/// long chains, whose names were interned in order and would fill any mask.
class 名称摘要 {
 public:
  名称摘要() = default;
  explicit 名称摘要(名称 名) : 掩码_(位(名)), 最小_(名.编号()), 最大_(名.编号()) {}

  bool 为空() const { return 掩码_ == 0; }
  bool 可能含(名称 名) const { return (掩码_ & 位(名)) && 最小_ <= 名.编号() && 名.编号() <= 最大_; }
  bool 可能相交(const 名称摘要& 另) const {
    return (掩码_ & 另.掩码_) && 最小_ <= 另.最大_ && 另.最小_ <= 最大_;
  }

  void 并入(const 名称摘要& 另) {
    掩码_ |= 另.掩码_;
    最小_ = std::min(最小_, 另.最小_);
    最大_ = std::max(最大_, 另.最大_);
  }

 private:
  static uint32_t 位(名称 名) { return uint32_t{1} << 名.编号() % 32; }

  uint32_t 掩码_ = 0;
  uint32_t 最小_ = UINT32_MAX;
  uint32_t 最大_ = 0;
};

class 表达式;
using 表达式列 = std::vector<表达式>;
using 表达式段 = std::span<const 表达式>;

/// A counted reference to a tree. The default value is "no tree", which serves as the empty optional.
class 表达式 {
 public:
  表达式() = default;
  表达式(const 表达式& 另) : 体_(另.体_) {
    if (体_) ++体_->引用数;
  }
  表达式(表达式&& 另) noexcept : 体_(std::exchange(另.体_, nullptr)) {}
  表达式& operator=(表达式 另) noexcept {
    std::swap(体_, 另.体_);
    return *this;
  }
  ~表达式() {
    if (体_ && --体_->引用数 == 0) 释放(体_);
  }

  explicit operator bool() const { return 体_ != nullptr; }

  /// Whether both are the very same node, which is more than being equal.
  bool 同一(const 表达式& 另) const { return 体_ == 另.体_; }
  /// A key for tables about nodes, while the node lives.
  const void* 地址() const { return 体_; }

  节点 种类() const { return 体_->名.种类(); }
  bool 是(节点 种) const { return 种类() == 种; }
  bool 是(节点 种, size_t 子式数) const { return 是(种) && 子数() == 子式数; }
  bool 是式节点() const { return 种类() < 节点::绑定; }

  /// The kind and its fields: `式->串()`, `式->参式()`.
  const 节点名称& 节点名() const { return 体_->名; }
  const 节点名称* operator->() const { return &体_->名; }

  /// A node's children. A binder has its body as the only one, a variable has none.
  表达式段 子式() const { return {体_->子式(), 子数()}; }
  size_t 子数() const { return 体_->子数; }
  const 表达式& operator[](size_t 序) const {
    assert(序 < 子数());
    return 体_->子式()[序];
  }

  /// A binder's hint, or no name.
  名称 可能名() const { return 体_->名.串(); }
  /// A binder's body, unopened.
  const 表达式& 绑定体() const { return (*this)[0]; }
  /// A bound variable's index; 1 is the nearest binder.
  int64_t 绑定序数() const { return 体_->名.数(); }
  /// A free variable's name.
  名称 变量名() const { return 体_->名.串(); }

  /// How many binders outside the tree its indices reach; 0 when it is locally closed.
  int64_t 松散上界() const { return 体_->松散上界; }
  const 名称摘要& 自由名摘要() const { return 体_->自由名; }
  const 名称摘要& 提示摘要() const { return 体_->提示; }

  /// Of a binder: whether its body holds a binder of the same hint. The summary of hints cannot tell for a
  /// long body, so the answer is found when first asked and kept here (see `体内有同提示绑定`).
  enum class 同提示 : uint8_t { 未知, 无, 有 };
  同提示 同提示事实() const { return 体_->同提示状态; }
  void 记同提示事实(同提示 事实) const { 体_->同提示状态 = 事实; }

 private:
  friend class 节点构造器;

  // The children follow in the same allocation.
  struct 存储 {
    表达式* 子式() { return reinterpret_cast<表达式*>(this + 1); }

    节点名称 名;
    uint32_t 子数;
    uint32_t 引用数 = 1;
    uint32_t 松散上界 = 0;
    名称摘要 自由名, 提示;
    同提示 同提示状态 = 同提示::未知;
  };

  static void 释放(存储* 体) noexcept;

  存储* 体_ = nullptr;
};

/// Builds a node in place: set every child, then call `完成`.
class 节点构造器 {
 public:
  节点构造器(const 节点名称& 名, size_t 子数);

  表达式& operator[](size_t 序) { return 式_.体_->子式()[序]; }
  表达式 完成();

 private:
  表达式 式_;
};

表达式 式节点(const 节点名称& 名, 表达式段 子式 = {});
/// A node whose children are `前` and then `后`.
表达式 式节点(const 节点名称& 名, 表达式段 前, 表达式段 后);
inline 表达式 式节点(const 节点名称& 名, std::initializer_list<表达式> 子式) {
  return 式节点(名, 表达式段(子式));
}

/// A binder over `体` as it stands; `可能名` may be no name. `进行抽象` is the one that binds a name.
表达式 绑定(名称 可能名, 表达式 体);
表达式 绑定变量(int64_t 序数);
表达式 自由变量(名称 名);

/// `式` with `变换` applied to its children in order, or `式` itself if none changes. A binder is not opened.
template <class 函>
表达式 映射子式(const 表达式& 式, 函&& 变换) {
  检查栈深();
  for (size_t 序 = 0; 序 < 式.子数(); ++序) {
    表达式 新子 = 变换(式[序]);
    if (新子.同一(式[序])) continue;
    节点构造器 新式(式.节点名(), 式.子数());
    for (size_t 前 = 0; 前 < 序; ++前) 新式[前] = 式[前];
    新式[序] = std::move(新子);
    while (++序 < 式.子数()) 新式[序] = 变换(式[序]);
    return 新式.完成();
  }
  return 式;
}

/// The rewrite under every binder operation. `规则(式, 深度)` gives a subtree's replacement, or no tree to
/// have its children rewritten; the depth grows by one under each binder.
template <class 函>
表达式 改写(const 表达式& 式, int64_t 深度, const 函& 规则) {
  if (表达式 新式 = 规则(式, 深度)) return 新式;
  int64_t 内深度 = 深度 + 式.是(节点::绑定);
  return 映射子式(式, [&](const 表达式& 子) { return 改写(子, 内深度, 规则); });
}

/// Calls `访问` on the tree in pre-order without opening binders, and skips what is below a `false`.
template <class 函>
void 遍历(const 表达式& 式, const 函& 访问) {
  检查栈深();
  if (!访问(式)) return;
  for (const 表达式& 子 : 式.子式()) 遍历(子, 访问);
}

/// A top-level definition. Its ordinal is its position in the file's list.
struct 文件定义 {
  名称 名;
  bool 公开 = true;
  表达式 式;
};

using 文件定义列 = std::vector<文件定义>;
using 表达式树组 = 文件定义列;

/// A file's declarations, each wrapped in the nodes that carry its comments.
using 带注释声明列 = 表达式列;

/// A parsed file: its declarations, wrapped in their comments, and the comments after the last.
struct 带注释编译单元 {
  带注释声明列 声明列;
  std::vector<名称> 文件尾注释;
};

}  // namespace 琪
