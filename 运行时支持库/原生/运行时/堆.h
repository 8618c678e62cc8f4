#pragma once

#include <cstddef>
#include <cstdint>

#include "运行时.h"

namespace 琪::运行时 {

/// The heap and the language stack, as start-up lays them out and the collector replaces the heap.
struct 内存布局 {
  char* 堆开始 = nullptr;
  uint64_t 堆槽数 = 0;
  /// The slots that the current space may grow to in place: natively twice the maximum, as WebAssembly the
  /// maximum, unless the system grants less.
  uint64_t 堆预留槽数 = 0;
  uint64_t 最大堆槽数 = 0;
  bool 应扩展堆 = false;
  bool 调试 = false;
  uint64_t 回收次数 = 0;
  char* 栈开始 = nullptr;
  char* 栈结束 = nullptr;
};
extern 内存布局 布局;

inline constexpr size_t 保护区大小 = 保护区字节数;

/// Maps `字节` zero-filled bytes followed by a guard region; null when the memory cannot be had.
char* 映射带保护区(size_t 字节);
/// Gives back a mapping and its guard region. `字节` is the whole reservation: for a heap space, 16 bytes per
/// slot of `堆预留槽数`, not of `堆槽数`.
void 解除映射(char* 开始, size_t 字节);
/// Grows the current space in place so that it holds the bytes below `结束`, doubling it until its threshold
/// lies at or above them or it reaches the maximum, and past the maximum only by the pages they need; false
/// when the reservation does not reach `结束` or the system refuses the pages. Compiled code that runs past
/// the end grows it so, since it may not collect there.
bool 扩展堆至(const char* 结束);
/// Grows the current space in place until `字节` more bytes fit at the allocation pointer; false when they
/// cannot. A primitive that lacks room calls it, since it may not collect.
bool 扩展当前堆(size_t 字节);
/// Grows the space when compiled code runs into the inaccessible pages of its reservation, and turns faults
/// in the guard regions into the heap and stack messages.
void 安装保护区处理();

/// Obtains the first space, of the smaller of the two sizes, which leaves room for `留槽数` slots mapped
/// after it and for a next space of its own size: under a limit it is cut to what leaves that room, though
/// not below 1 MiB. When not even that fits, ends with the stack's message if the slots after it are to
/// blame, else with the heap's.
void 初始化堆(uint64_t 堆槽数, uint64_t 最大堆槽数, uint64_t 留槽数 = 0);
/// Obtains the language stack and guards its end. As WebAssembly it also checks that a collection's second
/// space fits in linear memory beside it.
void 初始化栈(uint64_t 栈槽数);

[[noreturn]] void 栈已溢出();

}  // namespace 琪::运行时
