#include "工具/文档网站生成器/站点输出.h"

#include <fmt/core.h>

#include <cstdio>
#include <iterator>
#include <utility>

#include "基础/文件.h"
#include "基础/路径.h"
#include "工具/文档网站生成器/网页.h"

namespace 琪 {
namespace {

/// The shared assets: their paths below the working directory and their names in the site.
constexpr std::pair<std::string_view, std::string_view> 资源们[] = {
    {"网站/共用/主题.css", "主题.css"},
    {"网站/共用/界面.js", "通用.js"},
    {"工具/文档网站生成器/界面.css", "界面.css"},
};

}  // namespace

void 输出文档静态站(const std::string& 工作目录, const std::string& 输出目录, const 网页编制器& 编制器,
                    std::string_view 包说明页面) {
  // Read before anything is written, so that a run that lacks one leaves no part of a site behind.
  std::string 资源文[std::size(资源们)];
  for (size_t 序 = 0; 序 < std::size(资源们); ++序) 资源文[序] = 读文件(路径合并(工作目录, 资源们[序].first));
  // A run killed while it wrote a page leaves the page's temporary, which would be published with the site.
  if (路径存在(输出目录) && 路径是文件夹(输出目录)) 删遗留临时文件(输出目录);
  写文件(路径合并(输出目录, "index.html"), 编制器.索引网页());
  if (!包说明页面.empty()) 写文件(路径合并(输出目录, "包说明.html"), 包说明页面);
  写模块页面们(输出目录, 编制器);
  for (size_t 序 = 0; 序 < std::size(资源们); ++序) 写文件(路径合并(输出目录, 资源们[序].second), 资源文[序]);
  写文件(路径合并(输出目录, ".nojekyll"), "");
  std::string 行 = fmt::format("文档静态站已生成：{}（{} 个模块，{} 个公开名称）\n", 输出目录,
                               编制器.模块数(), 编制器.名称总数());
  std::fwrite(行.data(), 1, 行.size(), stdout);
  std::fflush(stdout);
}

}  // namespace 琪
