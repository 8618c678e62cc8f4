/*
 * Splits strings and checks names for package descriptions; the checks raise on the first broken
 * rule. Library names must pass the general segment check before their narrower character set is
 * applied.
 */
#include "包配置/名称段.h"

#include <algorithm>

#include "基础/文本.h"
#include "基础/路径.h"
#include "基础/错误.h"

namespace 琪 {

bool 包内含名(std::span<const std::string> 列值, std::string_view 值) {
  return std::find(列值.begin(), 列值.end(), 值) != 列值.end();
}

// An ASCII byte is never part of another character, so splitting at bytes cuts at characters.
std::vector<std::string> 按字符分段(char 分隔符, std::string_view 串) {
  std::vector<std::string> 段们;
  if (串.empty()) return 段们;
  for (size_t 起 = 0;;) {
    const size_t 止 = 串.find(分隔符, 起);
    // After the last separator 止 is npos, and substr cuts the huge length down to the rest. "a/"
    // gives "a" and "", so a path with a trailing slash fails 确认名称段.
    段们.emplace_back(串.substr(起, 止 - 起));
    if (止 == std::string_view::npos) return 段们;
    起 = 止 + 1;
  }
}

void 确认名称段(std::string_view 名称) {
  if (名称.empty() || 名称 == "." || 名称 == "..") 发生事故("包或模块名称不可为空、点或双点");
  if (名称.find_first_of("/\\\n\t") != std::string_view::npos) 发生事故("名称含非法路径或控制字符：{}", 名称);
}

void 确认系统库名(std::string_view 名) {
  确认名称段(名);
  constexpr std::string_view 可用字符 = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_+-.";
  if (名.find_first_not_of(可用字符) != std::string_view::npos) {
    发生事故("系统库名只接受 ASCII 字母、数字及 _ + - .");
  }
}

std::string 包文件短名(std::string_view 路径) {
  constexpr std::string_view 后缀 = "。包。琪";
  const std::string_view 文件名 = 获取文件名(路径);
  if (!串结尾是它吗(后缀, 文件名)) 发生事故("不是包描述文件：{}", 路径);
  // A file named by the suffix alone leaves an empty short name for 确认短包名 to judge.
  std::string 短名(去除串结尾(后缀, 文件名));
  确认短包名(短名);
  return 短名;
}

}  // namespace 琪
