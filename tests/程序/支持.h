#pragma once

// A package in the working directory that programs are built in by the driver and linked with the runtime.

#include <string>
#include <string_view>

namespace 琪::测试 {

/// Makes the working directory a package named 测试 that holds the module 基础 (the types and arithmetic
/// that the programs share), with a makefile whose runtime libraries are built from objects that all tests
/// share.
void 准备程序包();

/// Removes the compile caches, so that the next build starts from nothing.
void 清空缓存();

/// Builds the program of `入口` with the driver and these settings, without running it; raises with the
/// driver's output when the build fails.
void 构建程序(std::string_view 入口, std::string_view 设置 = "");

/// The executable that the last build of `入口` linked.
std::string 程序路径(std::string_view 入口);

}  // namespace 琪::测试
