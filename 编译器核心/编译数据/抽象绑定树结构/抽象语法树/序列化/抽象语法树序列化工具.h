#pragma once

// Writers of node kinds and of the leaf values inside them.

#include <string_view>

#include "编译器核心/编译数据/抽象绑定树结构/节点名称.h"

namespace 琪 {

class 癸象写者;

/// A kind without fields as its name, one with fields as an object of its name and fields. Raises "未有384"
/// for a kind that has no JSON form.
void 节点名称序列化(癸象写者& 写者, const 节点名称& 名);

/// A name hint as a string, or null for none.
void 可能字符串序列化(癸象写者& 写者, 名称 可能名);
void 内建常量序列化(癸象写者& 写者, 内建常量 常量);
void 参式序列化(癸象写者& 写者, 参数形式 参式);
void 定义透明性序列化(癸象写者& 写者, 定义透明性 透明性);
void 结构名称操作序列化(癸象写者& 写者, 结构名称操作 作);

/// The word of a builtin constant in JSON: the name of its enumerator.
std::string_view 内建常量文字(内建常量 常量);

}  // namespace 琪
