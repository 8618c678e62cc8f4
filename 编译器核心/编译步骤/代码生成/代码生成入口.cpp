#include "基础/子进程.h"
#include "基础/文件.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/文件管理/输出路径.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"
#include "编译器核心/编译步骤/代码生成/代码生成.h"

namespace 琪 {

void 单个文件代码生成顶层(上下文& 境, std::string_view 源文件, const std::string& 输出基,
                          const 表达式树组& 定义列) {
  if (境.配置.目标平台 != "llvm") 发生事故("不认识的目标平台：{}", 境.配置.目标平台);
  写文件(输出基 + ".ll", 低级虚拟机单个文件代码生成顶层(境, 定义列));
  // A portable bundle carries the IR itself.
  if (境.配置.正在生成可移植自举包()) return;
  进行单个文件底层编译(境, 源文件);
}

void 进行单个文件底层编译(上下文& 境, std::string_view 源文件) {
  if (境.配置.生成网页汇编) return 编译网页汇编模块(境, 源文件);
  const auto 运行 = 境.配置.打印执行的外部指令 ? 成功运行并打印结果 : 成功运行;
  const std::string 基 = 获取输出文件路径(境, 源文件);
  // The tools write their outputs in place, so two runs in one working directory take turns here: neither
  // reads a file that the other is still writing.
  const 文件锁 锁(基 + ".锁", 文件锁::方式::独占,
                  [&] { 说等候(境, "正在等候另一个构建编译同一模块：", [&] { return 基 + ".锁"; }); });
  运行("llvm-as", {"-o", 基 + ".bc", 基 + ".ll"});
  运行("opt", {"-O3", "-o", 基 + ".opt.bc", 基 + ".bc"});
  运行("clang", {"-c", "-O3", "-g", "-o", 基 + ".o", 基 + ".opt.bc"});
  粗略调试打印行(境, "》》》》》》》》代码生成完成： {}", 源文件);
}

}  // namespace 琪
