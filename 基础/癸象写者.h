#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace 琪 {

/// Writes JSON text without whitespace straight into a buffer, and places the commas itself.
///
///     写者.开对象().键("版本").整数(1).键("信息").开数组().关数组().关对象();
class 癸象写者 {
 public:
  癸象写者& 开对象() { return 开启("{"); }
  癸象写者& 关对象() { return 追加("}"); }
  癸象写者& 开数组() { return 开启("["); }
  癸象写者& 关数组() { return 追加("]"); }

  /// A literal key, which must need no escapes.
  template <size_t 长>
  癸象写者& 键(const char (&名)[长]) {
    return 开启("\"").追加({名, 长 - 1}).追加("\":").待值();
  }
  癸象写者& 键(std::string_view 名) { return 字符串(名).冒号(); }
  /// Makes a key of the string just written.
  癸象写者& 冒号() { return 追加(":").待值(); }

  /// Escapes each backslash, line feed, tab and double quote byte, also one inside a malformed character
  /// (so that every string reads back), and copies every other byte.
  癸象写者& 字符串(std::string_view 串);
  癸象写者& 整数(int64_t 数);
  /// Fixed notation with six decimals.
  癸象写者& 小数(double 数);
  癸象写者& 爻(bool 值) { return 原文(值 ? "true" : "false"); }
  癸象写者& 空() { return 原文("null"); }

  /// A whole value, or whole members, given as JSON text.
  癸象写者& 原文(std::string_view 文) { return 分隔().追加(文); }
  /// JSON text that ends where a value is due, such as `{"类型":`.
  癸象写者& 开启(std::string_view 文) { return 原文(文).待值(); }

  /// What has been written; valid until the next write.
  std::string_view 文本() const { return {缓冲_.data(), 长度_}; }
  /// What has been written, taken out of the writer without a copy: a text of many megabytes copied once more
  /// is that much fresh memory to fault in.
  std::string 取走文本() && {
    缓冲_.resize(长度_);
    长度_ = 0;
    return std::move(缓冲_);
  }

 private:
  癸象写者& 分隔() { return 需逗号_ ? 追加(",") : *this; }

  癸象写者& 待值() {
    需逗号_ = false;
    return *this;
  }

  癸象写者& 追加(std::string_view 文) {
    std::memcpy(留位(文.size()), 文.data(), 文.size());
    长度_ += 文.size();
    需逗号_ = true;
    return *this;
  }

  char* 留位(size_t 字节数) {
    if (缓冲_.size() - 长度_ < 字节数) [[unlikely]]
      扩容(字节数);
    return 缓冲_.data() + 长度_;
  }

  void 扩容(size_t 字节数);

  std::string 缓冲_;
  size_t 长度_ = 0;
  bool 需逗号_ = false;
};

}  // namespace 琪
