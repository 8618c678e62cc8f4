// Cache JSON through its readers; the first byte chooses the reader. A tree or tree group that reads must
// write and read again to the same text.

#include <cstdlib>

#include "tests/模糊测试/模糊.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/抽象语法树/序列化/序列化总集.h"
#include "编译器核心/编译数据/语义标记信息/语义标记信息.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* 数据, size_t 长度) {
  using namespace 琪;
  if (长度 == 0) return 0;
  std::string_view 文 = 模糊::文本(数据 + 1, 长度 - 1);
  模糊::运行([&] {
    上下文 境;
    switch (数据[0] % 3) {
      case 0: {
        std::string 写出 = 抽象语法序列化(抽象语法反序列化(境, 文));
        if (抽象语法序列化(抽象语法反序列化(境, 写出)) != 写出) std::abort();
        break;
      }
      case 1: {
        std::string 写出 = 表达式树组序列化(表达式树组反序列化(境, 文));
        if (表达式树组序列化(表达式树组反序列化(境, 写出)) != 写出) std::abort();
        break;
      }
      default: 语义标记信息自JSON(文);
    }
  });
  return 0;
}
