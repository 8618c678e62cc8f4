// Each case is one source file. The expected text is the erased form of each definition, any node that must
// not survive erasure, then what the erased program prints and computes. The cases in 用例 are brought into
// the checker's shapes without checking; those in 已检查用例 go through the type checker.

#include "tests/支持/用例.h"

#include <filesystem>

#include "tests/支持/前端.h"
#include "tests/类型标注擦除/支持.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译步骤/类型标注擦除/类型标注擦除.h"

namespace 琪::测试 {
namespace {

名称 入口(上下文& 境, const 用例& 例) {
  return 境.名(std::filesystem::relative(例.文件们.back(), std::filesystem::current_path()).string());
}

std::string 擦除并表示(上下文& 境, 名称 文件, const 文件定义列& 擦除输入) {
  文件定义列 出 = 进行类型标注擦除顶层(境, 文件, 擦除输入);
  std::string 果;
  for (const 文件定义& 项 : 出) 果 += fmt::format("{} := {}\n{}", 项.名, 项.式, 残留节点(项.式));
  return 遮蔽序数(果 + 求值定义列(境, 出));
}

std::string 运行(const 用例& 例) {
  上下文 境;
  境.配置.打印非常粗略调试信息 = false;
  名称 文件 = 入口(境, 例);
  return 擦除并表示(境, 文件, 读入待擦除文件(境, 文件).擦除输入);
}

std::string 检查后运行(const 用例& 例) {
  上下文 境;
  境.配置.打印非常粗略调试信息 = false;
  名称 文件 = 入口(境, 例);
  return 擦除并表示(境, 文件, 检查到擦除前(境, 文件));
}

const bool 已注册 = 注册用例("Erasure", "tests/类型标注擦除/用例", 运行);
const bool 已注册检查后 = 注册用例("ErasureOfCheckedPrograms", "tests/类型标注擦除/已检查用例", 检查后运行);

}  // namespace
}  // namespace 琪::测试
