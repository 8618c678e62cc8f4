#pragma once

#include <optional>
#include <string_view>

#include "基础/名称.h"

namespace 琪 {

class 上下文;

/// A numeral: an integer, or a float with the texts before and after its point.
struct 单字解析结果 {
  bool 是整数;
  int64_t 整数 = 0;
  double 小数 = 0;
  名称 整部, 小部;
};

/// The numeral that the whole of `文` spells in Arabic or Chinese digits, if it is one.
std::optional<单字解析结果> 尝试解析字符串为数字(上下文& 境, std::string_view 文);

}  // namespace 琪
