#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "基础/名称.h"
#include "编译器核心/编译数据/编译配置/全局配置.h"

namespace 琪 {

/// Everything that changes during a run. Names, and so trees, are valid only while their context lives.
class 上下文 {
 public:
  /// Builds the builtin operators, which take the first numbers of the run.
  上下文();
  ~上下文();
  上下文(const 上下文&) = delete;
  上下文& operator=(const 上下文&) = delete;

  /// Interns `文`.
  名称 名(std::string_view 文) { return 名称们_.驻留(文); }
  /// The name `文` if anything in the run has used it, else no name.
  名称 已有名(std::string_view 文) const { return 名称们_.查找(文); }

  int64_t 下个序数() { return ++序数_; }
  /// The counter as it stands, and putting it back there: a trial whose work is done again afterwards must
  /// not leave its draws behind.
  int64_t 当前序数() const { return 序数_; }
  void 恢复序数(int64_t 序数) { 序数_ = 序数; }

  /// A name that nothing has used yet: `基名` and the next ordinal, drawn again while the text is in use.
  名称 下个字符序数(std::string_view 基名) { return 下个字符序数(基名, {}); }
  名称 下个字符序数(名称 基名) { return 下个字符序数(基名.文本(), {}); }
  /// The same with `后缀` after the ordinal.
  名称 下个字符序数(std::string_view 基名, std::string_view 后缀);
  /// Whether `名` came from `下个字符序数`. Since a draw never hands out a name that the run has used, a name
  /// that a source file wrote before the draw is never one.
  bool 是序数名(名称 名) const { return 名 && 名.编号() < 序数名们_.size() && 序数名们_[名.编号()]; }

  /// Keeps `值` until the end of the run, for the node fields that are held by pointer.
  template <class 类>
  const 类* 保管(类 值) {
    return static_cast<const 类*>(保管物_.emplace_back(std::make_shared<类>(std::move(值))).get());
  }

  /// The run's one `类`, made on first use (from the context, if it takes one). This is how caches, tables
  /// and records live in the context without its header knowing them.
  template <class 类>
  类& 部件() {
    for (auto& [键, 物] : 部件们_) {
      if (键 == &部件键<类>) return *static_cast<类*>(物.get());
    }
    std::shared_ptr<类> 物;
    if constexpr (std::is_aggregate_v<类> || !std::is_constructible_v<类, 上下文&>) {
      物 = std::make_shared<类>();
    } else {
      物 = std::make_shared<类>(*this);
    }
    部件们_.emplace_back(&部件键<类>, 物);
    return *物;
  }

  全局配置 配置;

  /// The innermost context alive on this thread, or none. The one-line notation, which its callers hand no
  /// context, reads the run's settings through it.
  static const 上下文* 本线程的() { return 本线程的_; }

 private:
  inline static constinit thread_local 上下文* 本线程的_ = nullptr;

  template <class 类>
  static constexpr char 部件键 = 0;

  名称表 名称们_;
  int64_t 序数_ = 0;
  /// By `名称::编号`.
  std::vector<bool> 序数名们_;
  std::vector<std::shared_ptr<void>> 保管物_;
  std::vector<std::pair<const void*, std::shared_ptr<void>>> 部件们_;
  上下文* 外层_ = nullptr;
};

}  // namespace 琪
