#include "基础/顶层.h"

#include <cstdio>

#include "基础/栈.h"
#include "基础/错误.h"

namespace 琪 {

int 运行顶层(函数引用<void()> 程序) {
  try {
    在大栈上运行(程序);
    return 0;
  } catch (const 事故& 错) {
    std::fputs("未捕捉的琪语异常：\n尝试打印异常值（打印过程也可能失败）：\n", stderr);
    std::fflush(stderr);
    // Like every text that reaches the system, the message ends at its first zero byte.
    std::fprintf(stderr, "%s\n", 错.消息.c_str());
  } catch (const 致命错误& 错) {
    std::fprintf(stderr, "%s\n", 错.消息.c_str());
  }
  return 1;
}

}  // namespace 琪
