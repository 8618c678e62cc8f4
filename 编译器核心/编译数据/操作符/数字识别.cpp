#include "编译器核心/编译数据/操作符/数字识别.h"

#include <limits>
#include <span>
#include <string>
#include <vector>

#include "基础/文本.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"

namespace 琪 {
namespace {

constexpr std::string_view 数字字母表 = "0123456789.零一二三四五六七八九点";
constexpr std::string_view 汉字数字[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

bool 是小数点(std::string_view 字) { return 字 == "." || 字 == "点"; }

int 解析单个字符(std::string_view 字) {
  if (字.size() == 1 && 字[0] >= '0' && 字[0] <= '9') return 字[0] - '0';
  for (int 值 = 0; 值 < 10; ++值) {
    if (字 == 汉字数字[值]) return 值;
  }
  发生事故("无法解析单个字符");
}

using 字段 = std::span<const std::string_view>;

/// The digits as an integer. A value past the integer range is an error that names the whole numeral.
int64_t 编译整数(字段 字们, std::string_view 数字) {
  int64_t 值 = 0;
  for (std::string_view 字 : 字们) {
    int 位 = 解析单个字符(字);
    if (值 > (std::numeric_limits<int64_t>::max() - 位) / 10) 发生事故("数字超出整数范围：{}", 数字);
    值 = 值 * 10 + 位;
  }
  return 值;
}

/// The digits after a point. The rounding of this exact sum is part of the language: 0.3 reads as
/// 0.30000000000000004.
double 编译小数(字段 字们) {
  double 值 = 0.0;
  for (auto 字 = 字们.rbegin(); 字 != 字们.rend(); ++字) 值 = 值 * 0.1 + double(解析单个字符(*字)) * 0.1;
  return 值;
}

std::string 阿拉伯数字文本(字段 字们) {
  std::string 文;
  for (std::string_view 字 : 字们) 文 += char('0' + 解析单个字符(字));
  return 文;
}

}  // namespace

std::optional<单字解析结果> 尝试解析字符串为数字(上下文& 境, std::string_view 文) {
  std::vector<std::string_view> 字们 = 串转通字符(文);
  if (字们.empty()) return {};
  size_t 点位 = 字们.size();
  for (size_t 序 = 0; 序 < 字们.size(); ++序) {
    // Bytes are searched, not characters: a stray byte of a digit passes here and fails as a digit.
    if (数字字母表.find(字们[序]) == std::string_view::npos) return {};
    if (!是小数点(字们[序])) continue;
    if (点位 != 字们.size()) return {};
    点位 = 序;
  }
  字段 全部(字们);
  if (点位 == 字们.size()) return 单字解析结果{.是整数 = true, .整数 = 编译整数(全部, 文)};
  字段 整部 = 全部.first(点位), 小部 = 全部.subspan(点位 + 1);
  double 值 = double(编译整数(整部, 文)) + 编译小数(小部);
  return 单字解析结果{
      .是整数 = false, .小数 = 值, .整部 = 境.名(阿拉伯数字文本(整部)), .小部 = 境.名(阿拉伯数字文本(小部))};
}

}  // namespace 琪
