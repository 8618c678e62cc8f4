/*
 * Runs the registered tests inside 在大栈上运行 and returns their status.
 */
#include <gtest/gtest.h>

#include "基础/栈.h"

int main(int 个数, char** 参数) {
  testing::InitGoogleTest(&个数, 参数);
  int 状态 = 1;
  琪::在大栈上运行([&] { 状态 = RUN_ALL_TESTS(); });
  return 状态;
}
