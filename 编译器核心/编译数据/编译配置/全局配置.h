#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace 琪 {

struct 全局配置 {
  using 可无文本 = std::optional<std::string>;
  using 文本列 = std::vector<std::string>;

  bool 正在生成可移植自举包() const { return 可移植自举包输出路径.has_value(); }

  /// Sets a setting by its name: a switch from "阳" or "阴", a list by appending. Raises on a bad name or
  /// value.
  void 按名设置(std::string_view 名, std::string_view 值);

  /// "名=值" for each setting that changes the code made from a module after its erasure: optimisation, the
  /// optimiser's switches and limits, the target and the IR's comments. A compiled module records them, so
  /// that its caches serve only under the same; a new setting of that kind belongs here.
  std::vector<std::string> 生成代码设置() const;

#define 设置(类, 名, 默认值) 类 名{默认值};
#include "编译器核心/编译数据/编译配置/配置表.inc"
};

}  // namespace 琪
