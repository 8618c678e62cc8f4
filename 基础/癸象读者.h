#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The dialect: numbers are runs of digits and points with no sign or exponent, there is no \u
// escape, and the blanks are space, tab and line feed. Strings hold any bytes; outside them a
// bracket, blank or digit that a stray continuation byte follows is an unexpected character.

namespace 琪 {

/// Checks a whole JSON text and returns it as `癸象写者` would write it. Raises on malformed text,
/// except that a malformed string literal is fatal.
std::string 癸象规范文本(std::string_view 文本);

/// Reads JSON of a known shape token by token, with no value in between. Each `取…` skips blanks
/// and takes its token if that comes next; a caller that finds nothing it can use calls `拒绝`.
class 癸象读者 {
 public:
  explicit 癸象读者(std::string_view 文本) : 全文_(文本), 剩余_(文本) {}

  /// Takes exactly this text: punctuation, a literal word, or several tokens written compactly.
  bool 取(std::string_view 原文) {
    跳过空白();
    if (!剩余_.starts_with(原文)) return false;
    剩余_.remove_prefix(原文.size());
    return true;
  }

  /// The decoded string; valid until the next one is taken.
  std::optional<std::string_view> 取字符串();
  std::optional<int64_t> 取整数();
  std::optional<double> 取小数();
  std::optional<bool> 取爻();

  /// Takes this key and its colon; on failure another key may have been taken.
  bool 取键(std::string_view 键) { return 取字符串() == 键 && 取(":"); }

  /// Takes one whole value of well-formed text, whatever its shape.
  bool 跳过值();
  /// Takes one whole value written with no blanks, as `癸象写者` writes it, whose syntax and strings this
  /// reader would accept (numbers as runs of digits and points, a minus before them allowed); for any other
  /// text takes nothing and gives false. It builds nothing, so it is the fast way past a value.
  bool 跳过紧凑值();

  /// Whether only blanks are left.
  bool 已结束() {
    跳过空白();
    return 剩余_.empty();
  }

  size_t 位置() const { return 全文_.size() - 剩余_.size(); }

  /// Raises the syntax error of the whole text if it has one, and otherwise `消息`.
  [[noreturn]] void 拒绝(std::string_view 消息) const;
  /// The same, with the text of the value that begins at `起点` after the message.
  [[noreturn]] void 拒绝(std::string_view 消息, size_t 起点) const;

 private:
  void 跳过空白() {
    while (!剩余_.empty() && (剩余_[0] == ' ' || 剩余_[0] == '\t' || 剩余_[0] == '\n'))
      剩余_.remove_prefix(1);
  }

  std::string_view 下个数字();
  std::string_view 取转义字符串();

  std::string_view 全文_;
  std::string_view 剩余_;
  std::string 解码_;
};

}  // namespace 琪
