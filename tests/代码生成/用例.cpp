// Programs from source: the driver's chain compiles every file of a case to an object, the program is
// linked with the runtime and run, and what it prints and its status are the result.

#include "tests/支持/用例.h"

#include <filesystem>

#include "tests/代码生成/支持.h"
#include "tests/支持/环境.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/文件管理/输出路径.h"
#include "编译器核心/编译步骤/代码生成/代码生成.h"
#include "编译器核心/编译步骤/总体过程/编译过程.h"

namespace 琪::测试 {
namespace {

std::string 运行程序(const 用例& 例) {
  准备运行时工作目录();
  std::string 程序;
  {
    上下文 境;
    境.配置.打印非常粗略调试信息 = false;
    所有依赖分析(境, 例.文件们.back());
    const std::vector<std::string> 顺序 = 境.配置.文件编译顺序;
    for (const std::string& 文件 : 顺序) 进行编译(境, 文件);
    条件生成可执行程序并执行(境, 例.文件们.back());
    const std::string 主干(
        去除路径结尾琪语拓展名(std::filesystem::path(例.文件们.back()).filename().string()));
    程序 = 获取输出文件路径(境, "qy_" + 主干 + "_琪语编译器默认执行包。琪") + ".exe";
  }
  return 运行(加引号(程序) + " 甲 乙");
}

const bool 已注册 = 注册用例("Programs", "tests/代码生成/用例", 运行程序);

}  // namespace
}  // namespace 琪::测试
