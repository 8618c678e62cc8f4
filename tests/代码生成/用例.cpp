// Programs from source: the driver compiles every file of a case, links the program with the runtime and
// runs it; what the program prints and its status are the result.

#include "tests/支持/用例.h"

#include <fmt/core.h>

#include "tests/代码生成/支持.h"
#include "tests/支持/环境.h"

namespace 琪::测试 {
namespace {

std::string 运行程序(const 用例& 例) {
  准备运行时工作目录();
  写包描述();
  return 驱动(fmt::format("--仅执行编译不运行=阴 {} -- 甲 乙", 加引号(例.文件们.back())));
}

const bool 已注册 = 注册用例("Programs", "tests/代码生成/用例", 运行程序);

}  // namespace
}  // namespace 琪::测试
