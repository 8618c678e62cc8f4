#pragma once

#include <vector>

#include "编译器核心/编译数据/操作符/操作符数据结构.h"

namespace 琪 {

struct 解析结果 {
  表达式 式;
  /// The drafts of the tokens in source order.
  std::vector<语义标记草稿> 草稿们;
};

/// Parses the tokens of one statement with the default operators. Exactly one reading must succeed; `路径` is
/// given to every elaboration.
解析结果 进行解析及语义标记(上下文& 境, 名称 路径, 表达式段 词元);
/// The same tree, or the same failure, without building the drafts.
表达式 进行解析(上下文& 境, 名称 路径, 表达式段 词元);

}  // namespace 琪
