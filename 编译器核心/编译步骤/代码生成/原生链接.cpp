// Native-link manifests: the archives and system libraries that the native code of packages brings, linked
// with the package-mode core runtime in place of the plain runtime library.

#include <fmt/core.h>

#include "包配置/名称段.h"
#include "基础/文件.h"
#include "基础/路径.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译步骤/代码生成/代码生成.h"

namespace 琪 {
namespace {

// Lines end at line feeds only, so that a carriage return stays in its line and spoils it.
void 确认清单行(const std::string& 行) {
  if (行.starts_with("-l")) return 确认系统库名(std::string_view(行).substr(2));
  if (!行.starts_with("/") || !行.ends_with(".a")) 发生事故("原生链接清单只接受绝对归档路径");
  if (!路径存在(行)) 发生事故("原生归档不存在：{}", 行);
  const bool 普通 = 路径是普通文件(行);
  const bool 原样 = 真实路径(行) == 行;
  if (!普通 || !原样) 发生事故("原生归档必须为非链接的普通文件");
}

}  // namespace

bool 使用包原生链接(上下文& 境) { return !境.配置.原生链接清单路径.empty(); }

void 确认原生链接模式(上下文& 境) {
  if (!使用包原生链接(境)) return;
  const bool 静态 = 境.配置.使用静态链接;
  const bool 网页汇编 = 境.配置.生成网页汇编;
  if (静态 && !网页汇编) return;
  发生事故("包原生清单目前只支持宿主静态链接，不支持动态运行时或 WASI");
}

std::vector<std::string> 包原生链接参数(上下文& 境) {
  std::vector<std::string> 行们 = 按字符分段('\n', 读文件(境.配置.原生链接清单路径));
  if (行们.empty() || (行们.front() != "琪构原生链接一" && 行们.front() != "琪构原生链接二"))
    发生事故("不支持的原生链接清单格式");
  std::vector<std::string> 参数们;
  for (size_t 序 = 1; 序 < 行们.size(); ++序) {
    if (行们[序].empty()) continue;
    确认清单行(行们[序]);
    参数们.push_back(std::move(行们[序]));
  }
  const std::string 核心 = 路径合并(
      获取当前路径(),
      fmt::format("运行时支持库/lib琪语运行时包{}{}.a", 境.配置.不进行优化 ? "调试" : "优化", 当前琪语版本));
  if (!路径存在(核心)) 发生事故("缺少预构建的包模式核心运行时，请先在工具链目录运行 make 运行时：{}", 核心);
  参数们.push_back(核心);
  return 参数们;
}

}  // namespace 琪
