#pragma once

// Well-typed programs drawn from a seed, with the output that they must print. A program imports the test
// prelude 基础 and declares its own list, tree, exception and continuation helpers; it mixes nested matches,
// closures, recursion, lets, lists, strings, integers, exceptions and escapes. Its output is computed by
// evaluating the generated tree here, left to right and by value, as the language does.

#include <cstdint>
#include <string>

namespace 琪::测试 {

struct 随机程序 {
  std::string 源码;
  std::string 期望输出;
};

/// The same seed gives the same program on every machine.
随机程序 生成随机程序(uint64_t 种子);

}  // namespace 琪::测试
