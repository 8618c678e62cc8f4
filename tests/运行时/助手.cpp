/*
 * Gives the runtime tests a started runtime, a replaceable heap, a collection on demand and
 * conversions between vectors and array forms. A registered environment starts the runtime before
 * the first test, and a static flag makes later calls do nothing.
 */
#include "助手.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "运行时支持库/原生/运行时/启动.h"
#include "运行时支持库/原生/运行时/堆.h"

namespace 琪::测试 {

void 确保已启动() {
  static bool 已启动 = false;
  if (已启动) return;
  已启动 = true;
  static char 名称[] = "测试_运行时";
  static char* 参数[] = {名称, nullptr};
  setenv("QY_GC_INITIAL_STACK_SIZE_MB", "16", 1);
  运行时::启动运行时(1, 参数);
}

void 换堆(uint64_t 兆, uint64_t 最大兆) {
  // A slot takes 16 bytes, so one MiB holds 65536.
  constexpr uint64_t 兆槽 = uint64_t{1} << 16;
  运行时::初始化堆(兆 * 兆槽, 最大兆 * 兆槽);
  运行时::布局.应扩展堆 = false;
}

琪语值* 栈底() { return reinterpret_cast<琪语值*>(运行时::布局.栈开始); }

void 回收(size_t 已写) {
  const 琪语值 帧 = 运行时::值(reinterpret_cast<uint64_t>(栈底()), 元信息字(类型标记::栈指针));
  琪语_函数调用前垃圾回收(帧, 数(static_cast<int64_t>(已写)));
}

namespace {

class 启动环境 : public ::testing::Environment {
  void SetUp() override { 确保已启动(); }
};

[[maybe_unused]] ::testing::Environment* const 环境 = ::testing::AddGlobalTestEnvironment(new 启动环境);

}  // namespace

std::vector<琪语值> 元素们(琪语值 形式) {
  // Slot 0 points to the elements and slot 1 holds their count.
  const 琪语值* 槽们 = 运行时::槽(形式);
  const 琪语值* 元素 = 运行时::槽(槽们[0]);
  return {元素, 元素 + 运行时::整数之(槽们[1])};
}

琪语值 数组形式(const std::vector<琪语值>& 元素) {
  确保已启动();
  琪语值* 去处;
  const 琪语值 结果 = 运行时::新数组形式(元素.size(), 去处);
  for (size_t 序 = 0; 序 < 元素.size(); ++序) 去处[序] = 元素[序];
  return 结果;
}

}  // namespace 琪::测试
