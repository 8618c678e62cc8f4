#pragma once

// The statements of a file, and the paths of its file operations.

#include <vector>

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 栈;

/// The statements of a file in order: the tokens between full stops outside round brackets, without the
/// stops. No statement is empty. The statements are views of `词元`.
std::vector<表达式段> 切分顶层语句(表达式段 词元);

/// The names of a file operation's parsed path 「甲」之「乙」, outermost first.
std::vector<名称> 表达式结构名称转字符串列(const 表达式& 路径);

/// The names of the bindings on `已读`, bottom first, followed by the names of the path that `词元` spell as
/// names between 之 tokens. Any other element on the stack raises "结构名栈中应该只存在绑定".
std::vector<名称> 解结构名(栈 已读, 表达式段 词元);

}  // namespace 琪
