/*
 * Compiles a program inside the test process, then runs what came out as a child process and hands
 * back its text. Paths here are mostly relative, so the current directory must be the test's own
 * when 准备构建目录 runs, and that must come before 构建程序. What tests share lies under the build path and
 * is made under `flock`; a test's directory reaches it through links.
 */
#include "tests/网页汇编/支持.h"

#include <fmt/core.h>

#include <filesystem>
#include <stdexcept>

#include "tests/支持/环境.h"
#include "编译器核心/编译数据/文件管理/输出路径.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"
#include "编译器核心/编译步骤/代码生成/代码生成.h"
#include "编译器核心/编译步骤/代码生成准备变换/代码生成准备变换.h"
#include "编译器核心/编译步骤/优化/优化.h"
#include "编译器核心/编译步骤/总体过程/编译过程.h"
#include "编译器核心/编译步骤/求值正则变换/求值正则变换.h"
#include "编译器核心/编译步骤/闭包转换/闭包转换.h"

namespace 琪::测试 {
namespace {

namespace fs = std::filesystem;

std::string 锁(std::string_view 名) { return 构建路径(fmt::format("{}.lock", 名)); }

// The stages after erasure, as the driver runs them for each file.
void 生成目标代码(上下文& 境, const std::string& 文件路径) {
  const 名称 文件 = 境.名(文件路径);
  树组缓存表& 表 = 境.部件<树组缓存表>();
  // The erased form must already be in the cache, which is why 构建程序 calls 进行编译 on a file before
  // this.
  const 文件定义列 擦除后 = 表.读取(文件, 阶段名::擦除后形式).组();
  const 表达式树组 闭包 = 前闭包转换顶层(境, 文件, 所有跨文件优化步骤(境, 文件, 擦除后));
  const 表达式树组 正则 = 进行无类型求值正则变换顶层(境, 文件, 闭包);
  单个文件代码生成顶层(境, 文件路径, 获取输出文件路径(境, 文件路径), 代码生成准备变换顶层(境, 文件, 正则));
}

}  // namespace

std::string 测试工具链() {
  const std::string 目录 = 构建路径("qy_wasi_sdk");
  运行程序("flock", {锁("qy_wasi_sdk"), 源码路径("scripts/网页汇编工具链.sh"), 目录});
  // The script's output is dropped: success is judged by whether `bin/clang` exists, so a failed
  // script gives the empty string on which callers skip.
  return fs::exists(目录 + "/bin/clang") ? 目录 : "";
}

void 准备构建目录() {
  fs::create_directories("运行时支持库");
  // `create_symlink` throws when the name is taken, so this function works once per directory.
  fs::create_symlink(源码路径("运行时支持库/原生"), "运行时支持库/原生");
  fs::create_symlink(源码路径("运行时支持库/运行时.mk"), "运行时支持库/运行时.mk");
  // make cannot name a target whose path holds a blank, so the shared objects are reached through links.
  for (const char* 对象 : {"网页汇编运行时对象", "运行时库对象"}) {
    fs::create_directories(构建路径(对象));
    fs::create_symlink(构建路径(对象), 对象);
  }
  写入("运行时支持库/GNUmakefile", "QY_WASM_OBJ := ../网页汇编运行时对象\ninclude 运行时.mk\n");
  写入("makefile", "QY_RUNTIME_OBJ := 运行时库对象\ninclude 运行时支持库/运行时.mk\n");
  // Tests run side by side and share the objects, so these are made under a lock first.
  std::string 输出 = 运行程序("flock", {锁("运行时库对象"), "make", "-s", "qy_runtime_lib", "运行时"});
  // With `-s` a good build prints nothing, and 运行程序 leaves out standard error on status 0: a
  // warning there passes, while text on standard output counts as failure.
  if (!输出.empty()) throw std::runtime_error("the runtime libraries: " + 输出);
  const std::string 工具链 = 测试工具链();
  if (工具链.empty()) return;
  输出 = 运行程序("flock", {锁("网页汇编运行时对象"), "make", "-s", "-C", "运行时支持库", "-j4", "网页汇编库",
                            "网页汇编工具链=" + 工具链});
  if (!输出.empty()) throw std::runtime_error("the WebAssembly runtime: " + 输出);
}

void 构建程序(上下文& 境, const std::string& 入口) {
  境.配置.打印非常粗略调试信息 = false;
  所有依赖分析(境, 入口);
  const std::vector<std::string> 顺序 = 境.配置.文件编译顺序;
  for (const std::string& 文件 : 顺序) {
    进行编译(境, 文件);
    生成目标代码(境, 文件);
  }
  条件生成可执行程序并执行(境, 入口);
}

std::string 程序输出(上下文& 境, const std::string& 入口, std::string_view 后缀) {
  const std::string 主干(去除路径结尾琪语拓展名(fs::path(入口).filename().string()));
  // For 用/留。琪 and ".wasm", 主干 is 留 and the file is named qy_留_琪语编译器默认执行包.wasm.
  return 获取输出文件路径(境, "qy_" + 主干 + "_琪语编译器默认执行包。琪") + std::string(后缀);
}

std::string 运行程序(const std::string& 程序, const std::vector<std::string>& 参数们,
                     const std::vector<std::string>& 环境) {
  std::vector<std::string> 全部{程序};
  全部.insert(全部.end(), 参数们.begin(), 参数们.end());
  const 命令结果 果 = 运行进程(全部, 环境);
  return 果.状态 == 0 ? 果.输出 : 输出错误与状态(果);
}

std::vector<std::string> 网页汇编命令(const std::string& 模块, const std::vector<std::string>& 参数们,
                                      int 时限秒) {
  std::vector<std::string> 全部;
  // `timeout` must come first, since 运行网页汇编 takes the front element as the program to start;
  // without a limit that is `node`.
  if (时限秒 > 0) 全部 = {"timeout", std::to_string(时限秒)};
  // Node 18, Debian 12's, still keeps tail calls behind their flag; later releases accept and ignore it.
  全部.insert(全部.end(), {"node", "--no-warnings", "--no-turbo-fast-api-calls",
                           "--experimental-wasm-return_call", 源码路径("tests/网页汇编/运行.mjs"), 模块});
  全部.insert(全部.end(), 参数们.begin(), 参数们.end());
  return 全部;
}

std::string 运行网页汇编(const std::string& 模块, const std::vector<std::string>& 参数们,
                         const std::vector<std::string>& 环境, int 时限秒) {
  const std::vector<std::string> 命令 = 网页汇编命令(模块, 参数们, 时限秒);
  return 运行程序(命令.front(), {命令.begin() + 1, 命令.end()}, 环境);
}

}  // namespace 琪::测试
