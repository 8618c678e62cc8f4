#pragma once

// Types as the short Chinese sentence of a name card: 承「甲」而化「甲」而「甲」.

#include <string>

namespace 琪 {

class 表达式;

/// The type as readers see it; a shape without a rendering reads "「未知类型」", and a bound variable
/// without a binder raises "索引异常".
std::string 文档类型表示(const 表达式& 类型);

}  // namespace 琪
