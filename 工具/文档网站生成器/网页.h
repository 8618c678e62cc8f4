#pragma once

// The HTML pages of the site, each a single line of fixed pieces and escaped texts.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "工具/文档网站生成器/文档模型.h"

namespace 琪 {

/// "模块-", the number and ".html".
std::string 模块页面名(int64_t 序数);

/// Closes what the common head leaves open.
inline constexpr std::string_view 网页公共结尾 =
    R"(<footer class="page-footer"><span>由琪语静态生成</span><a href="#正文">返回顶部 ↑</a></footer></main></div></body></html>)";

/// The pages of one run. The top bar, the totals and the sidebar are rendered once, for every page.
class 网页编制器 {
 public:
  网页编制器(std::string_view 项目名, std::string_view 入口显示路径, std::span<const 文档模块> 所有模块);

  /// The document head, the top bar and the sidebar, with module `当前序数` (0 for none) current.
  std::string 公共开头(std::string_view 标题, int64_t 当前序数) const;
  /// The same with another text in the entry box.
  std::string 公共开头(std::string_view 标题, std::string_view 入口显示路径, int64_t 当前序数) const;
  std::string 索引网页() const;
  /// The page of module `序数`, counted from 1.
  std::string 模块网页(int64_t 序数) const;

  size_t 模块数() const { return 所有模块_.size(); }
  int64_t 名称总数() const { return 名称总数_; }

 private:
  std::string 拼接开头(std::string_view 标题, std::string_view 转义入口, int64_t 当前序数) const;

  std::span<const 文档模块> 所有模块_;
  std::string 转义项目名_;
  bool 有包说明_;
  int64_t 名称总数_;
  std::string 转义入口_;
  // From the end of the title to the entry box, and from there to the opening of the sidebar list.
  std::string 开头前段_, 开头后段_;
  // Each sidebar item from its link target on; the marking of the current item goes before it.
  std::vector<std::string> 目录项尾_;
  size_t 目录长度_ = 0;
};

std::string 编制索引网页(std::string_view 项目名, std::string_view 入口显示路径,
                         std::span<const 文档模块> 所有模块);
std::string 编制模块网页(std::string_view 项目名, std::string_view 入口显示路径,
                         std::span<const 文档模块> 所有模块, int64_t 序数);
/// The cards of a module's names, or the empty state.
std::string 渲染名称们(std::span<const 文档名称> 名称们);

/// Writes the page of every module, module n to `模块页面名(n)` below `输出目录`.
void 写模块页面们(const std::string& 输出目录, const 网页编制器& 编制器);

}  // namespace 琪
