// The WebAssembly build: each file's IR compiled with the clang of a WASI SDK, and the program linked with
// the WebAssembly runtime, which make builds first.

#include "基础/子进程.h"
#include "基础/文件.h"
#include "基础/路径.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/文件管理/输出路径.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"
#include "编译器核心/编译步骤/代码生成/代码生成.h"
#include "编译器核心/编译步骤/代码生成/代码生成内部.h"
#include "运行时支持库/原生/值布局.h"

namespace 琪 {
namespace {

constexpr std::string_view 网页汇编运行时库 = "运行时支持库/构建/网页汇编/运行时.a";

std::string 工具链编译器(上下文& 境) { return 网页汇编工具链路径(境) + "/bin/clang"; }

}  // namespace

std::string 网页汇编工具链路径(上下文& 境) {
  const std::string& 目录 = 境.配置.网页汇编工具链目录;
  const std::string 路径 = 目录.starts_with("/") ? 目录 : 路径合并(获取当前路径(), 目录);
  if (!路径存在(路径 + "/bin/clang")) 发生事故("未找到 WASI SDK，请用 --wasi-sdk 指定目录：{}", 路径);
  return 路径;
}

std::vector<std::string> 网页汇编编译参数(上下文& 境) {
  return {"--target=wasm32-wasip1", "-mtail-call", 境.配置.不进行优化 ? "-O0" : "-O2"};
}

void 编译网页汇编模块(上下文& 境, std::string_view 源文件) {
  const std::string 基 = 获取输出文件路径(境, 源文件);
  std::vector<std::string> 参数们 = 网页汇编编译参数(境);
  参数们.insert(参数们.end(), {"-c", 基 + ".ll", "-o", 基 + ".o"});
  成功运行(工具链编译器(境), 参数们);
}

int 链接网页汇编程序(上下文& 境, std::string_view 虚拟主文件, std::string_view 虚拟输出文件) {
  const std::string 工具链 = 网页汇编工具链路径(境);
  成功运行并打印结果("make", {"-C", "运行时支持库", "网页汇编库", "网页汇编工具链=" + 工具链});
  const std::string 输出 = 境.配置.输出可执行文件路径.value_or(获取输出文件路径(境, 虚拟输出文件) + ".wasm");
  std::vector<std::string> 参数们 = 网页汇编编译参数(境);
  for (const std::string& 文件 : 境.配置.文件编译顺序) 参数们.push_back(获取输出文件路径(境, 文件) + ".o");
  参数们.push_back(获取输出文件路径(境, 虚拟主文件) + ".o");
  参数们.insert(参数们.end(),
                {std::string(网页汇编运行时库), "-Wl,--fatal-warnings", "-Wl,-z,stack-size=1048576",
                 fmt::format("-Wl,--max-memory={}", 网页汇编内存字节数), "-o", 输出});
  成功运行并打印结果(工具链 + "/bin/clang", 参数们);
  低级虚拟机::标准输出打印行("已生成网页汇编：" + 输出);
  return 0;
}

}  // namespace 琪
