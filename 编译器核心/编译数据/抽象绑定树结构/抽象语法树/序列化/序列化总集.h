#pragma once

// The JSON form of trees and tree groups in the compile caches. It is written straight from the trees and
// read straight into them, strictly and by position: every object has a fixed member order and count.

#include <string>
#include <string_view>

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;
class 癸象写者;

/// Writes `式` as one value. Raises "未有384" for a node kind that has no JSON form, and then what the writer
/// holds is of no use.
void 抽象语法序列化(癸象写者& 写者, const 表达式& 式);
std::string 抽象语法序列化(const 表达式& 式);

/// Reads a text that holds exactly one tree.
表达式 抽象语法反序列化(上下文& 境, std::string_view 文本);

/// Writes one member per definition, keyed by its name, in order.
void 表达式树组序列化(癸象写者& 写者, const 表达式树组& 组);
std::string 表达式树组序列化(const 表达式树组& 组);

/// Reads a text that holds exactly one tree group.
表达式树组 表达式树组反序列化(上下文& 境, std::string_view 文本);

/// Reads a group of checked definitions for a reader that wants their types only: the value of each opaque
/// definition (a `类型判断节点` of two children) is passed over, not built, and a `待定节点` stands in its
/// place. Text that is not as the writer leaves it is read whole, with the full reader's result or error.
表达式树组 检查后定义组反序列化仅类型(上下文& 境, std::string_view 文本);

}  // namespace 琪
