/*
 * Renders a run's modules into the HTML text of the site's pages. Constructing 网页编制器 prepares,
 * already escaped, what the pages share: the project name, the entry text, the totals and the
 * sidebar items. Each page then joins those pieces through 拼接开头, adds its own body and ends with
 * 网页公共结尾. Module ordinals count from 1 and tie sidebar links, overview cards and written file
 * names together.
 */
#include "工具/文档网站生成器/网页.h"

#include <fmt/core.h>

#include <string>

#include "基础/文件.h"
#include "基础/路径.h"
#include "工具/文档网站生成器/网页转义.h"

namespace 琪 {
namespace {

void 追加名称卡片(std::string& 页, const 文档名称& 名) {
  页 += R"(<article class="symbol-card"><div class="symbol-heading"><h3>)";
  追加转义网页文字(页, 名.名称);
  页 +=
      R"(</h3><span class="visibility"><span aria-hidden="true"></span>公开</span></div><pre class="type-signature"><code>)";
  追加转义网页文字(页, 名.类型表示);
  // The class attribute is left open here, and whichever branch follows completes it: a name with
  // a description closes it as symbol-description, one without adds is-empty and gets a fixed text
  // instead.
  页 += R"(</code></pre><p class=")";
  if (非空字符串(名.说明)) {
    页 += R"(symbol-description">)";
    追加转义网页文字(页, 名.说明);
  } else {
    页 += R"(symbol-description is-empty">暂无说明。)";
  }
  页 += "</p></article>";
}

void 追加名称们(std::string& 页, std::span<const 文档名称> 名称们) {
  if (名称们.empty()) {
    页 += R"(<div class="empty-state"><span aria-hidden="true">◇</span><p>此模块没有公开名称。</p></div>)";
  }
  for (const 文档名称& 名 : 名称们) 追加名称卡片(页, 名);
}

void 追加模块正文(std::string& 页, int64_t 序数, const 文档模块& 模块) {
  页 +=
      R"(<section class="module-section"><header class="module-heading"><div class="module-orbit" aria-hidden="true"><span>)";
  页 += std::to_string(序数);
  页 += R"(</span></div><div class="module-title"><p class="eyebrow">模块 / )";
  页 += std::to_string(序数);
  页 += "</p><h2>";
  追加转义网页文字(页, 模块.显示名);
  页 += R"(</h2><p class="source-path">)";
  追加转义网页文字(页, 模块.源路径);
  页 += R"(</p></div><div class="module-total"><strong>)";
  页 += std::to_string(模块.名称们.size());
  页 += R"(</strong><span>公开名称</span></div></header><div class="symbol-grid">)";
  追加名称们(页, 模块.名称们);
  页 += "</div></section>";
}

void 追加模块总览项(std::string& 页, int64_t 序数, const 文档模块& 模块) {
  页 += R"(<a class="module-overview-card" href=")";
  页 += 模块页面名(序数);
  页 += R"("><span class="overview-number">)";
  页 += std::to_string(序数);
  页 += "</span><div><h2>";
  追加转义网页文字(页, 模块.显示名);
  页 += "</h2><p>";
  页 += std::to_string(模块.名称们.size());
  页 += R"( 个公开名称</p></div><span class="overview-arrow" aria-hidden="true">↗</span></a>)";
}

}  // namespace

// Number 3 gives 模块-3.html. The sidebar links, the overview cards and the page writer take their
// names from here, so a change of form keeps links and files in step.
std::string 模块页面名(int64_t 序数) { return fmt::format("模块-{}.html", 序数); }

// Holds a view of the modules, not a copy, so the caller's modules must outlive this object and
// stay unchanged: the sidebar and totals are fixed here, whereas page bodies read the modules
// later. An entry text of 包说明.html is what makes the index link to the package page.
网页编制器::网页编制器(std::string_view 项目名, std::string_view 入口显示路径,
                       std::span<const 文档模块> 所有模块)
    : 所有模块_(所有模块),
      转义项目名_(转义网页文字(项目名)),
      有包说明_(入口显示路径 == "包说明.html"),
      名称总数_(统计公开名称(所有模块)) {
  开头前段_ +=
      R"(</title><link rel="stylesheet" href="界面.css"><link rel="stylesheet" href="主题.css"><script defer src="通用.js"></script></head>)";
  开头前段_ +=
      R"(<body><div data-qiyu-site="docs" data-home="index.html"></div><a class="skip-link" href="#正文">跳到正文</a><div class="ambient" aria-hidden="true"></div>)";
  开头前段_ +=
      R"(<header class="topbar"><a class="brand" href="index.html"><span class="brand-mark">琪</span><span><strong>琪语文档</strong><small>API ATLAS</small></span></a>)";
  开头前段_ += R"(<div class="build-origin"><span>入口</span><code>)";
  转义入口_ = 转义网页文字(入口显示路径);
  std::string& 中 = 开头后段_;
  中 += R"(</code></div><div class="top-stats"><span><strong>)";
  中 += std::to_string(所有模块.size());
  中 += R"(</strong> 模块</span><i></i><span><strong>)";
  中 += std::to_string(名称总数_);
  中 += R"(</strong> 名称</span></div></header>)";
  中 +=
      R"(<div class="layout"><aside class="sidebar"><div class="sidebar-intro"><p class="eyebrow">模块目录</p><h2>模块星图</h2>)";
  中 +=
      R"(<p data-han="浏览本次生成的模块公开接口。" data-wen="阅此次所录诸篇之公名。">浏览本次生成的模块公开接口。</p></div>)";
  中 += R"(<nav aria-label="模块目录"><ol>)";

  目录项尾_.reserve(所有模块.size());
  for (size_t 位 = 0; 位 < 所有模块.size(); ++位) {
    const 文档模块& 模块 = 所有模块[位];
    // Starts with the space before href, so that 拼接开头 can put the current-page marking between the
    // opening of the tag and this tail.
    std::string 项 = R"( href=")";
    项 += 模块页面名(int64_t(位 + 1));
    项 += R"("><span class="module-index">)";
    项 += std::to_string(位 + 1);
    项 += R"(</span><span class="module-link-name">)";
    追加转义网页文字(项, 模块.显示名);
    项 += R"(</span><span class="module-count">)";
    项 += std::to_string(模块.名称们.size());
    项 += "</span></a></li>";
    目录长度_ += 项.size();
    目录项尾_.push_back(std::move(项));
  }
}

std::string 网页编制器::公共开头(std::string_view 标题, int64_t 当前序数) const {
  return 拼接开头(标题, 转义入口_, 当前序数);
}

std::string 网页编制器::公共开头(std::string_view 标题, std::string_view 入口显示路径,
                                 int64_t 当前序数) const {
  return 拼接开头(标题, 转义网页文字(入口显示路径), 当前序数);
}

std::string 网页编制器::拼接开头(std::string_view 标题, std::string_view 转义入口, int64_t 当前序数) const {
  constexpr std::string_view 当前标记 = R"( class="is-current" aria-current="page")";
  constexpr std::string_view 目录结尾 =
      R"(</ol></nav><footer><span class="status-dot"></span>静态生成</footer></aside><main id="正文">)";
  std::string 页;
  // An estimate that saves regrowth: 300 bytes for the fixed head text and 6 per item for the
  // opening before each tail. Escaping can lengthen the title beyond its counted size; the string
  // then grows.
  页.reserve(300 + 标题.size() + 转义项目名_.size() + 开头前段_.size() + 转义入口.size() + 开头后段_.size() +
             目录长度_ + 目录项尾_.size() * 6 + 当前标记.size() + 目录结尾.size());
  页 += R"(<!doctype html><html lang="zh-CN"><head><meta charset="utf-8">)";
  页 +=
      R"(<meta name="viewport" content="width=device-width, initial-scale=1"><meta name="color-scheme" content="light">)";
  页 += R"(<meta name="description" content="琪语模块与公开 API 文档"><title>)";
  追加转义网页文字(页, 标题);
  页 += " · ";
  // The name, like the entry text below, arrives escaped; escaping it again would show entities to
  // the reader.
  页 += 转义项目名_;
  页 += 开头前段_;
  页 += 转义入口;
  页 += 开头后段_;
  for (size_t 位 = 0; 位 < 目录项尾_.size(); ++位) {
    页 += "<li><a";
    // Positions count from 0 and ordinals from 1, so ordinal 0 marks no item.
    if (int64_t(位 + 1) == 当前序数) 页 += 当前标记;
    页 += 目录项尾_[位];
  }
  页 += 目录结尾;
  return 页;
}

std::string 网页编制器::索引网页() const {
  std::string 页 = 公共开头("模块总览", 0);
  if (有包说明_)
    页 += R"(<a class="back-link" href="包说明.html" data-han="包说明" data-wen="包之说">包说明</a>)";
  页 += R"(<section class="hero"><div><p class="eyebrow">接口参考</p><h1>)";
  页 += 转义项目名_;
  页 +=
      R"(</h1><p class="hero-copy">选择模块，查看其公开名称、中文类型与源码注释。</p></div><div class="hero-metrics"><div><span>模块</span><strong>)";
  页 += std::to_string(所有模块_.size());
  页 += R"(</strong></div><div><span>公开名称</span><strong>)";
  页 += std::to_string(名称总数_);
  页 += R"(</strong></div></div></section><section class="module-overview" aria-label="全部模块">)";
  for (size_t 位 = 0; 位 < 所有模块_.size(); ++位) 追加模块总览项(页, int64_t(位 + 1), 所有模块_[位]);
  页 += "</section>";
  页 += 网页公共结尾;
  return 页;
}

std::string 网页编制器::模块网页(int64_t 序数) const {
  // The ordinal must lie between 1 and 模块数(), since it is used as an index without further
  // adjustment: ordinal 1 reads element 0.
  const 文档模块& 模块 = 所有模块_[size_t(序数 - 1)];
  std::string 页 = 公共开头(模块.显示名, 序数);
  页 += R"(<a class="back-link" href="index.html">← 全部模块</a>)";
  追加模块正文(页, 序数, 模块);
  页 += 网页公共结尾;
  return 页;
}

// Builds the whole shared frame for a single page; a caller with many pages keeps one 网页编制器
// instead, as 写模块页面们 is given.
std::string 编制索引网页(std::string_view 项目名, std::string_view 入口显示路径,
                         std::span<const 文档模块> 所有模块) {
  return 网页编制器(项目名, 入口显示路径, 所有模块).索引网页();
}

std::string 编制模块网页(std::string_view 项目名, std::string_view 入口显示路径,
                         std::span<const 文档模块> 所有模块, int64_t 序数) {
  return 网页编制器(项目名, 入口显示路径, 所有模块).模块网页(序数);
}

std::string 渲染名称们(std::span<const 文档名称> 名称们) {
  std::string 页;
  追加名称们(页, 名称们);
  return 页;
}

void 写模块页面们(const std::string& 输出目录, const 网页编制器& 编制器) {
  for (size_t 序数 = 1; 序数 <= 编制器.模块数(); ++序数) {
    // Each page is written before the next is rendered, so only one is held in memory.
    std::string 页 = 编制器.模块网页(int64_t(序数));
    写文件(路径合并(输出目录, 模块页面名(int64_t(序数))), 页);
  }
}

}  // namespace 琪
