#pragma once

// The semantic tokens of a source file: the parser's drafts placed in the text, with a token of their own for
// every comment and for every full stop outside other tokens, and the file that lists them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "编译器核心/编译数据/操作符/操作符数据结构.h"

namespace 琪 {

/// Offsets, lines and columns count characters from 0; each end is just past the token.
struct 语义标记 {
  bool operator==(const 语义标记&) const = default;

  语义标记种类 种类;
  int64_t 开始, 结束, 开始行, 开始列, 结束行, 结束列;
};

/// Places the drafts, which come in source order, in `源码`. Each draft must begin at the next character that
/// is no blank and begins no comment or full stop. A keyword whose characters stand apart, with blanks or
/// comments between them, gives a token for each piece.
std::vector<语义标记> 定位语义标记(std::string_view 源码, std::span<const 语义标记草稿> 草稿们);

/// The kind's word in the file: its name without the final 标记.
std::string_view 语义标记种类文字(语义标记种类 种类);
语义标记种类 文字转语义标记种类(std::string_view 文字);

std::string 语义标记信息转JSON(std::string_view 源文件, std::span<const 语义标记> 标记们);

struct 语义标记信息 {
  std::string 源文件;
  std::vector<语义标记> 标记们;
};

语义标记信息 语义标记信息自JSON(std::string_view 文本);

void 写语义标记信息(const std::string& 输出路径, std::string_view 源文件, std::span<const 语义标记> 标记们);

}  // namespace 琪
