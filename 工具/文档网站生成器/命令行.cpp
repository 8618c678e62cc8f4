#include "工具/文档网站生成器/命令行.h"

#include "基础/错误.h"

namespace 琪 {
namespace {

[[noreturn]] void 用法错误() {
  发生事故("用法：qy文档网站生成器 构建 入口文件 【输出目录】；构建包 包文件 输出目录 【外部包目录】");
}

}  // namespace

// An empty output folder would put the site at the root of the file system, for paths are joined to it.
文档命令 解析命令行(std::span<const std::string> 参数们) {
  if (参数们.empty()) 用法错误();
  const size_t 余数 = 参数们.size() - 1;
  文档命令 命令;
  if (参数们[0] == "构建包") {
    if (余数 < 2 || 余数 > 3) 用法错误();
    命令 = {文档命令::种类::构建包, 参数们[1], 参数们[2], 余数 == 3 ? 参数们[3] : ""};
  } else if (参数们[0] == "构建") {
    if (余数 < 1 || 余数 > 2) 用法错误();
    命令 = {文档命令::种类::构建, 参数们[1], 余数 == 2 ? 参数们[2] : std::string(默认输出目录), ""};
  } else {
    用法错误();
  }
  if (命令.输出目录.empty()) 用法错误();
  return 命令;
}

}  // namespace 琪
