#include "工具/文档网站生成器/站点输出.h"

#include <fmt/core.h>

#include <cstdio>

#include "基础/文件.h"
#include "基础/路径.h"
#include "工具/文档网站生成器/网页.h"

namespace 琪 {
namespace {

void 复制资源(const std::string& 工作目录, const std::string& 输出目录, std::string_view 源,
              std::string_view 目标) {
  std::string 目标路径 = 路径合并(输出目录, 目标);
  std::string 文 = 读文件(路径合并(工作目录, 源));
  写文件(目标路径, 文);
}

}  // namespace

void 输出文档静态站(const std::string& 工作目录, const std::string& 输出目录, const 网页编制器& 编制器,
                    std::string_view 包说明页面) {
  // A run killed while it wrote a page leaves the page's temporary, which would be published with the site.
  if (路径存在(输出目录) && 路径是文件夹(输出目录)) 删遗留临时文件(输出目录);
  写文件(路径合并(输出目录, "index.html"), 编制器.索引网页());
  if (!包说明页面.empty()) 写文件(路径合并(输出目录, "包说明.html"), 包说明页面);
  写模块页面们(输出目录, 编制器);
  复制资源(工作目录, 输出目录, "网站/共用/主题.css", "主题.css");
  复制资源(工作目录, 输出目录, "网站/共用/界面.js", "通用.js");
  复制资源(工作目录, 输出目录, "工具/文档网站生成器/界面.css", "界面.css");
  写文件(路径合并(输出目录, ".nojekyll"), "");
  std::string 行 = fmt::format("文档静态站已生成：{}（{} 个模块，{} 个公开名称）\n", 输出目录,
                               编制器.模块数(), 编制器.名称总数());
  std::fwrite(行.data(), 1, 行.size(), stdout);
  std::fflush(stdout);
}

}  // namespace 琪
