#pragma once

#include <string>
#include <string_view>

#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译步骤/语法分析/表达式解析.h"

namespace 琪::测试 {

/// The tokens of one statement: its text lexed, without the final "。".
表达式列 语句词元(上下文& 境, std::string_view 源码);

/// The tree of the statement in one-line notation, or the message it raises.
std::string 解析表示(上下文& 境, std::string_view 源码);

/// The drafts as "种类:文字" joined by spaces, the kind without its final 标记.
std::string 草稿表示(const std::vector<语义标记草稿>& 草稿们);

}  // namespace 琪::测试
