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

// What the engines accept of one function: its locals, parameters included, and the bytes of its body.
constexpr uint64_t 函数局部变量上限 = 50000;
constexpr uint64_t 函数体字节上限 = 7654321;

// A reader of the module's binary format. The linker has checked the module, but a length that runs past its
// end is still refused, so that no reading goes outside it or back.
class 模块读者 {
 public:
  explicit 模块读者(std::string_view 字节) : 字节_(字节) {}

  bool 完() const { return 处_ >= 字节_.size(); }
  void 到(size_t 处) { 处_ = 处; }
  uint8_t 字节() {
    if (完()) 发生事故("网页汇编模块不完整");
    return uint8_t(字节_[处_++]);
  }
  uint64_t 数() {
    uint64_t 值 = 0;
    for (int 移 = 0;; 移 += 7) {
      uint8_t 字 = 字节();
      if (移 < 64) 值 |= uint64_t(字 & 0x7f) << 移;
      if (字 < 0x80) return 值;
    }
  }
  void 跳过(uint64_t 个数) { 处_ = 尾(个数); }
  /// Where a part of `长` bytes that begins here ends; raises when the module ends before it.
  size_t 尾(uint64_t 长) const {
    if (长 > 字节_.size() - 处_) 发生事故("网页汇编模块不完整");
    return 处_ + size_t(长);
  }

 private:
  std::string_view 字节_;
  size_t 处_ = 0;
};

// The parameter count of each function type, and the type of each function that the module defines.
struct 函数类型们 {
  std::vector<uint64_t> 参数数;
  std::vector<uint64_t> 定义类型;
};

void 读类型段(模块读者& 读, 函数类型们& 类型们) {
  for (uint64_t 个数 = 读.数(); 个数 > 0; --个数) {
    读.字节();
    uint64_t 参数 = 读.数();
    读.跳过(参数);
    读.跳过(读.数());
    类型们.参数数.push_back(参数);
  }
}

// A module is refused by the engines, not by the linker, when one function is too large; it is checked here,
// so that a module said to be built also loads.
void 检查函数上限(模块读者& 读, const 函数类型们& 类型们) {
  uint64_t 个数 = 读.数();
  for (uint64_t 序 = 0; 序 < 个数; ++序) {
    uint64_t 长 = 读.数();
    size_t 尾 = 读.尾(长);
    uint64_t 变量数 = 0;
    if (序 < 类型们.定义类型.size() && 类型们.定义类型[序] < 类型们.参数数.size()) {
      变量数 = 类型们.参数数[类型们.定义类型[序]];
    }
    for (uint64_t 组 = 读.数(); 组 > 0; --组) {
      变量数 += 读.数();
      读.字节();
    }
    if (长 > 函数体字节上限) {
      发生事故("网页汇编模块的第{}个函数体有{}字节，超过引擎的上限{}字节", 序, 长, 函数体字节上限);
    }
    if (变量数 > 函数局部变量上限) {
      发生事故("网页汇编模块的第{}个函数有{}个局部变量，超过引擎的上限{}个", 序, 变量数, 函数局部变量上限);
    }
    读.到(尾);
  }
}

void 检查网页汇编模块(const std::string& 路径) {
  const std::string 字节 = 读文件(路径);
  模块读者 读(字节);
  读.跳过(8);
  函数类型们 类型们;
  while (!读.完()) {
    uint8_t 段 = 读.字节();
    size_t 尾 = 读.尾(读.数());
    if (段 == 1) 读类型段(读, 类型们);
    if (段 == 3) {
      for (uint64_t 个数 = 读.数(); 个数 > 0; --个数) 类型们.定义类型.push_back(读.数());
    }
    if (段 == 10) 检查函数上限(读, 类型们);
    读.到(尾);
  }
}

}  // namespace

std::string 网页汇编工具链路径(上下文& 境) {
  const std::string& 目录 = 境.配置.网页汇编工具链目录;
  const std::string 路径 = 目录.starts_with("/") ? 目录 : 路径合并(获取当前路径(), 目录);
  if (!路径存在(路径 + "/bin/clang")) 发生事故("未找到 WASI SDK，请用 --wasi-sdk 指定目录：{}", 路径);
  return 路径;
}

// Unoptimised, the IR is compiled as it is, but the code generator still shares locals between values whose
// lives do not meet: without that, a module initialisation of a hundred statements has more locals than the
// engines allow.
std::vector<std::string> 网页汇编编译参数(上下文& 境) {
  if (境.配置.不进行优化)
    return {"--target=wasm32-wasip1", "-mtail-call", "-O1", "-Xclang", "-disable-llvm-optzns"};
  return {"--target=wasm32-wasip1", "-mtail-call", "-O2"};
}

void 编译网页汇编模块(上下文& 境, std::string_view 源文件) {
  const std::string 基 = 获取输出文件路径(境, 源文件);
  std::vector<std::string> 参数们 = 网页汇编编译参数(境);
  参数们.insert(参数们.end(), {"-c", 基 + ".ll", "-o", 基 + ".o"});
  成功运行(工具链编译器(境), 参数们);
}

std::string 链接网页汇编程序(上下文& 境, std::string_view 虚拟主文件, std::string_view 虚拟输出文件) {
  const std::string 工具链 = 网页汇编工具链路径(境);
  {
    // make writes the archive in place, so builds in one working directory take turns, as for the native one.
    const 文件锁 运行时锁(".qybuild/网页汇编运行时库.锁", 文件锁::方式::独占, [&] {
      说等候(境, "正在等候另一个构建生成运行时库：",
             [] { return std::string(".qybuild/网页汇编运行时库.锁"); });
    });
    成功运行并打印结果("make", {"-C", "运行时支持库", "网页汇编库", "网页汇编工具链=" + 工具链});
  }
  // Among the caches, so that a module that the engines would refuse never reaches the output path, which
  // the caller then writes as it writes a native program.
  const std::string 模块 = 获取输出文件路径(境, 虚拟输出文件) + ".wasm";
  std::vector<std::string> 参数们 = 网页汇编编译参数(境);
  for (const std::string& 文件 : 境.配置.文件编译顺序) 参数们.push_back(获取输出文件路径(境, 文件) + ".o");
  参数们.push_back(获取输出文件路径(境, 虚拟主文件) + ".o");
  参数们.insert(参数们.end(),
                {std::string(网页汇编运行时库), "-Wl,--fatal-warnings", "-Wl,-z,stack-size=1048576",
                 fmt::format("-Wl,--max-memory={}", 网页汇编内存字节数), "-o", 模块});
  成功运行并打印结果(工具链 + "/bin/clang", 参数们);
  try {
    检查网页汇编模块(模块);
  } catch (const 事故&) {
    删文件(模块);
    throw;
  }
  return 模块;
}

}  // namespace 琪
