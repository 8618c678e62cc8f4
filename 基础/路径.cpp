#include "基础/路径.h"

#include "基础/文本.h"

namespace 琪 {

std::string_view 获取文件夹名(std::string_view 路径) {
  const size_t 位置 = 路径.rfind('/');
  return 路径.substr(0, 位置 == std::string_view::npos ? 0 : 位置);
}

std::string_view 获取文件名(std::string_view 路径) {
  const std::string_view 文件夹 = 获取文件夹名(路径);
  return 文件夹.empty() ? 路径 : 路径.substr(文件夹.size() + 1);
}

std::string 路径合并(std::string_view 前, std::string_view 后) {
  while (后.starts_with("./")) 后.remove_prefix(2);
  std::string 结果(前);
  if (后 == ".") return 结果;
  if (!前.ends_with('/')) 结果 += '/';
  if (后.starts_with('/')) 后.remove_prefix(1);
  return 结果.append(后);
}

bool 路径名是绝对路径(std::string_view 路径) {
  return 路径.starts_with('/') || 路径.substr(首字符(路径).size()).starts_with(":/") ||
         路径.starts_with("file://");
}

}  // namespace 琪
