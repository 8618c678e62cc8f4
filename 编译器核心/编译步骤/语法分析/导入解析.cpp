/*
 * Maps a module name to its source path through the context's resolver, or by default joining:
 * segments 甲 and 乙 give 甲/乙。琪.
 */
#include "编译器核心/编译步骤/语法分析/导入解析.h"

#include "编译器核心/编译数据/上下文.h"

namespace 琪 {
namespace {

struct 导入解析设置 {
  std::shared_ptr<导入解析器> 解析器;
};

}  // namespace

void 设置导入解析器(上下文& 境, std::shared_ptr<导入解析器> 解析器) {
  境.部件<导入解析设置>().解析器 = std::move(解析器);
}

名称 解析导入文件名(上下文& 境, 名称 导入文件, std::span<const 名称> 模块名) {
  if (auto& 解析器 = 境.部件<导入解析设置>().解析器) return 解析器->解析(境, 导入文件, 模块名);
  std::string 路径;
  for (名称 段 : 模块名) {
    if (!路径.empty()) 路径 += '/';
    路径 += 段.文本();
  }
  return 境.名(路径 + "。琪");
}

}  // namespace 琪
