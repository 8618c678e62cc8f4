#pragma once

// Prepared functions built by hand, as the preparation for code generation hands them on.

#include <string>
#include <string_view>
#include <vector>

#include "tests/支持/测试包.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪::测试 {

表达式 变(上下文& 境, std::string_view 名);
/// let `名` = `值` in `体`.
表达式 让(上下文& 境, std::string_view 名, const 表达式& 值, const 表达式& 体);
表达式 顺序(const 表达式& 先, const 表达式& 后);
表达式 块(上下文& 境, std::string_view 标签, const 表达式& 体);
/// A prepared function of these blocks; the first must be labelled "入口续延名".
表达式 函数(上下文& 境, std::vector<表达式> 块们);
表达式 节(const 节点名称& 名, std::vector<表达式> 子式 = {});

/// Runs `命令` on the files in the working directory and gives its output, with the status when it is not 0.
std::string 运行(const std::string& 命令);

/// Runs the built driver with `参数` (a command-line text) and gives what the program printed on standard
/// output, followed by its status when it is not 0; the driver's own lines on standard error are dropped.
std::string 驱动(std::string_view 参数);

}  // namespace 琪::测试
