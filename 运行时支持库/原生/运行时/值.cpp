/*
 * Builds and reads the runtime's 16-byte values, and allocates strings and tuples by moving one
 * shared allocation pointer through the current heap space. Allocation first checks for room and,
 * when short, grows the space in place; it never collects, so addresses already handed out stay
 * valid. Failures print a message and end the process.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "堆.h"
#include "运行时.h"

namespace 琪::运行时 {

琪语值 小数值(double 数) {
  uint64_t 位;
  std::memcpy(&位, &数, sizeof 位);
  return 值(位, 元信息字(类型标记::小数));
}

double 小数之(琪语值 v) {
  const uint64_t 位 = 载荷(v);
  double 数;
  std::memcpy(&数, &位, sizeof 数);
  return 数;
}

const char* 琪语值转字符串(琪语值 串) {
  // A heap string points at its block, whose first 16 bytes are the header; other strings point
  // straight at their bytes.
  return reinterpret_cast<const char*>(载荷(串) + (标记(串) == 类型标记::堆字符串 ? 16 : 0));
}

std::string_view 文本(琪语值 串) {
  const char* 字节们 = 琪语值转字符串(串);
  // The view ends at the first zero byte, even one inside the string.
  return {字节们, strnlen(字节们, 字节长度(串))};
}

void 报错并中止(const char* 文本) {
  std::fprintf(stderr, "%s\n", 文本);
  std::exit(1);
}

void 堆已用尽() {
  const char* 开始 = 布局.堆开始;
  std::fprintf(stderr,
               "[运行时栈] 堆空间已经用尽，且当前尚不能执行垃圾回收。\n"
               "堆开始 %p，堆结束 %p，垃圾回收阈值 %p，分配指针 %p\n"
               "堆大小 %td，堆偏移 %td，回收点大小 %td\n",
               static_cast<const void*>(开始), static_cast<void*>(琪语_当前堆结束),
               static_cast<void*>(琪语_当前堆垃圾回收阈值), static_cast<void*>(琪语_当前分配指针),
               static_cast<ptrdiff_t>(布局.堆槽数), (琪语_当前分配指针 - 开始) / 16,
               (琪语_当前堆垃圾回收阈值 - 开始) / 16);
  报错并中止("主堆空间已经用尽；请降低垃圾回收阈值，使回收更早发生");
}

bool 有空间(size_t 字节) {
  // Without the first test, a pointer already past the end would give a negative difference that
  // converts to a huge size.
  return 琪语_当前分配指针 <= 琪语_当前堆结束 &&
         字节 <= static_cast<size_t>(琪语_当前堆结束 - 琪语_当前分配指针);
}

void 确保空间(size_t 字节) {
  if (!有空间(字节) && !扩展当前堆(字节)) 堆已用尽();
}

char* 分配(size_t 字节) {
  确保空间(字节);
  char* const 开始 = 琪语_当前分配指针;
  琪语_当前分配指针 += 字节;
  return 开始;
}

char* 新字符串(uint64_t 长度, 琪语值& 结果) {
  if (长度 > 最长字节串) 报错并中止("字节串长度超过运行时上限");
  char* const 块 = 分配(字符串块大小(长度));
  // The stored length counts the closing zero byte: three bytes of text store 4.
  const uint64_t 长度字 = (长度 + 1) << (长度偏移 - 类型标记偏移);
  *reinterpret_cast<琪语值*>(块) = 值(0, 长度字 | static_cast<uint64_t>(类型标记::字符串头));
  块[16 + 长度] = '\0';
  结果 = 值(reinterpret_cast<uint64_t>(块), 长度字 | static_cast<uint64_t>(类型标记::堆字符串));
  return 块 + 16;
}

琪语值 新字符串(std::string_view 内容) {
  琪语值 结果;
  char* const 去处 = 新字符串(内容.size(), 结果);
  if (!内容.empty()) std::memcpy(去处, 内容.data(), 内容.size());
  return 结果;
}

琪语值 复制字符串为琪语值(size_t 大小, const char* 文本) {
  if (大小 == 0 || 文本 == nullptr || 文本[大小 - 1] != '\0') {
    报错并中止("复制 C 字符串时长度必须包含结尾零字节");
  }
  return 新字符串({文本, 大小 - 1});
}

琪语值 新元组(size_t 数量) {
  if (数量 == 0) return 值(0, 元信息字(类型标记::元组));
  char* const 槽们 = 分配(16 * 数量);
  return 值(reinterpret_cast<uint64_t>(槽们), 元信息字(类型标记::元组, static_cast<uint32_t>(数量)));
}

琪语值 对子(琪语值 甲, 琪语值 乙) {
  const 琪语值 结果 = 新元组(2);
  槽(结果)[0] = 甲;
  槽(结果)[1] = 乙;
  return 结果;
}

琪语值 新数组形式(size_t 数量, 琪语值*& 元素) {
  确保空间(数组形式大小(数量));
  const 琪语值 数组 = 新元组(数量);
  元素 = 槽(数组);
  return 对子(数组, 整数值(static_cast<int64_t>(数量)));
}

}  // namespace 琪::运行时
