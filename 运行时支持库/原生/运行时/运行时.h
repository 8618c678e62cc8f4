#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "../值布局.h"

/// The one value type of compiled code and primitives: the payload in the low word, the meta word above.
using 琪语值 = unsigned __int128;

// The globals that compiled code and the runtime keep in step; each holds an address.
extern "C" {
extern char* 琪语_当前分配指针;
extern char* 琪语_当前堆垃圾回收阈值;
extern char* 琪语_当前堆结束;
extern char* 琪语_栈指针;
extern char* 琪语栈垃圾回收阈值;
}

namespace 琪::运行时 {

using 琪::元信息字;
using 琪::类型标记;

constexpr 琪语值 值(uint64_t 载荷, uint64_t 元) { return static_cast<琪语值>(元) << 64 | 载荷; }
constexpr uint64_t 载荷(琪语值 v) { return static_cast<uint64_t>(v); }
constexpr uint64_t 元(琪语值 v) { return static_cast<uint64_t>(v >> 64); }
constexpr 类型标记 标记(琪语值 v) { return static_cast<类型标记>(元(v) & 0xF); }
/// Meta bits 16-47: a tuple's slots, a constructor's ordinal, a string's byte length plus one.
constexpr uint32_t 长度(琪语值 v) { return static_cast<uint32_t>(元(v) >> (长度偏移 - 类型标记偏移)); }
constexpr uint8_t 子类型(琪语值 v) { return static_cast<uint8_t>(元(v) >> (子类型偏移 - 类型标记偏移)); }

inline constexpr 琪语值 空值 = 0;
/// A primitive's integer: the meta word sign-extends a negative payload.
constexpr 琪语值 整数值(int64_t 数) { return 值(static_cast<uint64_t>(数), 数 < 0 ? 0xFFFFFFFFFFFFFF02 : 2); }
琪语值 小数值(double 数);
double 小数之(琪语值 v);
constexpr 琪语值 爻值(bool 真) { return 值(真 ? 1 : 0, 元信息字(类型标记::爻)); }
constexpr int64_t 整数之(琪语值 v) { return static_cast<int64_t>(载荷(v)); }
constexpr bool 爻之(琪语值 v) { return (载荷(v) & 1) != 0; }
inline 琪语值* 槽(琪语值 v) { return reinterpret_cast<琪语值*>(载荷(v)); }

/// The longest string the length field admits.
inline constexpr uint64_t 最长字节串 = 0xFFFFFFFE;

/// The bytes of a string value, valid until the next collection.
const char* 琪语值转字符串(琪语值 串);
inline size_t 字节长度(琪语值 串) { return 长度(串) - 1; }
inline std::string_view 字节(琪语值 串) { return {琪语值转字符串(串), 字节长度(串)}; }
/// The bytes before the first zero byte, as the C library sees them.
std::string_view 文本(琪语值 串);

/// Writes the text and a newline on standard error and exits with status 1.
[[noreturn]] void 报错并中止(const char* 文本);
/// Flushes standard output at the end of a program that would end with status 0, and gives the status it
/// ends with instead: 1, after a line on standard error, when a write to standard output failed.
int 标准输出结束状态();
/// The three-line report of a heap that has no room left, then the heap message.
[[noreturn]] void 堆已用尽();

/// Whether `字节` more bytes fit before the end of the heap.
bool 有空间(size_t 字节);
/// Ends the program with the heap report unless `字节` bytes fit; primitives check before they write.
void 确保空间(size_t 字节);
/// Takes `字节` bytes (a multiple of 16) at the allocation pointer, after checking the room.
char* 分配(size_t 字节);

/// The heap bytes of a string block of `长度` bytes.
constexpr size_t 字符串块大小(uint64_t 长度) { return 16 + (长度 + 1 + 15) / 16 * 16; }
/// Allocates a heap string of `长度` bytes whose zero byte is written; the bytes are left to the caller.
char* 新字符串(uint64_t 长度, 琪语值& 结果);
琪语值 新字符串(std::string_view 内容);
/// Copies `大小` bytes of which the last is the terminating zero into a new heap string.
琪语值 复制字符串为琪语值(size_t 大小, const char* 文本);
/// A tuple of `数量` slots that the caller fills; the empty tuple allocates nothing.
琪语值 新元组(size_t 数量);
琪语值 对子(琪语值 甲, 琪语值 乙);
/// The two-slot array form of `数量` values that the caller writes into `元素`.
琪语值 新数组形式(size_t 数量, 琪语值*& 元素);
/// The room that `新数组形式` of `数量` values takes.
constexpr size_t 数组形式大小(size_t 数量) { return 16 * (数量 + 2); }

/// Writes `v` on standard error in the printer's format.
void 打印琪语值(琪语值 v, int 深度);

}  // namespace 琪::运行时
