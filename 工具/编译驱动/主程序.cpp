// The compiler's driver: `qy编译驱动 [--设置名=值]… 入口文件 [-- 参数…]` compiles the entry file and what it
// imports, links the program and, as the settings say, runs it; its status is that of the link step, or 2 for
// a command line that it cannot read.

#include <fmt/core.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "基础/文件.h"
#include "基础/路径.h"
#include "基础/错误.h"
#include "基础/顶层.h"
#include "构建基础/包上下文.h"
#include "构建基础/包图.h"
#include "构建基础/包定位.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译步骤/代码生成/代码生成.h"
#include "编译器核心/编译步骤/总体过程/编译过程.h"
#include "运行时支持库/原生/系统/进程.h"

namespace 琪 {
namespace {

// Says on standard error what is wrong with the command line, when there is something to say, and how it is
// written; the driver then ends with status 2, as tools do for a command line they cannot read.
std::nullopt_t 说明用法(std::string_view 问题) {
  if (!问题.empty()) fmt::print(stderr, "{}\n", 问题);
  fmt::print(stderr, "用法：qy编译驱动 [--设置名=值]… 入口文件 [-- 参数…]\n");
  return std::nullopt;
}

// Takes the settings and the arguments for the program, and gives the entry file; nothing when the command
// line asks for the usage or cannot be read. A setting that is well written but unknown, or given a value it
// cannot take, is refused by the settings themselves.
std::optional<std::string> 读命令行(上下文& 境, const std::vector<std::string>& 参数们) {
  size_t 序 = 0;
  for (; 序 < 参数们.size() && 参数们[序].starts_with("--") && 参数们[序] != "--"; ++序) {
    if (参数们[序] == "--help") return 说明用法("");
    const std::string_view 参数 = std::string_view(参数们[序]).substr(2);
    const size_t 等号 = 参数.find('=');
    if (等号 == std::string_view::npos)
      return 说明用法(fmt::format("设置须写作 --设置名=值：{}", 参数们[序]));
    境.配置.按名设置(参数.substr(0, 等号), 参数.substr(等号 + 1));
  }
  if (序 == 参数们.size() || 参数们[序] == "-h") return 说明用法("");
  std::string 入口 = 参数们[序++];
  if (序 < 参数们.size() && 参数们[序++] != "--")
    return 说明用法(fmt::format("入口文件后只能跟 -- 和程序的参数：{}", 参数们[序 - 1]));
  for (; 序 < 参数们.size(); ++序) 境.配置.运行时命令行参数.push_back(参数们[序]);
  return 入口;
}

int 编译并链接(上下文& 境, const std::vector<std::string>& 参数们) {
  const std::string 工作目录 = 获取当前路径();
  const std::optional<std::string> 入口 = 读命令行(境, 参数们);
  if (!入口) return 2;
  const std::string 绝对入口 = 路径名是绝对路径(*入口) ? *入口 : 路径合并(工作目录, *入口);
  if (!路径存在(绝对入口) || !路径是普通文件(绝对入口)) 发生事故("入口文件不存在：{}", 绝对入口);
  // Before the first lock or file of the build, each of which could change where the path leads.
  所定输出之处(境);
  包索引 索引 = 发现具名包(境, 工作目录, "");
  已解析包图 图 = 解析包图(境, 索引, 所属包(索引, 真实路径(绝对入口)).身份());
  std::vector<std::string> 包文件们;
  for (const 包记录& 记录 : 索引) 包文件们.push_back(记录.描述文件);
  // Most refusals come before the package context is stored; the rest need the compile order.
  确认输出路径不覆盖源文件(境, 包文件们, false);
  启用包上下文(境, 存放上下文(编码包上下文(图.索引)));
  所有依赖分析(境, 绝对入口);
  确认输出路径不覆盖源文件(境, 包文件们, true);
  if (!境.配置.仅执行语法分析 && !境.配置.仅执行类型检查) 按代码设置轮流(境);
  const std::vector<std::string> 顺序 = 境.配置.文件编译顺序;
  for (const std::string& 文件 : 顺序) 进行编译(境, 文件);
  return 条件生成可执行程序并执行(境, 绝对入口);
}

}  // namespace
}  // namespace 琪

int main(int 参数数, char** 参数表) {
  // A write past the file-size limit fails and is reported with its file, as a full disk is.
  琪::系统::越限写入只报失败();
  int 状态 = 0;
  const int 顶层状态 = 琪::运行顶层([&] {
    琪::上下文 境;
    状态 = 琪::编译并链接(境, std::vector<std::string>(参数表 + 1, 参数表 + 参数数));
  });
  return 顶层状态 != 0 ? 顶层状态 : 状态;
}
