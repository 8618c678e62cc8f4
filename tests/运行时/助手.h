#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "运行时支持库/原生/运行时/原语.h"
#include "运行时支持库/原生/运行时/运行时.h"

namespace 琪::测试 {

/// Starts the runtime once per process, with the default heap and a small stack.
void 确保已启动();

/// Puts a fresh space of `兆` MiB that may grow to `最大兆` MiB in place of the process's heap, for a death
/// test whose process ends with it. Roots into the old heap are left as they are.
void 换堆(uint64_t 兆, uint64_t 最大兆);

/// The bottom slots of the language stack, which a collection scans up to the frame it is given.
琪语值* 栈底();
/// Collects as compiled code does before a call whose callee frame is the bottom of the stack, with
/// `已写` of its slots written.
void 回收(size_t 已写);

/// A heap string holding exactly these bytes.
inline 琪语值 串(std::string_view 内容) {
  确保已启动();
  return 运行时::新字符串(内容);
}
/// A static string over a literal, as compiled code makes one.
template <size_t N>
琪语值 静态串(const char (&文)[N]) {
  return 运行时::值(reinterpret_cast<uint64_t>(文), 元信息字(类型标记::字符串, N));
}
inline std::string 文(琪语值 v) { return std::string(运行时::字节(v)); }
inline int64_t 整(琪语值 v) { return 运行时::整数之(v); }
inline 琪语值 数(int64_t n) { return 运行时::整数值(n); }
/// The elements of an array form.
std::vector<琪语值> 元素们(琪语值 数组形式);
/// The array form of these values.
琪语值 数组形式(const std::vector<琪语值>& 元素);

}  // namespace 琪::测试
