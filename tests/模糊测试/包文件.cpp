// Package description text through the configuration reader and the package decoder.

#include "tests/模糊测试/模糊.h"
#include "包配置/包描述.h"
#include "编译器核心/编译数据/上下文.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
  using namespace 琪;
  模糊::运行([&] {
    上下文 境;
    尝试解析包文本(境, "某包。包。琪", 模糊::文本(数据, 长度));
  });
  return 0;
}
