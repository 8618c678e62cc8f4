#pragma once

#include <string>

namespace 琪::测试 {

/// Makes `工作目录` a working copy of the packages 标准库 and 拓展库 of `源目录` (copying what changed and
/// removing what is gone), with the runtime libraries built, and compiles each of their modules once, one
/// after another: the tests that then run side by side in it only read the libraries' caches. A module that
/// does not compile is reported and left to the tests that import it.
void 准备工作区(const std::string& 源目录, const std::string& 工作目录);

}  // namespace 琪::测试
