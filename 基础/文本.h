#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A character is any byte together with the continuation bytes that follow it. For well-formed
// UTF-8 that is a code point; malformed text is cut by the same rule and never rejected.

namespace 琪 {

constexpr bool 是续字节吗(char 字节) { return (static_cast<unsigned char>(字节) & 0xC0) == 0x80; }

/// Whether a character begins at byte `位置`, or the text ends there.
constexpr bool 是字符边界吗(std::string_view 串, size_t 位置) {
  return 位置 == 0 || 位置 >= 串.size() || !是续字节吗(串[位置]);
}

/// The byte position after the character that begins at `位置`, which must lie inside `串`.
constexpr size_t 下个字符位置(std::string_view 串, size_t 位置) {
  do {
    ++位置;
  } while (位置 < 串.size() && 是续字节吗(串[位置]));
  return 位置;
}

/// The first character, or the empty text for the empty text.
constexpr std::string_view 首字符(std::string_view 串) {
  return 串.empty() ? 串 : 串.substr(0, 下个字符位置(串, 0));
}

/// The number of characters, which is what columns and lengths count.
size_t 串长度(std::string_view 串);

/// The characters in order, as views into `串`.
std::vector<std::string_view> 串转通字符(std::string_view 串);

/// Whether the characters of `串` begin with those of `前缀`: "a" does not begin "a" followed by a stray
/// continuation byte, for that is one character.
constexpr bool 串开头是它吗(std::string_view 前缀, std::string_view 串) {
  return 串.starts_with(前缀) && 是字符边界吗(串, 前缀.size());
}

/// Whether the characters of `串` end with those of `后缀`.
constexpr bool 串结尾是它吗(std::string_view 后缀, std::string_view 串) {
  return 串.ends_with(后缀) && 是字符边界吗(串, 串.size() - 后缀.size());
}

/// `串` without as many leading characters as `前缀` has, which are not compared; raises "索引异常" if
/// `串` has fewer.
std::string_view 去除串开头(std::string_view 前缀, std::string_view 串);

/// `串` without as many trailing characters as `后缀` has, which are not compared; raises "索引异常" if
/// `串` has fewer.
std::string_view 去除串结尾(std::string_view 后缀, std::string_view 串);

/// The characters from position `起` up to `止` or the end, whichever comes first; raises "索引异常" unless
/// `起` lies between 0 and the number of characters.
std::string_view 获取子字符串(int64_t 起, int64_t 止, std::string_view 串);

/// The byte position of the first character at which the characters of `串` begin with those of `目标`.
/// An empty `目标` is found at the first character, and nothing is found in an empty `串`.
std::optional<size_t> 串从左搜索单个(std::string_view 目标, std::string_view 串);

/// Like `串从左搜索单个`, for the last such character.
std::optional<size_t> 串从右搜索单个(std::string_view 目标, std::string_view 串);

/// `原串` with each occurrence of the characters of `查找` replaced, left to right and without overlap. An
/// empty `查找` replaces nothing.
std::string 串查找替换(std::string_view 原串, std::string_view 查找, std::string_view 替换);

/// The byte order of the texts up to their first zero bytes, as strcmp sees it.
bool 字符串按字节在前(std::string_view 甲, std::string_view 乙);

/// The texts with `分隔符` between neighbours.
template <class 串列>
std::string 间合(std::string_view 分隔符, const 串列& 诸串) {
  std::string 结果;
  std::string_view 间隔;
  for (const auto& 串 : 诸串) {
    结果.append(间隔).append(std::string_view(串));
    间隔 = 分隔符;
  }
  return 结果;
}

/// The elements' texts as a list: 【甲，乙】.
template <class 函, class 列>
std::string 多态列表示(const 函& 元素表示, const 列& 诸元素) {
  std::string 结果 = "【";
  std::string_view 间隔;
  for (const auto& 元素 : 诸元素) {
    结果.append(间隔).append(元素表示(元素));
    间隔 = "，";
  }
  return 结果.append("】");
}

/// The texts as a list, neither quoted nor escaped: 【甲，乙】.
template <class 串列>
std::string 串列表示(const 串列& 诸串) {
  return "【" + 间合("，", 诸串) + "】";
}

constexpr std::string_view 爻表示(bool 爻) { return 爻 ? "阳" : "阴"; }

/// The longest text of `小数表示`, the largest double with its 309 digits, a point and six decimals.
inline constexpr size_t 小数表示最长 = 320;

/// Fixed notation with six decimals, as "%f" writes it: no exponent, and "inf", "-inf" or "nan".
std::string 小数表示(double 数);

/// Writes `小数表示` into `去处`, which has room for `小数表示最长` bytes, and gives its length.
size_t 写小数表示(double 数, char* 去处);

/// The decimal integer that `串` begins with after blanks, as strtol reads it: 0 if there is none, the
/// nearest limit on overflow. A zero byte ends the text.
int64_t 理解整数(std::string_view 串);

/// The float that `串` begins with after blanks, as strtod reads it, or 0 if there is none. A zero byte ends
/// the text.
double 理解小数(std::string_view 串);

}  // namespace 琪
