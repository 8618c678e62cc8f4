#pragma once

// A small machine that runs prepared functions as the generated code would: frames of slots on one stack,
// tuples on a heap, every call and return a jump, and the runtime's continuation table.

#include <cstdint>
#include <string>

#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪::测试 {

struct 机器结果 {
  /// The returned value: an integer in decimal, "空", or a tuple as "⟨1，2⟩".
  std::string 值;
  /// Each definition cell that the run stored, as "名 = value", in the order of the stores.
  std::vector<std::string> 定义值;
  int64_t 步数 = 0;
  int64_t 垃圾回收次数 = 0;
};

/// Calls `入口` with a null closure and the integer `参数们`, and runs until it returns. `回收阈值` is the
/// heap address past which each call collects first. An exception that nothing catches ends the run with
/// "！" and its message as the value. Raises on a malformed tree or an aborted run.
机器结果 运行已准备程序(上下文& 境, const 表达式树组& 已准备, std::string_view 入口,
                        const std::vector<int64_t>& 参数们, int64_t 回收阈值 = INT64_MAX);

}  // namespace 琪::测试
