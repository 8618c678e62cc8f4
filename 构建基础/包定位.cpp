/*
 * Maps files to packages and imports to files, lists a package's sources, and stores context
 * texts. 定位包导入 turns the first name segment into a package; 定位包内文件 turns the rest into a path,
 * then uses 所属包 to check that no nested package owns the result.
 */
#include "构建基础/包定位.h"

#include <algorithm>

#include "包配置/名称段.h"
#include "基础/文件.h"
#include "基础/文本.h"
#include "基础/栈.h"
#include "基础/路径.h"
#include "基础/错误.h"
#include "构建基础/包发现.h"
#include "运行时支持库/原生/系统/包上下文存放.h"

namespace 琪 {

const 包记录& 所属包(const 包索引& 索引, std::string_view 文件) {
  const 包记录* 选中 = nullptr;
  size_t 选中长度 = 0;
  for (const 包记录& 记录 : 索引) {
    if (!路径位于目录(文件, 包目录(记录))) continue;
    // Folders that contain the same file lie on one path, so the longest is the deepest: /p/q wins
    // over /p for /p/q/r.
    const size_t 长度 = 串长度(包目录(记录));
    if (选中 == nullptr || 长度 > 选中长度) {
      选中 = &记录;
      选中长度 = 长度;
    }
  }
  if (选中 == nullptr) 发生事故("文件不属于已发现的包：{}", 文件);
  return *选中;
}

std::string 定位包内文件(const 包索引& 索引, const 包记录& 包值, std::span<const std::string> 模块路径) {
  if (模块路径.empty()) 发生事故("未指定包内入口模块");
  for (const std::string& 段 : 模块路径) 确认名称段(段);
  const std::string 候选 = 路径合并(包目录(包值), 间合("/", 模块路径)) + "。琪";
  if (串结尾是它吗("。包。琪", 候选)) 发生事故("包描述文件不能作为模块导入");
  if (!路径存在(候选)) 发生事故("包内模块不存在：{}之{}", 包全名(包值), 间合("之", 模块路径));
  std::string 真 = 真实路径(候选);
  // The package folder is already canonical, so a difference comes from the module part, such as a
  // link on the way.
  if (真 != 候选) 发生事故("包内模块不能通过符号链接或非规范路径访问");
  const 包记录& 所属 = 所属包(索引, 真);
  if (所属.身份() != 包值.身份()) 发生事故("模块跨越子包边界，应引用包：{}", 包全名(所属));
  if (!路径是普通文件(真)) 发生事故("模块必须是普通文件");
  return 真;
}

std::string 定位包导入(const 包索引& 索引, const 包记录& 当前包, std::span<const std::string> 名称段) {
  // With distinct visible names the short name alone decides; otherwise the search below would
  // silently take the first match.
  确认可见包名(当前包);
  if (名称段.empty()) 发生事故("导入缺少包名");
  const std::string& 短名 = 名称段[0];
  确认短包名(短名);
  包标识 目标身份;
  if (当前包.名 == 短名) {
    目标身份 = 当前包.身份();
  } else {
    const auto 处 = std::find_if(当前包.依赖.begin(), 当前包.依赖.end(),
                                 [&](const 包标识& 标识) { return 标识.名 == 短名; });
    if (处 == 当前包.依赖.end()) 发生事故("未声明直接依赖：{} → {}", 包全名(当前包), 短名);
    目标身份 = *处;
  }
  const 包记录& 目标 = 查包(索引, 目标身份);
  static const std::string 总集[]{"总集"};
  // [包, 甲, 乙] looks for 甲/乙。琪 in the package folder, and [包] alone for 总集。琪.
  return 定位包内文件(索引, 目标,
                      名称段.size() == 1 ? std::span<const std::string>(总集) : 名称段.subspan(1));
}

std::vector<std::string> 收集包源码(const std::string& 目录, bool 为包根) {
  检查栈深();
  std::vector<std::string> 源码们;
  // A sub-folder with a description file is another package and is cut off with all below it; the
  // package's own folder holds one too, hence the exemption.
  if (!为包根 && !目录包文件(目录).empty()) return 源码们;
  for (const std::string& 名 : 读现存文件夹(目录)) {
    const std::string 路径 = 路径合并(目录, 名);
    switch (查条目种类(路径)) {
      case 条目种类::文件夹:
        if (!忽略发现目录(名)) {
          std::vector<std::string> 子源码 = 收集包源码(路径, false);
          std::move(子源码.begin(), 子源码.end(), std::back_inserter(源码们));
        }
        break;
      case 条目种类::普通文件:
        if (串结尾是它吗("。琪", 名) && !串结尾是它吗("。包。琪", 名)) 源码们.push_back(路径);
        break;
      default: break;
    }
  }
  return 源码们;
}

std::string 存放上下文(std::string_view 文本) {
  系统::缓冲 路径;
  确认无故障(系统::存放包上下文(文本, 路径));
  return std::string(路径.视图());
}

}  // namespace 琪
