/*
 * Looks up fields in a decoded dictionary and turns their values into strings, string lists and
 * dependency records, raising as soon as a value has the wrong class. The dependency decoders at
 * the end are built from the lookup and text accessors before them and check names as they go.
 * Returned pointers and references lead into the caller's values, so they last only while those
 * stay unchanged.
 */
#include "包配置/配置字段.h"

#include <algorithm>

#include "包配置/名称段.h"
#include "基础/错误.h"

namespace 琪 {

const 配置值* 配置典取字段(const 配置典& 典, std::string_view 名) {
  const auto 处 = std::find_if(典.begin(), 典.end(), [&](const 配置项& 项) { return 项.名 == 名; });
  return 处 == 典.end() ? nullptr : &处->值;
}

const 配置值& 必取配置字段(const 配置典& 典, std::string_view 名) {
  const 配置值* 值 = 配置典取字段(典, 名);
  if (值 == nullptr) 发生事故("琪构配置缺少必需字段「{}」", 名);
  return *值;
}

const std::string& 配置值取字符串(std::string_view 标签, const 配置值& 值) {
  if (值.种类 != 配置值::类::字符串) 发生事故("{}应为字符串，实为{}", 标签, 配置值类名(值));
  return 值.文;
}

const std::string& 配置值取名称(std::string_view 标签, const 配置值& 值) {
  if (值.种类 != 配置值::类::字符串 && 值.种类 != 配置值::类::符号) {
    发生事故("{}应为字符串或符号，实为{}", 标签, 配置值类名(值));
  }
  return 值.文;
}

// A lone string becomes a list of one, so "甲" and a list holding just "甲" decode alike.
std::vector<std::string> 配置值取字符串列(std::string_view 标签, bool 接受符号, const 配置值& 值) {
  switch (值.种类) {
    case 配置值::类::字符串: return {值.文};
    case 配置值::类::符号:
      if (!接受符号) 发生事故("{}不接受符号", 标签);
      return {值.文};
    case 配置值::类::列: {
      std::vector<std::string> 文们;
      文们.reserve(值.列.size());
      for (const 配置值& 元素 : 值.列) {
        文们.push_back(接受符号 ? 配置值取名称(标签, 元素) : 配置值取字符串(标签, 元素));
      }
      return 文们;
    }
    default: 发生事故("{}应为列，实为{}", 标签, 配置值类名(值));
  }
}

void 确认无未知字段(std::string_view 标签, std::initializer_list<std::string_view> 可用名, const 配置典& 典) {
  for (const 配置项& 项 : 典) {
    if (std::find(可用名.begin(), 可用名.end(), 项.名) == 可用名.end()) {
      发生事故("{}含未知字段「{}」", 标签, 项.名);
    }
  }
}

包引用 解码包引用(const 配置值& 值) {
  if (值.种类 == 配置值::类::字符串) {
    确认短包名(值.文);
    return {std::nullopt, 值.文};
  }
  if (值.种类 != 配置值::类::典) 发生事故("依赖列表的每项必须是包名字符串或含所有者、包字段的典");
  // Comes before the required fields are fetched, so a misspelt key is reported as unknown, not as
  // a missing field.
  确认无未知字段("依赖典", {"所有者", "包"}, 值.典);
  const std::string& 所有者 = 配置值取字符串("依赖典的所有者", 必取配置字段(值.典, "所有者"));
  const std::string& 包名 = 配置值取字符串("依赖典的包", 必取配置字段(值.典, "包"));
  确认短包名(所有者);
  确认短包名(包名);
  return {所有者, 包名};
}

std::vector<包引用> 解码依赖列表(const 配置值& 值) {
  if (值.种类 != 配置值::类::列) 发生事故("依赖字段必须是列");
  std::vector<包引用> 引用们;
  引用们.reserve(值.列.size());
  for (const 配置值& 元素 : 值.列) 引用们.push_back(解码包引用(元素));
  return 引用们;
}

}  // namespace 琪
