// Each case is a source file that goes through the front end and erasure, then through the optimisation
// and closure stages. The expected text is each optimised definition, then each optimised definition as
// closure conversion first rewrites it (tail calls and stack tuples), then the closure form's group, and
// last what the program computes, which must be the same before optimisation, after it and in the closure
// form. A line "设置 名=值"
// in the description changes a setting.

#include "tests/支持/用例.h"

#include <filesystem>
#include <sstream>

#include "tests/支持/前端.h"
#include "tests/类型标注擦除/支持.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"
#include "编译器核心/编译数据/语言服务信息/语言服务信息.h"
#include "编译器核心/编译步骤/优化/优化.h"
#include "编译器核心/编译步骤/优化/优化内部.h"
#include "编译器核心/编译步骤/名称解析/名称解析.h"
#include "编译器核心/编译步骤/类型标注擦除/类型标注擦除.h"
#include "编译器核心/编译步骤/类型检查/类型检查.h"
#include "编译器核心/编译步骤/语法分析/编译单元解析.h"
#include "编译器核心/编译步骤/闭包转换/闭包转换.h"

namespace 琪::测试 {
namespace {

void 应用设置(上下文& 境, const std::string& 说明) {
  std::istringstream 行们(说明);
  for (std::string 行; std::getline(行们, 行);) {
    if (!行.starts_with("设置 ")) continue;
    size_t 等号 = 行.find('=');
    境.配置.按名设置(行.substr(7, 等号 - 7), 行.substr(等号 + 1));
  }
}

std::string 定义列表示(std::string_view 标题, const 文件定义列& 列) {
  std::string 果 = fmt::format("--- {}\n", 标题);
  for (const 文件定义& 项 : 列) 果 += fmt::format("{}{} := {}\n", 项.公开 ? "" : "（私有）", 项.名, 项.式);
  return 果;
}

std::string 运行(const 用例& 例) {
  上下文 境;
  境.配置.打印非常粗略调试信息 = false;
  应用设置(境, 例.说明);
  名称 文件 = 境.名(std::filesystem::relative(例.文件们.back(), std::filesystem::current_path()).string());
  文件定义列 擦除后 = 擦除(境, 文件);
  std::string 之前 = 求值定义列(境, 擦除后);
  文件定义列 优化后 = 所有跨文件优化步骤(境, 文件, 擦除后);
  文件定义列 闭包前 = 优化后;
  for (文件定义& 项 : 闭包前) 项.式 = 所有闭包转换前优化步骤(境, 文件, 项.式);
  std::string 之后 = 求值定义列(境, 闭包前);
  表达式树组 组 = 前闭包转换顶层(境, 文件, 优化后);
  std::string 转换后 = 求值树组(境, 组);
  std::string 果 = 定义列表示("优化后形式", 优化后) + 定义列表示("闭包转换前", 闭包前) +
                   定义列表示("闭包形式", 组) + "--- 求值\n" + 之前;
  if (之后 != 之前) 果 += "--- 优化后求值不同\n" + 之后;
  if (转换后 != 之前) 果 += "--- 闭包形式求值不同\n" + 转换后;
  return 遮蔽序数(果);
}

const bool 已注册 = 注册用例("Optimisation", "tests/优化/用例", 运行);

}  // namespace
}  // namespace 琪::测试
