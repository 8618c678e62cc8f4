#pragma once

// The stack of the expression parser. It is persistent: a reading that pushes or pops shares every cell
// below with the readings it came from, so that forking a reading costs nothing.

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "编译器核心/编译数据/操作符/操作符数据结构.h"

namespace 琪 {

/// The drafts of an operand in source order, as a shared rope: a reduction joins its operands' drafts
/// without copying them.
class 草稿串 {
 public:
  草稿串() = default;
  草稿串(const 草稿串& 另);
  草稿串(草稿串&& 另) noexcept : 节_(std::exchange(另.节_, nullptr)) {}
  草稿串& operator=(草稿串 另) noexcept {
    std::swap(节_, 另.节_);
    return *this;
  }
  ~草稿串();

  /// One draft, or a rope to join.
  struct 片;

  static 草稿串 单个(语义标记草稿 草稿);
  /// The pieces in order; empty ropes among them leave no trace.
  static 草稿串 连接(std::vector<片> 片们);

  bool 为空() const { return 节_ == nullptr; }
  std::vector<语义标记草稿> 展开() const;

 private:
  struct 节;

  static void 释放(节* 节) noexcept;

  节* 节_ = nullptr;
};

struct 草稿串::片 {
  片(语义标记草稿 草稿) : 草稿(草稿), 单(true) {}
  片(草稿串 子) : 子(std::move(子)) {}

  草稿串 子;
  语义标记草稿 草稿{};
  bool 单 = false;
};

struct 草稿串::节 {
  uint32_t 引用数 = 1;
  std::vector<片> 片们;
};

inline 草稿串::草稿串(const 草稿串& 另) : 节_(另.节_) {
  if (节_) ++节_->引用数;
}
inline 草稿串::~草稿串() {
  if (节_ && --节_->引用数 == 0) 释放(节_);
}

/// The candidates of a keyword: most keywords have one to three, which are kept inline.
class 符序列 {
 public:
  符序列() = default;
  符序列(std::initializer_list<符序> 诸) {
    for (符序 候 : 诸) push_back(候);
  }
  explicit 符序列(std::span<const 符序> 诸) {
    for (符序 候 : 诸) push_back(候);
  }

  void push_back(符序 候) {
    if (数_ < 内容量) {
      内_[数_] = 候;
    } else {
      if (数_ == 内容量) 外_.assign(内_, 内_ + 内容量);
      外_.push_back(候);
    }
    ++数_;
  }
  size_t size() const { return 数_; }
  bool empty() const { return 数_ == 0; }
  const 符序* begin() const { return 数_ <= 内容量 ? 内_ : 外_.data(); }
  const 符序* end() const { return begin() + 数_; }
  const 符序& operator[](size_t 序) const { return begin()[序]; }
  operator std::span<const 符序>() const { return {begin(), 数_}; }

 private:
  static constexpr size_t 内容量 = 3;
  符序 内_[内容量];
  uint32_t 数_ = 0;
  std::vector<符序> 外_;
};

/// One element of the stack.
struct 栈素 {
  enum class 形 : uint8_t { 栈操作符, 栈绑定, 栈式, 栈文件结尾 };

  static 栈素 栈操作符(符序列 符序们, 名称 关键词) {
    栈素 素{形::栈操作符};
    素.符序们 = std::move(符序们);
    素.关键词 = 关键词;
    return 素;
  }
  static 栈素 栈绑定(名称 名, std::vector<名称> 前注释, std::vector<名称> 后注释) {
    栈素 素{形::栈绑定};
    素.名 = 名;
    素.前注释 = std::move(前注释);
    素.后注释 = std::move(后注释);
    return 素;
  }
  static 栈素 栈式(表达式 式, 草稿串 草稿们) {
    栈素 素{形::栈式};
    素.式 = std::move(式);
    素.草稿们 = std::move(草稿们);
    return 素;
  }
  static 栈素 栈文件结尾() { return 栈素{形::栈文件结尾}; }

  bool 是(形 种) const { return 种类 == 种; }

  形 种类;
  /// A keyword that was read: the candidate readings (operator, index of the keyword in its template) and
  /// the keyword as written.
  符序列 符序们;
  名称 关键词;
  /// A binder name with the comments written before and after it.
  名称 名;
  std::vector<名称> 前注释, 后注释;
  /// A parsed operand with its drafts.
  表达式 式;
  草稿串 草稿们;
};

/// A stack, top first; the default value is the empty stack. Copies share their cells.
class 栈 {
 public:
  栈() = default;
  栈(const 栈& 另);
  栈(栈&& 另) noexcept : 格_(std::exchange(另.格_, nullptr)) {}
  栈& operator=(栈 另) noexcept {
    std::swap(格_, 另.格_);
    return *this;
  }
  ~栈();

  bool 为空() const { return 格_ == nullptr; }
  size_t 长度() const;
  const 栈素& 顶() const;
  /// The stack without its top.
  const 栈& 下() const;
  /// The stack without its `个数` top elements, which must exist.
  const 栈& 弹出(size_t 个数) const;
  /// The element at `序` from the top, which must exist.
  const 栈素& operator[](size_t 序) const { return 弹出(序).顶(); }
  栈 压入(栈素 素) const;

  /// Whether some `栈操作符` lies at or below the top.
  bool 有操作符() const;
  /// The nearest `栈操作符` at or below the top that waits for the next keyword of its operator, each of its
  /// candidates wanting one, and that has not had it yet; an empty stack when there is none. Later ones
  /// are found from the stack below it.
  栈 最近开放() const;
  /// For a stack topped by such an element, the next one down that still waits.
  栈 下一开放() const;

  /// Whether both are the very same cells.
  bool 同一(const 栈& 另) const { return 格_ == 另.格_; }

  /// The keywords that the readings at and below the top wait for, as the parser computed them for this
  /// cell; shared by every reading that holds the cell.
  std::shared_ptr<const std::vector<符序>>& 待续缓存() const;

 private:
  struct 格;

  explicit 栈(格* 格) : 格_(格) {}
  static void 释放(格* 格) noexcept;

  格* 格_ = nullptr;
};

struct 栈::格 {
  uint32_t 引用数 = 1;
  uint32_t 长度;
  bool 有操作符;
  栈素 素;
  栈 下;
  // Not counted: the cells are this one or among those below it.
  const 格* 最近开放;
  const 格* 其下开放;
  mutable std::shared_ptr<const std::vector<符序>> 待续;
};

inline 栈::栈(const 栈& 另) : 格_(另.格_) {
  if (格_) ++格_->引用数;
}
inline 栈::~栈() {
  if (格_ && --格_->引用数 == 0) 释放(格_);
}
inline size_t 栈::长度() const { return 格_ ? 格_->长度 : 0; }
inline const 栈素& 栈::顶() const { return 格_->素; }
inline const 栈& 栈::下() const { return 格_->下; }
inline bool 栈::有操作符() const { return 格_ && 格_->有操作符; }
inline std::shared_ptr<const std::vector<符序>>& 栈::待续缓存() const { return 格_->待续; }

std::string 栈素表示(const 栈素& 素);
/// "（已反转）" and the elements from the bottom up, joined by "··".
std::string 栈表示(const 栈& 栈);
/// The same for elements given from the bottom up.
std::string 栈表示(std::span<const 栈素> 自底向上);

}  // namespace 琪
