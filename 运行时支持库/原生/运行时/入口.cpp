/*
 * Sets up heap and stack before the compiled program uses them.
 */
#include "原语.h"
#include "启动.h"

int main(int 数量, char** 参数) {
  琪::运行时::启动运行时(数量, 参数);
  琪语_程序入口(琪::运行时::底帧(), reinterpret_cast<uint64_t>(琪语_当前分配指针));
  return 琪::运行时::标准输出结束状态();
}
