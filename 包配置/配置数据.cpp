/*
 * Names a value's class by indexing a table that must keep the enumerators' order.
 */
#include "包配置/配置数据.h"

namespace 琪 {

std::string_view 配置值类名(const 配置值& 值) {
  static constexpr std::string_view 类名[]{"空", "爻", "整数", "小数", "字符串", "符号", "列", "典"};
  return 类名[static_cast<size_t>(值.种类)];
}

}  // namespace 琪
