#pragma once

namespace 琪::测试 {

/// Makes the working directory one that programs can be linked in: its makefile builds the runtime libraries
/// into its folder 运行时支持库, from objects that all tests share, and they are built already. A folder made
/// so before is brought up to date.
void 准备运行时工作目录();

/// A package description in the working directory, so that the driver takes its files as the package's.
void 写包描述();

/// A copy of the standard library in the working directory, and beside it the folder 用 of a package that
/// depends on it, for programs that use the library.
void 写依赖标准库的包();
/// The folder 用 alone, for a working directory that has the standard library already.
void 写用包();

}  // namespace 琪::测试
