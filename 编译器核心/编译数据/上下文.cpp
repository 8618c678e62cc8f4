#include "编译器核心/编译数据/上下文.h"

#include <fmt/format.h>

#include "编译器核心/编译数据/操作符/内建操作符/总集.h"

namespace 琪 {

上下文::上下文() { 建立内建操作符(*this); }

名称 上下文::下个字符序数(std::string_view 基名) {
  fmt::memory_buffer 文;
  文.append(基名);
  // The user may have written the very name, such as x58.
  for (;; 文.resize(基名.size())) {
    fmt::format_int 数(下个序数());
    文.append(数.data(), 数.data() + 数.size());
    std::string_view 候选(文.data(), 文.size());
    if (!已有名(候选)) return 名(候选);
  }
}

}  // namespace 琪
