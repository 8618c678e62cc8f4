/*
 * Fills the working directory with the repository's own sources and assets, and takes card names
 * back out of generated pages by plain text search.
 */
#include "tests/支持/站点.h"

#include <filesystem>

#include "tests/支持/环境.h"

namespace 琪::测试 {

void 复制包与网页资源(std::initializer_list<std::string_view> 包们) {
  namespace 文件系统 = std::filesystem;
  for (std::string_view 包 : 包们) {
    文件系统::copy(源码路径(包), std::string(包), 文件系统::copy_options::recursive);
  }
  for (std::string_view 资源 : {"网站/共用/主题.css", "网站/共用/界面.js", "工具/文档网站生成器/界面.css"}) {
    文件系统::create_directories(文件系统::path(std::string(资源)).parent_path());
    文件系统::copy_file(源码路径(资源), std::string(资源));
  }
}

std::vector<std::string> 卡片名称(const std::string& 页) {
  std::vector<std::string> 名们;
  for (size_t 位 = 页.find("<h3>"); 位 != std::string::npos; 位 = 页.find("<h3>", 位 + 1)) {
    // The 4 skips `<h3>`: with 位 at 10 and `</h3>` at 17, the name is 3 bytes from 14.
    名们.push_back(页.substr(位 + 4, 页.find("</h3>", 位) - 位 - 4));
  }
  return 名们;
}

}  // namespace 琪::测试
