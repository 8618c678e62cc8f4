/* A list that grows while it is live, so that the heap doubles up to its maximum. */
#include <stdlib.h>

#include "帧.h"

static void 增长(值 帧, 值 分配);
静态闭包(增长闭包, 增长)

enum { 长度 = 100000 };

/* Slot 6: the list so far, whose head is its length. */
static void 增长(值 帧, 值 分配) {
  值* 本 = 槽(帧);
  if (序数(帧) != 1) 不认识(帧, 分配);
  const 值 列 = 本[6];
  const int64_t 已有 = 载荷(列) == 0 ? 0 : (int64_t)载荷(槽(列)[0]);
  if (已有 == 长度) {
    int64_t 数 = 0;
    for (值 格 = 列; 载荷(格) != 0; 格 = 槽(格)[1]) 数 += (int64_t)载荷(槽(格)[0]) == 长度 - 数;
    返回(帧, 整(数), 分配);
  }
  值* 格 = 分配槽(&分配, 2);
  格[0] = 整(已有 + 1);
  格[1] = 列;
  尾调用(帧, 增长闭包(), 值之((uintptr_t)格, 0x2020D));
}

void 琪语_程序入口(值 帧, 值 分配) {
  switch (序数(帧)) {
    case 1: 调用(帧, 6, 琪语_程序入口, 2, 增长闭包(), 值之(0, 0x1000D));
    case 2: {
      const 值 文 = 原语(分配, 琪语_整数转字符串(槽(帧)[3]));
      琪语_打印行(文);
      返回(帧, 0, 分配);
    }
  }
  不认识(帧, 分配);
}
