#pragma once

// Programs from source built natively, as WebAssembly and as portable bundles, in a working directory whose
// runtime targets share their objects with every other test.

#include <string>
#include <vector>

#include "编译器核心/编译数据/上下文.h"

namespace 琪::测试 {

/// Makes the working directory one that programs can be built in, with the native runtime made already.
void 准备构建目录();

/// The WASI SDK that the tests use, laid out once; empty when this machine cannot make one.
std::string 测试工具链();

/// Compiles every file of the program whose entry is `入口` and builds it as the settings of `境` ask.
void 构建程序(上下文& 境, const std::string& 入口);

/// The default output of a build of `入口` with this ending (".exe" or ".wasm").
std::string 程序输出(上下文& 境, const std::string& 入口, std::string_view 后缀);

/// Runs `程序` with `参数们` (no shell) and gives its standard output; with its standard error and
/// "状态 n" after it when the status is not 0. `环境` adds variables ("名=值") to ours.
std::string 运行程序(const std::string& 程序, const std::vector<std::string>& 参数们,
                     const std::vector<std::string>& 环境 = {});

/// The command that runs a WebAssembly module under Node with `参数们` as its own; a `时限秒` above 0 ends it
/// after that many seconds, with status 124.
std::vector<std::string> 网页汇编命令(const std::string& 模块, const std::vector<std::string>& 参数们,
                                      int 时限秒 = 0);

/// Runs a WebAssembly module under Node as `运行程序` runs a program; the module sees the QY_GC_ variables
/// of `环境`, and `时限秒` is that of `网页汇编命令`.
std::string 运行网页汇编(const std::string& 模块, const std::vector<std::string>& 参数们,
                         const std::vector<std::string>& 环境 = {}, int 时限秒 = 0);

}  // namespace 琪::测试
