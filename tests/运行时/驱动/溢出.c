/* Compiled code that runs past the end of the stack or the heap, or meets an ordinal it does not know. */
#include "帧.h"

static void 无尽(值 帧, 值 分配);
静态闭包(无尽闭包, 无尽)

/* Recurses for ever, not in tail position; allocates a slot per call when slot 6 says so. */
static void 无尽(值 帧, 值 分配) {
  值* 本 = 槽(帧);
  if (序数(帧) != 1) 不认识(帧, 分配);
  if (载荷(本[6]) != 0) 分配槽(&分配, 1)[0] = 整(1);
  调用(帧, 7, 无尽, 2, 无尽闭包(), 本[6]);
}

static int 是(值 文, const char* 名) {
  const char* 字节 = (const char*)(uintptr_t)载荷(文);
  return strcmp(字节, 名) == 0;
}

void 琪语_程序入口(值 帧, 值 分配) {
  const 值 参数们 = 原语(分配, 琪语_获取命令行参数());
  const 值 首个 = 槽(槽(参数们)[0])[0];
  if (是(首个, "栈")) 调用(帧, 6, 琪语_程序入口, 2, 无尽闭包(), 整(0));
  if (是(首个, "栈分配")) 调用(帧, 6, 琪语_程序入口, 2, 无尽闭包(), 整(1));
  if (是(首个, "堆")) {
    for (int64_t i = 0;; ++i) 分配槽(&分配, 1)[0] = 整(i);
  }
  槽(帧)[4] = 整(7);
  不认识(帧, 分配);
}
