/* Compiled code as the code generator emits it, written by hand: frames, calls, returns and allocation. */
#pragma once

#include <stdint.h>
#include <stdio.h>
#include <string.h>

typedef unsigned __int128 值;
typedef void (*函数)(值 帧, 值 分配);

extern char* 琪语_当前分配指针;
extern char* 琪语_当前堆垃圾回收阈值;
extern char* 琪语_栈指针;
extern 值 琪语_函数调用前垃圾回收(值 帧, 值 槽数);
extern 值 琪语_登记垃圾回收根(值 格);
extern 值 琪语_运行时报错并中止(值 消息, 值 v);
extern 值 琪语_获取当前异常处理器(void);
extern 值 琪语_设置当前异常处理器(值 处理器);
extern 值 琪语_获取下个续延异常编号(void);
extern 值 琪语_设置续延异常处理器(值 编号, 值 帧);
extern 值 琪语_获取续延异常处理器(值 编号);
extern 值 琪语_打印行(值 文);
extern 值 琪语_整数转字符串(值 数);
extern 值 琪语_字符串拼接(值 甲, 值 乙);
extern 值 琪语_新建引用数组(值 v, 值 数量);
extern 值 琪语_获取命令行参数(void);

#define 载荷(v) ((uint64_t)(v))
#define 元(v) ((uint64_t)((v) >> 64))
#define 值之(载, 元字) ((((值)(uint64_t)(元字)) << 64) | (uint64_t)(载))
#define 整(n) 值之((uint64_t)(int64_t)(n), 2)
#define 栈(p) 值之((uintptr_t)(p), 8)
#define 码(f) 值之((uintptr_t)(f), 6)
#define 静(p) 值之((uintptr_t)(p), 7)
#define 串(文) 值之((uintptr_t)(文), ((uint64_t)sizeof(文) << 16) | 4)
#define 槽(帧) ((值*)(uintptr_t)载荷(帧))
#define 元组长(v) ((uint32_t)(元(v) >> 16))
#define 跳 __attribute__((musttail)) return

/* Publishes the allocation pointer around a primitive call. */
#define 原语(分配, 调用)                              \
  ({                                                  \
    琪语_当前分配指针 = (char*)(uintptr_t)载荷(分配); \
    值 结果_ = (调用);                                \
    分配 = 值之((uintptr_t)琪语_当前分配指针, 0);     \
    结果_;                                            \
  })

/* Allocates n slots at the allocation pointer, without a test, as compiled code does. */
static inline 值* 分配槽(值* 分配, unsigned n) {
  值* 槽们 = (值*)(uintptr_t)载荷(*分配);
  *分配 = 值之((uintptr_t)(槽们 + n), 0);
  return 槽们;
}

/* Builds the callee frame above `帧` of occupancy `占用` and makes the collection test before the jump. */
static inline 值 建帧(值 帧, unsigned 占用, 函数 自身, int 续序, 值 闭包, const 值* 参数, unsigned 参数数,
                      值* 分配) {
  值* 新 = 槽(帧) + 占用;
  新[0] = 帧;
  新[1] = 码(自身);
  新[2] = 整(续序);
  新[3] = 0;
  新[4] = 整(1);
  新[5] = 闭包;
  for (unsigned i = 0; i < 参数数; ++i) 新[6 + i] = 参数[i];
  if ((intptr_t)载荷(*分配) > (intptr_t)琪语_当前堆垃圾回收阈值) {
    琪语_当前分配指针 = (char*)(uintptr_t)载荷(*分配);
    琪语_栈指针 = (char*)槽(帧);
    琪语_函数调用前垃圾回收(栈(新), 整(6 + 参数数));
    *分配 = 值之((uintptr_t)琪语_当前分配指针, 0);
  }
  return 栈(新);
}

static inline 函数 闭包码(值 闭包) { return (函数)(uintptr_t)载荷(槽(闭包)[0]); }

/* Delivers `v` to the caller of `帧`. */
#define 返回(帧, v, 分配)                            \
  do {                                               \
    值* 本_ = 槽(帧);                                \
    值* 上_ = 槽(本_[0]);                            \
    上_[3] = (v);                                    \
    上_[4] = 本_[2];                                 \
    跳((函数)(uintptr_t)载荷(本_[1]))(本_[0], 分配); \
  } while (0)

#define 序数(帧) ((int64_t)载荷(槽(帧)[4]))

#define 不认识(帧, 分配)                              \
  do {                                                \
    static const char 消息_[] = "不认识的调用序数";   \
    琪语_当前分配指针 = (char*)(uintptr_t)载荷(分配); \
    琪语_运行时报错并中止(串(消息_), 槽(帧)[4]);      \
  } while (0)

/* Calls closure `闭` with one argument from `帧`, to resume at `续序`. */
#define 调用(帧, 占用, 自身, 续序, 闭, 参)                                 \
  do {                                                                     \
    值 参_ = (参);                                                         \
    值 闭_ = (闭);                                                         \
    跳 闭包码(闭_)(建帧(帧, 占用, 自身, 续序, 闭_, &参_, 1, &分配), 分配); \
  } while (0)

/* Calls closure `闭` with one argument in the place of the current activation. */
#define 尾调用(帧, 闭, 参)                                          \
  do {                                                              \
    值* 本_ = 槽(帧);                                               \
    本_[3] = 0;                                                     \
    本_[4] = 整(1);                                                 \
    本_[5] = (闭);                                                  \
    本_[6] = (参);                                                  \
    if ((intptr_t)载荷(分配) > (intptr_t)琪语_当前堆垃圾回收阈值) { \
      琪语_当前分配指针 = (char*)(uintptr_t)载荷(分配);             \
      琪语_栈指针 = (char*)本_;                                     \
      琪语_函数调用前垃圾回收(帧, 整(7));                           \
      分配 = 值之((uintptr_t)琪语_当前分配指针, 0);                 \
    }                                                               \
    跳 闭包码(本_[5])(帧, 分配);                                    \
  } while (0)

/* A closure without captured values, in static data. */
#define 静态闭包(名, 码址)                    \
  static 值 名##_槽[1];                       \
  static 值 名(void) {                        \
    名##_槽[0] = 码(码址);                    \
    return 值之((uintptr_t)名##_槽, 0x10001); \
  }
