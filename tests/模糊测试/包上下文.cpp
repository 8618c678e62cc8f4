// Package-context text through its validating decoder; whatever it accepts must encode and decode again
// to the same text.

#include "构建基础/包上下文.h"

#include <cstdlib>

#include "tests/模糊测试/模糊.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
  using namespace 琪;
  模糊::运行([&] {
    std::string 文 = 编码包上下文(解码包上下文(模糊::文本(数据, 长度)));
    if (编码包上下文(解码包上下文(文)) != 文) std::abort();
  });
  return 0;
}
