/*
 * Splits, joins and classifies paths by whole characters, through the search and prefix functions
 * for texts.
 */
#include "基础/路径.h"

#include "基础/文本.h"

namespace 琪 {

std::string_view 获取文件夹名(std::string_view 路径) {
  return 路径.substr(0, 串从右搜索单个(路径分隔符, 路径).value_or(0));
}

std::string_view 获取文件名(std::string_view 路径) {
  const std::string_view 文件夹 = 获取文件夹名(路径);
  return 文件夹.empty() ? 路径 : 路径.substr(文件夹.size() + 1);
}

std::string 路径合并(std::string_view 前, std::string_view 后) {
  while (串开头是它吗("./", 后)) 后.remove_prefix(2);
  if (后 == ".") return std::string(前);
  const bool 前有分隔 = 串结尾是它吗(路径分隔符, 前);
  const bool 后有分隔 = 串开头是它吗(路径分隔符, 后);
  if (前有分隔 && 后有分隔) 后.remove_prefix(1);
  std::string 结果(前);
  if (!前有分隔 && !后有分隔) 结果.append(路径分隔符);
  return 结果.append(后);
}

bool 路径名是绝对路径(std::string_view 路径) {
  // Skipping the whole first character lets any one character stand as the drive: "C:/甲" leaves
  // ":/甲".
  return 串开头是它吗("/", 路径) || 串开头是它吗(":/", 路径.substr(首字符(路径).size())) ||
         串开头是它吗("file://", 路径);
}

}  // namespace 琪
