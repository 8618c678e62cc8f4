/*
 * Holds the program's current exception handler and a growable table with one handler frame per
 * continuation number. A number must be drawn from the counter before its entry can be set or
 * read, since the lookup both paths share aborts on others. The remaining functions end the
 * program, either by aborting with a message and a printed value or by reporting an uncaught
 * exception and exiting with 1.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "原语.h"
#include "运行时.h"

using namespace 琪::运行时;

extern "C" {
琪语值 琪语_当前异常处理器 = 0;
}

namespace {

/// Frames by continuation id; entry 0 is never used.
琪语值* 续延异常表 = nullptr;
uint64_t 续延异常表大小 = 0;
uint64_t 上个续延异常编号 = 0;

琪语值* 表项(琪语值 编号) {
  const auto 序 = static_cast<uint64_t>(整数之(编号));
  // A negative number becomes a huge unsigned one, so the upper bound rejects it too.
  if (序 == 0 || 序 > 上个续延异常编号) {
    std::fprintf(stderr, "续延异常编号无效：%llu\n", static_cast<unsigned long long>(序));
    std::abort();
  }
  return &续延异常表[序];
}

}  // namespace

琪语值 琪语_获取当前异常处理器() { return 琪语_当前异常处理器; }

琪语值 琪语_设置当前异常处理器(琪语值 处理器) {
  琪语_当前异常处理器 = 处理器;
  return 空值;
}

琪语值 琪语_获取下个续延异常编号() {
  const uint64_t 编号 = ++上个续延异常编号;
  // Number 16 is already past the 16 entries 0 to 15, so drawing it doubles the table to 32.
  if (编号 >= 续延异常表大小) {
    const uint64_t 新大小 = 续延异常表大小 == 0 ? 16 : 2 * 续延异常表大小;
    auto* const 新表 = static_cast<琪语值*>(std::realloc(续延异常表, 新大小 * sizeof(琪语值)));
    if (新表 == nullptr) 报错并中止("无法扩展续延异常表");
    std::memset(static_cast<void*>(新表 + 续延异常表大小), 0, (新大小 - 续延异常表大小) * sizeof(琪语值));
    续延异常表 = 新表;
    续延异常表大小 = 新大小;
  }
  return 整数值(static_cast<int64_t>(编号));
}

琪语值 琪语_设置续延异常处理器(琪语值 编号, 琪语值 帧) {
  *表项(编号) = 帧;
  return 空值;
}

琪语值 琪语_获取续延异常处理器(琪语值 编号) { return *表项(编号); }

琪语值 琪语_运行时报错并中止(琪语值 消息, 琪语值 v) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(文本(消息).size()), 文本(消息).data());
  打印琪语值(v, 0);
  std::abort();
}

琪语值 琪语_网页汇编报错并中止(琪语值 消息, 琪语值 v) { return 琪语_运行时报错并中止(消息, v); }

void 全局异常处理器(琪语值 帧, 琪语值) {
  const 琪语值 消息 = 槽(帧)[6];
  std::fputs("未捕捉的琪语异常：\n尝试打印异常值（打印过程也可能失败）：\n", stderr);
  std::fflush(stderr);
  std::fprintf(stderr, "%s\n", 琪语值转字符串(消息));
  std::exit(1);
}
