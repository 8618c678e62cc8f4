#include "原语.h"
#include "运行时.h"

using namespace 琪::运行时;

namespace {

/// An array of `数量` slots; a count that cannot fit the heap ends the program like any full heap.
琪语值 新数组(琪语值 数量) {
  const int64_t 数 = 整数之(数量);
  if (数 < 0 || static_cast<uint64_t>(数) > UINT32_MAX) 堆已用尽();
  确保空间(16 * static_cast<uint64_t>(数));
  return 新元组(static_cast<size_t>(数));
}

}  // namespace

琪语值 琪语_新建引用(琪语值 v) {
  const 琪语值 引用 = 新元组(1);
  槽(引用)[0] = v;
  return 引用;
}

琪语值 琪语_读取引用(琪语值 引用) { return 槽(引用)[0]; }

琪语值 琪语_写入引用(琪语值 v, 琪语值 引用) {
  槽(引用)[0] = v;
  return 空值;
}

琪语值 琪语_新建引用数组(琪语值 v, 琪语值 数量) {
  const 琪语值 数组 = 新数组(数量);
  for (uint32_t 序 = 0; 序 < 长度(数组); ++序) 槽(数组)[序] = v;
  return 数组;
}

琪语值 琪语_新建未初始化引用数组(琪语值 数量) { return 新数组(数量); }

琪语值 琪语_读取引用数组(琪语值 数组, 琪语值 序数) { return 槽(数组)[整数之(序数)]; }

琪语值 琪语_写入引用数组(琪语值 v, 琪语值 序数, 琪语值 数组) {
  槽(数组)[整数之(序数)] = v;
  return 空值;
}

琪语值 琪语_不安全转换(琪语值 v) { return v; }
