#include "原语.h"
#include "堆.h"

using namespace 琪::运行时;

// Unoptimised programs call it before every call; it says nothing.
琪语值 琪语_函数调用前调试信息(琪语值, 琪语值, 琪语值) { return 空值; }

// Compiled code calls it between the memory operations of a long run, which LLVM may then not move across
// it, so that the passes over one basic block meet runs of bounded length; it does nothing.
琪语值 琪语_访存屏障() { return 空值; }

琪语值 琪语_网页汇编栈溢出() { 栈已溢出(); }

琪语值 琪语_网页汇编扩展堆(琪语值 结束) {
  char* const 界 = reinterpret_cast<char*>(static_cast<uintptr_t>(载荷(结束)));
  if (扩展堆至(界)) return 空值;
  // The report shows where the tuple would have ended, as the fault address does natively.
  琪语_当前分配指针 = 界;
  堆已用尽();
}

琪语值 琪语_网页汇编登记垃圾回收根(琪语值 格) { return 琪语_登记垃圾回收根(格); }
