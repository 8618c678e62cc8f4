// The portable bootstrap bundle: a new folder with the IR of every module of the program and the runtime's
// sources, which a script rebuilds with clang alone on any machine.

#include <fmt/core.h>

#include "基础/子进程.h"
#include "基础/文件.h"
#include "基础/路径.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/文件管理/输出路径.h"
#include "编译器核心/编译步骤/代码生成/代码生成.h"
#include "编译器核心/编译步骤/代码生成/代码生成内部.h"

namespace 琪 {
namespace {

// The runtime is C++20 built without exceptions and RTTI, as its own makefile builds it.
constexpr std::string_view 构建脚本 =
    "#!/bin/sh\n"
    "set -eu\n"
    "cd \"$(dirname \"$0\")\"\n"
    "clang -O3 -DNDEBUG -std=c++20 -fno-exceptions -fno-rtti -Wno-override-module -Wno-error -I运行时/原生 "
    "$(find llvm -type f -name '*.ll') $(find 运行时/原生 -type f \\( -name '*.c' -o -name '*.cpp' -o -name "
    "'*.ll' \\)) -pthread -o qy种子\n";

constexpr std::string_view 自述 =
    "# 琪语可移植自举包\n\n此目录包含与目标机器无关的 LLVM 中间表示，以及完整的琪语原生运行时源码。\n\n"
    "构建只需要 `clang`；垃圾回收器已经包含在运行时源码中。\n\n可在任意工作目录执行：\n\n```sh\n./构建.sh\n"
    "```\n\n生成的编译器名为 `qy种子`。\n";

constexpr std::string_view 清单 = "LLVM 模块：\nllvm/**/*.ll\n\n运行时源码：\n运行时/原生/\n";

// The paths come to sh as arguments, never as part of its script.
constexpr std::string_view 运行时复制脚本 = "set -eu\ncp -R \"$1/.\" \"$2/\"\n";

void 确保可移植自举包目录(const std::string& 目录) { 成功运行并打印结果("mkdir", {"-p", 目录}); }

void 复制可移植自举包文本文件(const std::string& 源, const std::string& 目标) {
  确保可移植自举包目录(std::string(获取文件夹名(目标)));
  成功运行并打印结果("cp", {源, 目标});
}

void 复制可移植自举包LLVM文件(上下文& 境, const std::string& 包目录, std::string_view 虚拟主文件) {
  std::vector<std::string> 文件们 = 境.配置.文件编译顺序;
  文件们.emplace_back(虚拟主文件);
  for (size_t 序 = 0; 序 < 文件们.size(); ++序)
    复制可移植自举包文本文件(获取输出代码文件路径(境, 文件们[序]),
                             路径合并(包目录, fmt::format("llvm/{}.ll", 序)));
}

void 复制可移植自举包运行时目录(const std::string& 包目录, const std::string& 源目录) {
  const std::string 目标 = 路径合并(包目录, "运行时/原生");
  确保可移植自举包目录(目标);
  成功运行并打印结果("sh",
                     {"-c", std::string(运行时复制脚本), "qiyu-bootstrap-bundle-runtime-copy", 源目录, 目标});
}

}  // namespace

void 生成可移植自举包(上下文& 境, const std::string& 包目录, std::string_view 虚拟主文件) {
  if (路径存在(包目录) || 路径为符号链接(包目录)) 发生事故("自举包输出目录已存在，拒绝混入旧模块");
  const std::string 工作目录 = 获取当前路径();
  const std::string 运行时源 = 路径合并(工作目录, "运行时支持库/原生");
  if (!路径存在(运行时源) || !路径是文件夹(运行时源)) 发生事故("找不到运行时源码目录：{}", 运行时源);
  确保可移植自举包目录(包目录);
  复制可移植自举包LLVM文件(境, 包目录, 虚拟主文件);
  复制可移植自举包运行时目录(包目录, 运行时源);
  // The runtime holds the package-context store itself, so no package brings a source for it.
  const std::string 脚本 = 路径合并(包目录, "构建.sh");
  写文件(脚本, 构建脚本);
  成功运行并打印结果("chmod", {"u+x", 脚本});
  写文件(路径合并(包目录, "自述.md"), 自述);
  写文件(路径合并(包目录, "清单.txt"), 清单);
  const std::string 许可 = 路径合并(工作目录, "LICENSE");
  if (路径存在(许可) && 路径是普通文件(许可)) 复制可移植自举包文本文件(许可, 路径合并(包目录, "LICENSE"));
  低级虚拟机::标准输出打印行("已生成可移植自举包：" + 包目录);
}

}  // namespace 琪
