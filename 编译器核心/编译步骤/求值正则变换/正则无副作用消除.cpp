#include "基础/散列表.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/总集.h"
#include "编译器核心/编译步骤/求值正则变换/求值正则变换内部.h"

namespace 琪 {
namespace {

// The pass needs no names, so it enters binders without opening them: opening renames the inner binders
// that share the hint, and in a long body every hint may be shared, which would make each let cost the
// whole rest of the body. Indices that reach out of a subtree are handled here instead.

bool 是变量(const 表达式& 值) {
  const 表达式& 内 = 去标注(值);
  return 内.是(节点::绑定变量) || 是直接变量(内);
}

/// Whether `值` is free of side effects; its loose indices stand for variables, which are.
bool 无副作用(上下文& 境, const 表达式& 值) {
  if (值.松散上界() == 0) return 表达式无副作用(境, 值);
  表达式 占位 = 自由变量(境.名("（正则无副作用消除占位）"));
  return 表达式无副作用(境, 改写(值, 1, [&](const 表达式& 子, int64_t 深度) -> 表达式 {
                          if (子.松散上界() < 深度) return 子;
                          return 子.是(节点::绑定变量) ? 占位 : 表达式();
                        }));
}

// A let goes when its value is a variable, which then stands wherever the let's variable stood, or when its
// value is free of side effects and nothing uses it once its body is clean (so a chain of unused lets goes
// at once). Removing a let and substituting its variable one at a time would rebuild the rest of the body at
// every let, so the pass first decides every let in one walk, counting uses inside out, and then rebuilds
// the tree in a second walk that maps each index to its place in the result. The value of a let that stays
// is left as it is, but for its indices.
enum class 去留 : uint8_t { 其他, 变量, 留, 去 };

class 消除器 {
 public:
  explicit 消除器(上下文& 境) : 境_(境) {}

  表达式 消除(const 表达式& 式) {
    计数(式, true);
    return 重建(式, true);
  }

 private:
  // The first walk: `用们_` has a use count per enclosing binder, or the binder whose uses it counts when
  // its let's value is that binder's variable.
  struct 用 {
    int64_t 次数 = 0;
    int64_t 归 = -1;
  };

  去留 判定(const 表达式& 式) {
    if (!式.是(节点::内联虑, 2) || !式[1].是(节点::绑定)) return 去留::其他;
    auto 位 = 判定们_.find(式.地址());
    if (位 != 判定们_.end()) return 位->second;
    去留 果 = 去留::其他;
    if (无副作用(境_, 式[0])) 果 = 是变量(式[0]) ? 去留::变量 : 去留::留;
    判定们_.emplace(式.地址(), 果);
    return 果;
  }

  int64_t 所指(int64_t 序数) const {
    int64_t 处 = int64_t(用们_.size()) - 序数;
    if (处 < 0) return -1;
    return 用们_[size_t(处)].归 >= 0 ? 用们_[size_t(处)].归 : 处;
  }

  void 计数(const 表达式& 式, bool 清理) {
    检查栈深();
    if (式.松散上界() == 0 && !清理) return;
    if (式.是(节点::绑定变量)) {
      if (int64_t 处 = 所指(式.绑定序数()); 处 >= 0) ++用们_[size_t(处)].次数;
      return;
    }
    if (式.是(节点::绑定)) {
      用们_.push_back({});
      计数(式.绑定体(), 清理);
      用们_.pop_back();
      return;
    }
    去留 判 = 清理 ? 判定(式) : 去留::其他;
    if (判 == 去留::变量) {
      const 表达式& 内 = 去标注(式[0]);
      用们_.push_back({0, 内.是(节点::绑定变量) ? 所指(内.绑定序数()) : -1});
      计数(式[1].绑定体(), true);
      用们_.pop_back();
      return;
    }
    if (判 == 去留::留 || 判 == 去留::去) {
      用们_.push_back({});
      计数(式[1].绑定体(), true);
      bool 无用 = 用们_.back().次数 == 0;
      用们_.pop_back();
      判定们_[式.地址()] = 无用 ? 去留::去 : 去留::留;
      if (!无用) 计数(式[0], false);
      return;
    }
    for (const 表达式& 子 : 式.子式()) 计数(子, 清理);
  }

  // The second walk: per enclosing binder of the input, how many binders of the result enclose the place
  // of its variable, and the tree (in the result at that depth) that replaces the variable, if any.
  struct 位置 {
    int64_t 深度;
    表达式 代;
  };

  表达式 变量(const 表达式& 式) const {
    int64_t 序数 = 式.绑定序数();
    int64_t 处 = int64_t(位置们_.size()) - 序数;
    // An index that reaches past the tree keeps its distance past it.
    if (处 < 0)
      return 深度_ == int64_t(位置们_.size()) ? 式 : 绑定变量(序数 - int64_t(位置们_.size()) + 深度_);
    const 位置& 位 = 位置们_[size_t(处)];
    if (位.代) return 绑定变量移入(位.代, 深度_ - 位.深度);
    int64_t 新序数 = 深度_ - 位.深度 + 1;
    return 新序数 == 序数 ? 式 : 绑定变量(新序数);
  }

  表达式 入绑定(const 表达式& 绑定式, bool 清理) {
    ++深度_;
    位置们_.push_back({深度_, {}});
    表达式 体 = 重建(绑定式.绑定体(), 清理);
    位置们_.pop_back();
    --深度_;
    return 体.同一(绑定式.绑定体()) ? 绑定式 : 绑定(绑定式.可能名(), std::move(体));
  }

  // The body of a let whose binder goes, its variable standing for `代`.
  表达式 去绑定(const 表达式& 绑定式, 表达式 代) {
    位置们_.push_back({深度_, std::move(代)});
    表达式 体 = 重建(绑定式.绑定体(), true);
    位置们_.pop_back();
    return 体;
  }

  表达式 重建(const 表达式& 式, bool 清理) {
    检查栈深();
    if (式.松散上界() == 0 && !清理) return 式;
    if (式.是(节点::绑定变量)) return 变量(式);
    if (式.是(节点::绑定)) return 入绑定(式, 清理);
    去留 判 = 清理 ? 判定(式) : 去留::其他;
    if (判 == 去留::变量) return 去绑定(式[1], 重建(式[0], false));
    if (判 == 去留::去) return 去绑定(式[1], 表达式());
    if (判 == 去留::留) {
      表达式 值 = 重建(式[0], false);
      表达式 体 = 入绑定(式[1], true);
      if (值.同一(式[0]) && 体.同一(式[1])) return 式;
      return 式节点(节点::内联虑, {std::move(值), std::move(体)});
    }
    return 映射子式(式, [&](const 表达式& 子) { return 重建(子, 清理); });
  }

  上下文& 境_;
  散列表<const void*, 去留> 判定们_;
  std::vector<用> 用们_;
  std::vector<位置> 位置们_;
  int64_t 深度_ = 0;
};

}  // namespace

表达式 正则无副作用消除顶层(上下文& 境, const 表达式& 式) { return 消除器(境).消除(式); }

}  // namespace 琪
