/*
 * Prints runtime values on standard error in readable form, choosing the layout by the value's
 * tag. The value printer and the tuple printer call each other to walk nested data, and the depth
 * they hand down cuts deep nesting off with dots. Strings show their length, not their bytes.
 */
#include <cstdio>

#include "原语.h"
#include "运行时.h"

using namespace 琪::运行时;

namespace 琪::运行时 {
namespace {

void 打印元组(const 琪语值* 元素, uint64_t 数量, int 深度) {
  if (深度 > 10) {
    std::fputs("...", stderr);
    return;
  }
  std::fprintf(stderr, "元组(%llu): [", static_cast<unsigned long long>(数量));
  for (uint64_t 序 = 0; 序 < 数量; ++序) {
    if (序 > 0) std::fputs(", ", stderr);
    打印琪语值(元素[序], 深度 + 1);
  }
  std::fputs("]", stderr);
}

}  // namespace

void 打印琪语值(琪语值 v, int 深度) {
  if (深度 > 10) {
    std::fputs("...", stderr);
    return;
  }
  const auto 地址 = reinterpret_cast<void*>(载荷(v));
  // The length field of a string counts its closing zero, hence the minus one. For other tags the
  // result may be meaningless, even wrapped around from 0, but just the string cases read it.
  const auto 字节数 = static_cast<unsigned long long>(长度(v)) - 1;
  switch (标记(v)) {
    case 类型标记::空值: std::fputs("（空值）", stderr); break;
    case 类型标记::元组: 打印元组(槽(v), 长度(v), 深度); break;
    case 类型标记::整数: std::fprintf(stderr, "整数：%lld", static_cast<long long>(整数之(v))); break;
    case 类型标记::小数: std::fprintf(stderr, "小数：%f", 小数之(v)); break;
    case 类型标记::字符串: std::fprintf(stderr, "静态字节串（长度：%llu）", 字节数); break;
    case 类型标记::爻: std::fprintf(stderr, "爻：%s", 载荷(v) != 0 ? "阳" : "阴"); break;
    case 类型标记::函数指针: std::fprintf(stderr, "函数指针：%p", 地址); break;
    case 类型标记::静态指针: std::fprintf(stderr, "静态对象指针：%p", 地址); break;
    case 类型标记::栈指针: std::fprintf(stderr, "栈指针：%p", 地址); break;
    case 类型标记::转移地址: std::fprintf(stderr, "转移地址：%p", 地址); break;
    case 类型标记::堆字符串: std::fprintf(stderr, "堆字节串（长度：%llu）", 字节数); break;
    case 类型标记::字符串头: std::fprintf(stderr, "字节串头（长度：%llu）", 字节数); break;
    case 类型标记::唯一构造器序数元组:
      std::fprintf(stderr, "<构造器(%llu)：", static_cast<unsigned long long>(长度(v)));
      // The length field holds the ordinal here, so the slot count comes from the subtype. The
      // extra level makes constructors use two levels each: one at depth 10 still shows its
      // ordinal, but its fields become dots.
      打印元组(槽(v), 子类型(v), 深度 + 1);
      std::fputs(">", stderr);
      break;
    default: std::fprintf(stderr, "未知类型：%llu", static_cast<unsigned long long>(元(v) & 0xF)); break;
  }
}

}  // namespace 琪::运行时

琪语值 琪语_打印通用值(琪语值 标签, 琪语值 v) {
  std::fprintf(stderr, "[琪语通用值打印] %s: ", 琪语值转字符串(标签));
  打印琪语值(v, 0);
  std::fputs("\n", stderr);
  return 空值;
}
