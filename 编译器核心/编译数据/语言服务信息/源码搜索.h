#pragma once

// Finding names in raw source text, since trees carry no positions. A search walks forward from a byte
// position of the text, passes over comments 「：…：」 (which nest) and strings 『…』, and finds a name only
// where it is written whole in 「」: the same characters outside the brackets are keywords or parts of them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "基础/散列表.h"
#include "编译器核心/编译数据/抽象绑定树结构/节点名称.h"

namespace 琪 {

/// What a search looks for: a reference (a name not followed by a declaration suffix), any occurrence that
/// binds, or a declaration (a name followed by one of the suffixes such as 者, 乃 or 的类型是).
enum class 源码搜索种类 : uint8_t { 名称, 绑定, 声明 };

struct 源码搜索结果 {
  /// Without the brackets of a name in 「」.
  源码范围 范围;
  /// The byte position just after the occurrence, where the next search may start.
  size_t 之后;
};

/// A source text and the index of its comments, strings and bracketed names, made once so that each search
/// costs about the bracketed occurrences of its name instead of a scan of the text.
class 源码索引 {
 public:
  explicit 源码索引(std::string 文本);
  // The tables hold views of the text.
  源码索引(const 源码索引&) = delete;
  源码索引& operator=(const 源码索引&) = delete;

  std::string_view 文本() const { return 文本_; }

  /// The 0-based line and column, counted in characters, of a byte position.
  std::pair<int32_t, int32_t> 行列(size_t 位置) const;

  /// The next occurrence from `起点` on, as the character-by-character scan would find it.
  std::optional<源码搜索结果> 寻找(源码搜索种类 种, 名称 文件, std::string_view 名, size_t 起点) const;

 private:
  struct 区域 {
    size_t 起, 止;
    /// For a name in 「」: where the name's text starts; 0 otherwise.
    size_t 名起 = 0;
  };

  /// Whether the scan from the start of the text stops at `位置`, that is, not inside a comment, a string or
  /// a bracketed name. From such a position every scan sees the text as the scan from the start does.
  bool 是着陆点(size_t 位置) const;

  /// The continuation bytes before `位置`, which turn a span of bytes into a count of characters.
  size_t 续字节数(size_t 位置) const;

  std::string 文本_;
  std::vector<size_t> 行首_;
  /// The continuation bytes before each block of `块长` bytes.
  std::vector<uint32_t> 块前续字节_;
  std::vector<区域> 区域们_;
  /// The bracketed names by their text, as indices of `区域们_` in order. A 「 that nothing closes ends the
  /// index, as it ends every search.
  散列表<std::string_view, std::vector<uint32_t>> 引号名称_;
};

/// The same search as `源码索引::寻找`, made by the scan itself, character by character.
std::optional<源码搜索结果> 逐字寻找源码范围(const 源码索引& 源码, 源码搜索种类 种, 名称 文件,
                                             std::string_view 名, size_t 起点);

}  // namespace 琪
