#pragma once

// The frame templates, and the preparation of one function body, which the code generator reads too.

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "基础/函数引用.h"
#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"
#include "运行时支持库/原生/值布局.h"

namespace 琪 {

class 上下文;

/// The name of the generated function's local that holds the allocation pointer.
inline constexpr std::string_view 分配堆名 = "当前分配顶";
/// The generated function's own frame, a variable that is no free variable of the tree.
表达式 栈开始(上下文& 境);
表达式 读分配堆开始(上下文& 境);
表达式 空值式();
表达式 顺序二式(const 表达式& 先, const 表达式& 后);
表达式 内联二式(const 表达式& 值, const 表达式& 绑定式);
/// Slot `序数` of the frame `帧`, and the store of `值` there.
表达式 栈槽读取(const 表达式& 帧, int64_t 序数);
表达式 栈槽写入(const 表达式& 帧, int64_t 序数, const 表达式& 值);

/// Returns `结果` through the frame `调用者`, as the current frame's slots 1 and 2 say.
表达式 标准返回代码(上下文& 境, 名称 调用者, 名称 结果);
/// Returns `结果` as the activation of `帧` would: to `调用者`, its slot 0, at the point its slots 1 and 2
/// name.
表达式 栈帧返回代码(上下文& 境, const 表达式& 帧, 名称 调用者, 名称 结果);
/// Collects first when the allocation pointer is past the threshold, then jumps to `函数` in `下个栈`.
表达式 带垃圾回收函数调用代码(上下文& 境, int64_t 栈占用, const 表达式& 函数, const 表达式& 下个栈);
/// Fills slots 3 on of `下个栈` (null, the fresh ordinal, then `值们`) and calls.
表达式 带参数函数调用代码(上下文& 境, const 表达式& 下个栈, const 表达式& 函数, 表达式段 值们);
/// A call whose callee returns into `函数名` at the block `续延名`, in a frame `栈占用` slots up.
表达式 标准函数调用代码(上下文& 境, 名称 函数名, std::span<const 名称> 所有续延名, 名称 续延名,
                        int64_t 栈占用, const 表达式& 函数, 表达式段 值们);

/// The names as 【甲，乙】.
std::string 名称列表示(std::span<const 名称> 名们);

/// A variable that lives in a frame slot.
using 已知变量 = std::pair<名称, int64_t>;

/// The prepared body of a function in continuation-passing form, whose parameters are open and known in
/// their slots. Every continuation becomes a block handed to `块收集`; `所有续延名` gives the call ordinals.
表达式 代码生成准备变换(上下文& 境, 名称 函数名, 函数引用<void(const 表达式&)> 块收集,
                        std::span<const 名称> 所有续延名, int64_t 当前栈占用,
                        std::span<const 已知变量> 已知变量们, const 表达式& 式);

/// The labels of the continuations in `体`, the one met last first.
std::vector<名称> 收集所有续延标签(上下文& 境, const 表达式& 体);

/// The prepared function of `函数`: its dispatch block, its top block, then the blocks of its continuations.
表达式 代码生成准备变换单函数顶层(上下文& 境, 名称 函数名, const 表达式& 函数);

}  // namespace 琪
