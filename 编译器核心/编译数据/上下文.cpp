#include "编译器核心/编译数据/上下文.h"

#include <fmt/format.h>

#include <utility>

#include "编译器核心/编译数据/操作符/内建操作符/总集.h"

namespace 琪 {

上下文::上下文() {
  建立内建操作符(*this);
  外层_ = std::exchange(本线程的_, this);
}

// Contexts end in the reverse order of their making, unless one is owned by something that outlives a later
// one.
上下文::~上下文() {
  上下文** 处 = &本线程的_;
  while (*处 != this) 处 = &(*处)->外层_;
  *处 = 外层_;
}

名称 上下文::下个字符序数(std::string_view 基名, std::string_view 后缀) {
  fmt::memory_buffer 文;
  文.append(基名);
  // The program may itself use the very name, such as x58.
  for (;; 文.resize(基名.size())) {
    fmt::format_int 数(下个序数());
    文.append(数.data(), 数.data() + 数.size());
    文.append(后缀);
    std::string_view 候选(文.data(), 文.size());
    if (已有名(候选)) continue;
    名称 新名 = 名(候选);
    if (新名.编号() >= 序数名们_.size()) 序数名们_.resize(新名.编号() + 1);
    序数名们_[新名.编号()] = true;
    return 新名;
  }
}

}  // namespace 琪
