#pragma once

#include <cstdint>

/// The binary interface between compiled code and the runtime, stated once for both.
///
/// Values. A value is one 128-bit integer: the payload in the low word, the meta word above it. Definition
/// cells, frames and the heap are runs of such slots, aligned to 16 bytes.
///
/// Calls. A compiled function is `void (i128 frame, i128 allocation pointer)`, and every call and return is a
/// jump. A primitive is a C function from i128 arguments to an i128. Around a call of one, compiled code
/// stores `琪语_当前分配指针` and `琪语_栈指针` and reloads the former; a primitive never collects.
///
/// Collection. Before each call, compiled code whose allocation pointer is above `琪语_当前堆垃圾回收阈值`
/// calls `琪语_函数调用前垃圾回收(callee frame, slots written)`. The collector follows every slot from the
/// bottom of the stack up to there, so a frame has no gaps: each slot below a callee's frame was written by
/// its activation. Each definition cell is passed once to `琪语_登记垃圾回收根`.
///
/// Overflow. Natively, compiled code tests nothing more. The unused part of the heap space's reservation is
/// inaccessible, and the runtime grows the space over a fault there; a guard region of `保护区字节数` follows
/// the reservation and the stack, and the runtime turns a fault in it into the heap or the stack message. An
/// object that compiled code builds between two calls must therefore be smaller than the guard region, and
/// so must a frame.
/// WebAssembly has no such pages, so there
///  - a function entered with a frame at or above `琪语栈垃圾回收阈值` calls `琪语_网页汇编栈溢出()`, and
///  - a tuple that would end above `琪语_当前堆结束` is written only after `琪语_网页汇编扩展堆(its end)`
///  has grown the heap over it.
/// The first does not return, nor does the second when the heap cannot grow so far. All the globals named
/// here are pointers.
///
/// Stale slots. After each collection the runtime zeroes the stack above the scan end, so a slot that an
/// activation has not written yet holds either zero or a value that was live at the last collection.
///
/// Primitives. 运行时/原语.h declares every one. A primitive checks its room before it allocates and never
/// collects; one that does not fit grows the heap's space in place, and one that would pass what the space
/// can reach ends the program with the heap message. Paths and the texts of console and text-file writes
/// reach the system up to their first zero byte. Sequences travel in the array form: a two-slot tuple of the
/// element tuple and the count.
///
/// The runtime also defines `琪语_运行时报错并中止(message, value)` and the silent
/// `琪语_函数调用前调试信息(frame, function, slots)`; `琪语_网页汇编报错并中止` and
/// `琪语_网页汇编登记垃圾回收根` stand for their namesakes in WebAssembly. Its `main` enters the compiled
/// function `琪语_程序入口` with the bottom frame, whose return function `琪语程序退出续延` ends the program
/// with status 0; an uncaught message goes to the compiled-function entry `全局异常处理器`, which reads it
/// from slot 6 of its frame.
namespace 琪 {

/// The low four bits of the meta word. Only `元组`, `堆字符串` and `唯一构造器序数元组` refer to the heap.
enum class 类型标记 : uint8_t {
  空值 = 0,
  元组 = 1,  ///< Its length is the number of slots; payload 0 when there is none.
  整数 = 2,
  小数 = 3,
  字符串 = 4,  ///< Static bytes and a NUL, which the length counts.
  爻 = 5,      ///< Literals carry no tag: only bit 0 of the payload decides.
  函数指针 = 6,
  静态指针 = 7,
  栈指针 = 8,
  转移地址 = 9,   ///< Left by the collector in the first slot of an object that it has copied.
  堆字符串 = 10,  ///< Points at a `字符串头`, after which the bytes and a NUL follow.
  字符串头 = 11,
  全局指针 = 12,
  唯一构造器序数元组 = 13,  ///< Its length is the constructor's ordinal, its subtype the number of fields.
  局部指针 = 14,
};

/// Bit positions within the 128-bit value: the tag (4 bits), the subtype (8 bits), the length (32 bits).
inline constexpr int 类型标记偏移 = 64;
inline constexpr int 子类型偏移 = 72;
inline constexpr int 长度偏移 = 80;

/// Bytes in a slot.
inline constexpr int 默认元素大小 = 16;

/// The meta word of a value.
constexpr uint64_t 元信息字(类型标记 标记, uint32_t 长度 = 0, uint8_t 子类型 = 0) {
  return static_cast<uint64_t>(标记) | uint64_t{子类型} << (子类型偏移 - 类型标记偏移) |
         uint64_t{长度} << (长度偏移 - 类型标记偏移);
}

// The slots of a frame. The arguments follow the closure, and the saved locals follow the arguments.
inline constexpr int 上个栈序数 = 0;        ///< The caller's frame.
inline constexpr int 返回函数地址序数 = 1;  ///< The function to resume on return.
inline constexpr int 返回函数调用序数 = 2;  ///< The call ordinal with which it is resumed.
inline constexpr int 返回参数存储序数 = 3;  ///< The result of the latest call made from this frame.
inline constexpr int 调用序数栈序数 = 4;    ///< The call ordinal that selects the block to run.
inline constexpr int 调用闭包参数序数 = 5;  ///< The closure that was called.

/// The call ordinal of a fresh call.
inline constexpr int 初始调用序数 = 1;

/// The slots of the bottom frame that the program entry uses as its own; it builds its callees above them.
inline constexpr int 程序入口栈占用 = 6;

/// Bytes of the inaccessible region after the heap's reservation and after the language stack.
inline constexpr uint64_t 保护区字节数 = uint64_t{1} << 20;

/// Bytes of a WebAssembly program's linear memory, as its link fixes them.
inline constexpr uint64_t 网页汇编内存字节数 = uint64_t{256} << 20;

}  // namespace 琪
