#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace 琪 {

enum class 内建常量 : uint8_t {
  内建类型字符串,
  内建类型整数,
  内建类型小数,
  内建类型动态分类值,
  内建类型有,
  内建类型爻,
  内建类型元类型,
  内建爻阳,
  内建爻阴,
  内建有元,
  内建函数抛出异常,
  内建函数尝试运行,
  内建函数整数相等,
  内建函数整数大于,
  内建函数整数减,
  内建函数以当前续延调用,
};
using enum 内建常量;

inline constexpr std::array 所有内建常量{
    内建类型字符串,   内建类型整数,     内建类型小数,     内建类型动态分类值,
    内建类型有,       内建类型爻,       内建类型元类型,   内建爻阳,
    内建爻阴,         内建有元,         内建函数抛出异常, 内建函数尝试运行,
    内建函数整数相等, 内建函数整数大于, 内建函数整数减,   内建函数以当前续延调用,
};

/// The constant as it is written in source, such as "《《内建类型：整数》》".
std::string_view 内建常量表示(内建常量 常量);

/// The builtin that the old prelude name 阳, 阴 or 元 stood for, which a transparent redefinition still
/// means.
constexpr std::optional<内建常量> 旧内建常量名(std::string_view 名) {
  if (名 == "阳") return 内建爻阳;
  if (名 == "阴") return 内建爻阴;
  if (名 == "元") return 内建有元;
  return {};
}

constexpr bool 内建常量相等(内建常量 甲, 内建常量 乙) { return 甲 == 乙; }

/// What a header statement does with another file: any of 寻 (import), 观 (open) and 诵 (export).
enum class 结构名称操作 : uint8_t { 结构寻, 结构寻观, 结构寻观诵, 结构寻诵, 结构观, 结构观诵, 结构诵 };
using enum 结构名称操作;

std::string_view 结构名称操作表示(结构名称操作 作);

constexpr bool 含导入(结构名称操作 作) { return 作 <= 结构寻诵; }
constexpr bool 含打开(结构名称操作 作) { return 作 != 结构寻 && 作 != 结构寻诵 && 作 != 结构诵; }
constexpr bool 含导出(结构名称操作 作) { return 作 != 结构寻 && 作 != 结构寻观 && 作 != 结构观; }

}  // namespace 琪
