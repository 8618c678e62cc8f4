#pragma once

#include <cstddef>
#include <cstdint>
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

/// `原串` with each occurrence of the non-empty `查找` replaced, left to right and without overlap.
std::string 串查找替换(std::string_view 原串, std::string_view 查找, std::string_view 替换);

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

/// The texts as a list, neither quoted nor escaped: 【甲，乙】.
template <class 串列>
std::string 串列表示(const 串列& 诸串) {
  return "【" + 间合("，", 诸串) + "】";
}

constexpr std::string_view 爻表示(bool 爻) { return 爻 ? "阳" : "阴"; }

/// Fixed notation with six decimals.
std::string 小数表示(double 数);

/// The decimal integer that `串` begins with: 0 if there is none, the nearest limit on overflow.
int64_t 理解整数(std::string_view 串);

/// The float that `串` begins with, or 0 if there is none.
double 理解小数(std::string_view 串);

}  // namespace 琪
