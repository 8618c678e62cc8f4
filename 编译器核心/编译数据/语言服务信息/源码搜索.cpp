#include "编译器核心/编译数据/语言服务信息/源码搜索.h"

#include <algorithm>

#include "基础/文本.h"
#include "编译器核心/编译数据/源码定界符.h"

namespace 琪 {
namespace {

// A column costs a count over at most this many bytes.
constexpr size_t 块长 = 64;

constexpr std::string_view 声明后缀们[] = {"的类型可以是", "的类型是", "的定义是", "其实就是", "是一种",
                                           "乃",           "者",       "立",       "即",       "号"};

/// Whether the characters at `位` begin with those of `串`.
bool 以串开头(std::string_view 文, size_t 位, std::string_view 串) {
  return 文.substr(位).starts_with(串) && 是字符边界吗(文, 位 + 串.size());
}

size_t 下一字(std::string_view 文, size_t 位) { return 位 < 文.size() ? 下个字符位置(文, 位) : 位; }

bool 有声明后缀(std::string_view 文, size_t 位) {
  return std::any_of(std::begin(声明后缀们), std::end(声明后缀们),
                     [&](std::string_view 后缀) { return 以串开头(文, 位, 后缀); });
}

/// From just inside an opener; an unclosed comment runs to the end.
size_t 跳过注释(std::string_view 文, size_t 位) {
  for (int64_t 深度 = 1; 位 < 文.size();) {
    if (以串开头(文, 位, 注释开)) {
      位 += 注释开.size();
      ++深度;
    } else if (以串开头(文, 位, 注释闭)) {
      位 += 注释闭.size();
      if (--深度 == 0) return 位;
    } else {
      位 = 下一字(文, 位);
    }
  }
  return 文.size();
}

/// From just inside 『; the first 』 ends the string, and an unclosed one runs to the end.
size_t 跳过字符串(std::string_view 文, size_t 位) {
  while (位 < 文.size() && !以串开头(文, 位, 串闭)) 位 = 下一字(文, 位);
  return std::min(位 + 串闭.size(), 文.size());
}

/// The position of the 」 that closes a name begun just before `位`.
std::optional<size_t> 寻找引闭(std::string_view 文, size_t 位) {
  for (; 位 < 文.size(); 位 = 下一字(文, 位)) {
    if (以串开头(文, 位, 引闭)) return 位;
  }
  return std::nullopt;
}

bool 接受(源码搜索种类 种, std::string_view 文, size_t 之后) {
  switch (种) {
    case 源码搜索种类::名称: return !有声明后缀(文, 之后);
    case 源码搜索种类::绑定: return true;
    case 源码搜索种类::声明: return 有声明后缀(文, 之后);
  }
  return false;
}

源码范围 构造范围(const 源码索引& 源码, 名称 文件, size_t 起, size_t 止) {
  const auto [起行, 起列] = 源码.行列(起);
  const auto [止行, 止列] = 源码.行列(止);
  return {文件, 起行, 起列, 止行, 止列};
}

struct 扫描结果 {
  std::optional<源码搜索结果> 果;
  /// Where the scan stopped without an answer, or nothing when it has one.
  std::optional<size_t> 停于;
};

/// The scan as the language defines it, which stops without an answer at the first position after `位` that
/// `停` accepts.
template <class 函>
扫描结果 逐字扫描(const 源码索引& 源码, 源码搜索种类 种, 名称 文件, std::string_view 名, size_t 位,
                  const 函& 停) {
  const std::string_view 文 = 源码.文本();
  for (bool 首步 = true;; 首步 = false) {
    if (!首步 && 停(位)) return {std::nullopt, 位};
    if (位 >= 文.size()) return {};
    if (以串开头(文, 位, 注释开)) {
      位 = 跳过注释(文, 位 + 注释开.size());
    } else if (以串开头(文, 位, 串开)) {
      位 = 跳过字符串(文, 位 + 串开.size());
    } else if (以串开头(文, 位, 引开)) {
      const size_t 名起 = 位 + 引开.size();
      const std::optional<size_t> 闭 = 寻找引闭(文, 名起);
      if (!闭) return {};
      位 = *闭 + 引闭.size();
      if (文.substr(名起, *闭 - 名起) == 名 && 接受(种, 文, 位))
        return {源码搜索结果{构造范围(源码, 文件, 名起, *闭), 位}};
    } else {
      位 = 下一字(文, 位);
    }
  }
}

}  // namespace

源码索引::源码索引(std::string 文本) : 文本_(std::move(文本)) {
  const std::string_view 文 = 文本_;
  行首_.push_back(0);
  // Only a whole newline character ends a line.
  for (size_t 位 = 0; (位 = 文.find('\n', 位)) != std::string_view::npos;) {
    if (是字符边界吗(文, ++位)) 行首_.push_back(位);
  }
  块前续字节_.reserve(文.size() / 块长 + 1);
  for (size_t 块起 = 0, 数 = 0;; 块起 += 块长) {
    块前续字节_.push_back(uint32_t(数));
    if (块起 + 块长 > 文.size()) break;
    数 += size_t(std::count_if(文.begin() + 块起, 文.begin() + 块起 + 块长, 是续字节吗));
  }
  for (size_t 位 = 0; 位 < 文.size();) {
    if (以串开头(文, 位, 注释开)) {
      const size_t 止 = 跳过注释(文, 位 + 注释开.size());
      区域们_.push_back({位, 止});
      位 = 止;
    } else if (以串开头(文, 位, 串开)) {
      const size_t 止 = 跳过字符串(文, 位 + 串开.size());
      区域们_.push_back({位, 止});
      位 = 止;
    } else if (以串开头(文, 位, 引开)) {
      const size_t 名起 = 位 + 引开.size();
      const std::optional<size_t> 闭 = 寻找引闭(文, 名起);
      if (!闭) {
        区域们_.push_back({位, 文.size()});
        break;
      }
      引号名称_[文.substr(名起, *闭 - 名起)].push_back(uint32_t(区域们_.size()));
      区域们_.push_back({位, *闭 + 引闭.size(), 名起});
      位 = *闭 + 引闭.size();
    } else {
      位 = 下个字符位置(文, 位);
    }
  }
}

size_t 源码索引::续字节数(size_t 位置) const {
  const size_t 块 = 位置 / 块长;
  return 块前续字节_[块] + size_t(std::count_if(文本_.begin() + 块 * 块长, 文本_.begin() + 位置, 是续字节吗));
}

std::pair<int32_t, int32_t> 源码索引::行列(size_t 位置) const {
  const size_t 行 = size_t(std::upper_bound(行首_.begin(), 行首_.end(), 位置) - 行首_.begin()) - 1;
  const size_t 首 = 行首_[行];
  // As `串长度` counts: the line's first byte is a character, whatever it is.
  const size_t 列 = 位置 == 首 ? 0 : 位置 - 首 - (续字节数(位置) - 续字节数(首 + 1));
  return {int32_t(行), int32_t(列)};
}

bool 源码索引::是着陆点(size_t 位置) const {
  if (位置 >= 文本_.size()) return true;
  const auto 后区 = std::upper_bound(区域们_.begin(), 区域们_.end(), 位置,
                                     [](size_t 位, const 区域& 区) { return 位 < 区.起; });
  return 后区 == 区域们_.begin() || 位置 == std::prev(后区)->起 || 位置 >= std::prev(后区)->止;
}

std::optional<源码搜索结果> 源码索引::寻找(源码搜索种类 种, 名称 文件, std::string_view 名,
                                           size_t 起点) const {
  size_t 位 = 起点;
  if (!是着陆点(位)) {
    const 扫描结果 扫描 = 逐字扫描(*this, 种, 文件, 名, 位, [&](size_t 处) { return 是着陆点(处); });
    if (!扫描.停于) return 扫描.果;
    位 = *扫描.停于;
  }
  const auto 引处 = 引号名称_.find(名);
  if (引处 == 引号名称_.end()) return std::nullopt;
  const std::vector<uint32_t>& 引 = 引处->second;
  auto 引序 =
      std::lower_bound(引.begin(), 引.end(), 位, [&](uint32_t 序, size_t 处) { return 区域们_[序].起 < 处; });
  for (; 引序 != 引.end(); ++引序) {
    const 区域& 区 = 区域们_[*引序];
    if (接受(种, 文本_, 区.止))
      return 源码搜索结果{构造范围(*this, 文件, 区.名起, 区.止 - 引闭.size()), 区.止};
  }
  return std::nullopt;
}

std::optional<源码搜索结果> 逐字寻找源码范围(const 源码索引& 源码, 源码搜索种类 种, 名称 文件,
                                             std::string_view 名, size_t 起点) {
  return 逐字扫描(源码, 种, 文件, 名, 起点, [](size_t) { return false; }).果;
}

}  // namespace 琪
