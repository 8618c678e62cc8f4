#pragma once

// The two documentation runs: from an entry file, and of a whole package.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace 琪 {

class 上下文;
struct 文档命令;

/// `路径` itself when it is absolute, else joined to `基准目录`.
std::string 绝对输入路径(std::string_view 基准目录, std::string_view 路径);

/// Documents the entry and every file that it reaches, the entry as module 1 and each file before those that
/// it imports.
void 构建文档静态站(上下文& 境, const std::string& 工作目录, const std::string& 入口文件,
                    const std::string& 输出目录);

/// Documents every source file of the package, test files aside, in byte order of their paths, with the
/// package page. The output folder must be missing or empty.
void 构建包文档(上下文& 境, const std::string& 工作目录, const std::string& 包文件,
                const std::string& 输出目录, const std::string& 外部包目录);

/// Compiles each entry with what it imports, up to type checking and erasure, each file once, every file
/// after the files that it imports.
void 检查文档入口们(上下文& 境, std::span<const std::string> 入口们);

/// Compiles the files in order, up to type checking and erasure.
void 逐模块类型检查(上下文& 境, std::span<const std::string> 路径们);

void 执行文档命令(上下文& 境, const std::string& 工作目录, const 文档命令& 命令);

}  // namespace 琪
