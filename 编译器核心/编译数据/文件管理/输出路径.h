#pragma once

// Where the files derived from a source file are written, and how the global symbols of a compiled module
// are spelled.

#include <cstdint>
#include <string>
#include <string_view>

#include "基础/名称.h"

namespace 琪 {

class 上下文;

/// `文` with each of "-", "。", ".", "/", "*", "%" and "+" replaced by "_".
std::string 标识符转义(std::string_view 文);

/// The path without its suffix "。琪" or ".qiyu"; raises "路径结尾不认识：" for any other ending.
std::string_view 去除路径结尾琪语拓展名(std::string_view 路径);

/// The identity of the compiler at `程序路径` built at `修改时间`: the escaped path, "+" and the time. It
/// is shortened, with a hash of the whole, only where a cache folder named by it would pass 255 bytes.
std::string 编译器可执行文件标识(std::string_view 程序路径, int64_t 修改时间);

/// The cache folder of this compiler, relative to the working directory, such as ".qybuild/…+T.nosync".
const std::string& 编译器缓存目录名称(上下文& 境);

/// The canonical path of a source file that exists; of one that does not, its folder's canonical path and
/// its name.
名称 源文件真实路径(上下文& 境, 名称 源文件);

/// The base path of every output and cache file of `源文件`, under its real path. A 。琪 file inside the
/// working directory keeps its relative path below the cache folder; every other file keeps its whole path
/// and suffix below a folder of its own beside it, so that no two files share a base.
std::string 获取输出文件路径(上下文& 境, std::string_view 源文件);
std::string 获取输出代码文件路径(上下文& 境, std::string_view 源文件);

/// The folder, relative to the working directory, below which the run's current package context and modes
/// put the outputs of the 。琪 files inside it; runs with other such folders share no output file.
std::string 当前输出根目录(上下文& 境);

/// Puts the output paths of the run below the folder of the package context whose file is named `缓存号`.
void 设定输出包上下文(上下文& 境, std::string 缓存号);

/// Makes the compile caches lie below the output paths of the run's current context and settings; does
/// nothing while those stay as they were.
void 确认编译缓存输出路径(上下文& 境);

std::string 当前路径转模块全局名(std::string_view 源文件);
std::string 文件定义转全局名(std::string_view 源文件, std::string_view 定义名, int64_t 序号);
std::string 文件定义转函数全局名(std::string_view 源文件, std::string_view 定义名, int64_t 序号);
/// The name of the module's initialisation function.
std::string 当前路径转全局函数名(std::string_view 源文件);

}  // namespace 琪
