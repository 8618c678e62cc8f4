/*
 * Turns the native section of a package description into checked lists, raising at the first bad
 * value; 解码系统依赖 starts from the root dictionary and does not depend on 解码原生配置.
 */
#include "包配置/原生配置.h"

#include "包配置/名称段.h"
#include "包配置/配置字段.h"
#include "基础/文本.h"
#include "基础/错误.h"

namespace 琪 {
namespace {

std::vector<std::string> 解码原生路径列(const 配置典& 典, std::string_view 字段名) {
  const 配置值* 值 = 配置典取字段(典, 字段名);
  if (值 == nullptr) return {};
  if (值->种类 != 配置值::类::列) 发生事故("{}必须是字符串列", 字段名);
  std::vector<std::string> 路径们;
  路径们.reserve(值->列.size());
  for (const 配置值& 元素 : 值->列) 路径们.push_back(配置值取字符串(字段名, 元素));
  for (size_t 序 = 0; 序 < 路径们.size(); ++序) {
    确认原生路径(路径们[序]);
    // Only earlier entries are searched, so a path never matches itself: in a, b, a the third one
    // raises.
    if (包内含名(std::span(路径们).first(序), 路径们[序])) 发生事故("原生路径重复：{}", 路径们[序]);
  }
  return 路径们;
}

}  // namespace

void 确认原生路径(std::string_view 路径) {
  for (const std::string& 段 : 按字符分段('/', 路径)) 确认名称段(段);
}

原生配置 解码原生配置(const 配置值& 值) {
  if (值.种类 != 配置值::类::典) 发生事故("原生字段必须是典");
  // 系统依赖 is accepted as a known field but not decoded here; 解码系统依赖 reads it.
  确认无未知字段("原生", {"源文件", "包含目录", "系统依赖"}, 值.典);
  原生配置 配置;
  配置.源文件 = 解码原生路径列(值.典, "源文件");
  for (const std::string& 源 : 配置.源文件) {
    if (!串结尾是它吗(".c", 源)) 发生事故("原生源文件必须以 .c 结尾");
  }
  配置.包含目录 = 解码原生路径列(值.典, "包含目录");
  return 配置;
}

std::vector<std::string> 解码系统依赖(const 配置根典& 典) {
  const 配置值* 原生 = 配置典取字段(典, "原生");
  // A 原生 that is not a dictionary gives an empty list here, while 解码原生配置 raises for it.
  if (原生 == nullptr || 原生->种类 != 配置值::类::典) return {};
  const 配置值* 依赖 = 配置典取字段(原生->典, "系统依赖");
  if (依赖 == nullptr) return {};
  if (依赖->种类 != 配置值::类::列) 发生事故("系统依赖必须为库名字符串列");
  std::vector<std::string> 库们;
  for (const 配置值& 元素 : 依赖->列) {
    库们.push_back(配置值取字符串("系统依赖", 元素));
    确认系统库名(库们.back());
  }
  return 库们;
}

}  // namespace 琪
