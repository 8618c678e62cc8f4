#pragma once

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

/// Each function of a closure-converted file with its body in continuation-passing normal form: every value
/// bound by a let to a variable, every call whose result is needed followed by a labelled continuation.
/// Names, flags and order are kept; a file with a block cut for its length gets, last, the function that the
/// cuts call, named after `文件名`.
表达式树组 进行无类型求值正则变换顶层(上下文& 境, 名称 文件名, const 表达式树组& 定义列);

}  // namespace 琪
