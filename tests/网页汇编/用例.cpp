// Each program runs natively and as WebAssembly under Node, with the same arguments; the two must agree,
// and the output of both is the result.

#include "tests/支持/用例.h"

#include "tests/支持/环境.h"
#include "tests/网页汇编/支持.h"

namespace 琪::测试 {
namespace {

std::string 对照运行(const 用例& 例) {
  准备构建目录();
  const std::string& 入口 = 例.文件们.back();
  std::string 原生, 网页;
  {
    上下文 境;
    构建程序(境, 入口);
    原生 = 运行程序(程序输出(境, 入口, ".exe"), {"甲", "乙"});
  }
  if (测试工具链().empty()) return 原生;
  {
    上下文 境;
    境.配置.生成网页汇编 = true;
    境.配置.网页汇编工具链目录 = 测试工具链();
    构建程序(境, 入口);
    网页 = 运行网页汇编(程序输出(境, 入口, ".wasm"), {"甲", "乙"});
  }
  return 原生 == 网页 ? 原生 : "原生：\n" + 原生 + "\n网页汇编：\n" + 网页;
}

const bool 已注册 = 注册用例("WebAssemblyAgrees", "tests/代码生成/用例", 对照运行);
const bool 已注册自己的 = 注册用例("WebAssemblyAgreesToo", "tests/网页汇编/用例", 对照运行);

}  // namespace
}  // namespace 琪::测试
