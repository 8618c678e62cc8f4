#pragma once

// The passes that the normal-form pipeline chains, one file each.

#include <optional>

#include "基础/函数引用.h"
#include "基础/散列表.h"
#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

/// A meta-continuation: what the rest of the tree is, given the variable that holds a value. No
/// meta-continuation means that the value is the result.
using 元续延 = 函数引用<表达式(名称)>;
using 可有元续延 = std::optional<元续延>;

/// The operations of a block along its longest path and in all its arms.
struct 块长度 {
  uint32_t 路 = 0, 总 = 0;
};

/// The function of a file that long blocks are cut by calling, with whether a cut called it, and the length
/// of the block that each node of the body being converted begins.
struct 长块切分 {
  名称 函数名;
  bool 用过 = false;
  散列表<const void*, std::pair<表达式, 块长度>> 长们;
};

/// "变B" and the next counter value.
名称 新名(上下文& 境);
/// The administrative normal form of `式`, whose value goes on to `继续`.
表达式 求值正则变换(上下文& 境, const 表达式& 式, 可有元续延 继续);

/// `式` without the lets of variables, and without the lets of side-effect-free values that nothing uses.
表达式 正则无副作用消除顶层(上下文& 境, const 表达式& 式);

/// One level of a normal form rebuilt with `变换` applied where the computation goes on: match branches,
/// boolean arms, let bodies, bodies of lambdas bound by lets and bodies of captures. `式` itself when
/// nothing changes. Binders are entered unopened, so `变换` meets loose indices.
表达式 正则形式统一变换(函数引用<表达式(const 表达式&)> 变换, const 表达式& 式);

/// The normal form with each let-bound non-tail call followed by a labelled continuation.
表达式 续延传递变换(上下文& 境, const 表达式& 式);

/// The continuation-passing normal form of one function body whose parameters are free variables.
表达式 进行无类型求值正则变换单个(上下文& 境, const 表达式& 体);

}  // namespace 琪
