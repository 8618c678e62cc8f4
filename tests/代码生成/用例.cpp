// Programs from source: each file is compiled through every stage to an object, the program is linked with
// the runtime and run, and its output and status are the result.

#include "tests/支持/用例.h"

#include <filesystem>

#include "tests/代码生成/支持.h"
#include "tests/支持/环境.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"
#include "编译器核心/编译步骤/代码生成/代码生成.h"
#include "编译器核心/编译步骤/代码生成准备变换/代码生成准备变换.h"
#include "编译器核心/编译步骤/优化/优化.h"
#include "编译器核心/编译步骤/总体过程/编译过程.h"
#include "编译器核心/编译步骤/总体过程/编译过程工具.h"
#include "编译器核心/编译步骤/求值正则变换/求值正则变换.h"
#include "编译器核心/编译步骤/闭包转换/闭包转换.h"

namespace 琪::测试 {
namespace {

// The stages after erasure, as the driver runs them for each file.
void 生成目标代码(上下文& 境, const std::string& 文件路径) {
  const 名称 文件 = 境.名(文件路径);
  树组缓存表& 表 = 境.部件<树组缓存表>();
  const 文件定义列 擦除后 = 表.读取(文件, 阶段名::擦除后形式).组();
  const 表达式树组 闭包 = 前闭包转换顶层(境, 文件, 所有跨文件优化步骤(境, 文件, 擦除后));
  const 表达式树组 正则 = 进行无类型求值正则变换顶层(境, 文件, 闭包);
  单个文件代码生成顶层(境, 文件路径, 获取输出文件路径(境, 文件路径), 代码生成准备变换顶层(境, 文件, 正则));
}

std::string 运行程序(const 用例& 例) {
  准备运行时工作目录();
  std::string 输出;
  {
    上下文 境;
    境.配置.打印非常粗略调试信息 = false;
    所有依赖分析(境, 例.文件们.back());
    const std::vector<std::string> 顺序 = 境.配置.文件编译顺序;
    for (const std::string& 文件 : 顺序) {
      进行编译(境, 文件);
      生成目标代码(境, 文件);
    }
    条件生成可执行程序并执行(境, 例.文件们.back());
    const std::string 主干(
        去除路径结尾琪语拓展名(std::filesystem::path(例.文件们.back()).filename().string()));
    输出 = 获取输出文件路径(境, "qy_" + 主干 + "_琪语编译器默认执行包。琪") + ".exe";
  }
  return 运行(加引号(输出) + " 甲 乙");
}

const bool 已注册 = 注册用例("Programs", "tests/代码生成/用例", 运行程序);

}  // namespace
}  // namespace 琪::测试
