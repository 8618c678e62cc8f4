#pragma once

// What the erasure tests share: source files brought into the shapes that erasure takes, and a small
// interpreter of erased forms that says what a program computes.

#include <string>
#include <vector>

#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪::测试 {

struct 待擦除文件 {
  文件定义列 检查后定义;
  文件定义列 擦除输入;
};

/// Parses and resolves `文件`, and gives its definitions the shapes that the checker gives simple ones:
/// binders typed with a hole, pattern names as new variables, 阳, 阴 and 元 as builtins. Nothing is
/// checked. The checked definitions are noted in the compile cache.
待擦除文件 读入待擦除文件(上下文& 境, 名称 文件);

/// The notations of the nodes that no erased form may hold (matches and unlowered builtins), one per line.
std::string 残留节点(const 表达式& 式);

/// Evaluates every definition of an erased file in order: "名 = value" or "名 ！ message" for an exception
/// that nothing caught, after the lines that the program printed.
std::string 求值定义列(上下文& 境, const 文件定义列& 定义列);
/// The same for a closure-converted group: the values that its initialisation function stores.
std::string 求值树组(上下文& 境, const 表达式树组& 组);

}  // namespace 琪::测试
