// Each case is a source file that goes through the whole front end, optimisation and closure conversion,
// then through the normal-form pipeline and the preparation. The expected text is what the module's
// initialisation computes on the machine of 机器.h: each definition as it is stored, then the run's value.

#include <filesystem>

#include "tests/支持/前端.h"
#include "tests/支持/用例.h"
#include "tests/求值正则变换/机器.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"
#include "编译器核心/编译数据/语言服务信息/语言服务信息.h"
#include "编译器核心/编译步骤/代码生成准备变换/代码生成准备变换.h"
#include "编译器核心/编译步骤/优化/优化.h"
#include "编译器核心/编译步骤/名称解析/名称解析.h"
#include "编译器核心/编译步骤/求值正则变换/求值正则变换.h"
#include "编译器核心/编译步骤/类型标注擦除/类型标注擦除.h"
#include "编译器核心/编译步骤/类型检查/类型检查.h"
#include "编译器核心/编译步骤/语法分析/编译单元解析.h"
#include "编译器核心/编译步骤/闭包转换/闭包转换.h"

namespace 琪::测试 {
namespace {

std::string 运行(const 用例& 例) {
  上下文 境;
  境.配置.打印非常粗略调试信息 = false;
  名称 文件 = 境.名(std::filesystem::relative(例.文件们.back(), std::filesystem::current_path()).string());
  表达式树组 闭包后 = 前闭包转换顶层(境, 文件, 所有跨文件优化步骤(境, 文件, 擦除(境, 文件)));
  表达式树组 已准备 = 代码生成准备变换顶层(境, 文件, 进行无类型求值正则变换顶层(境, 文件, 闭包后));
  机器结果 果 = 运行已准备程序(境, 已准备, 已准备.front().名.文本(), {}, 0);
  std::string 文;
  for (const std::string& 行 : 果.定义值) 文 += 行 + "\n";
  return 遮蔽序数(文 + "结果 = " + 果.值 + "\n");
}

const bool 已注册 = 注册用例("SourcePrograms", "tests/求值正则变换/用例", 运行);

}  // namespace
}  // namespace 琪::测试
