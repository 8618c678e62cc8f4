/*
 * Walks the source once, character by character, and turns the parser's drafts into tokens with
 * exact positions. The main loop makes tokens for comments and full stops by itself, skips blanks,
 * and hands any other position to the next draft. `放置` then finds where that draft's token ends,
 * and the walk resumes there. The skipping helpers take a state and return a new one, so `态_`
 * moves only in the main loop. A draft that does not fit its position, or is left over at the end,
 * raises.
 */
#include <fmt/core.h>

#include <optional>

#include "基础/文本.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/源码定界符.h"
#include "编译器核心/编译数据/语义标记信息/语义标记信息.h"

namespace 琪 {
namespace {

constexpr std::string_view 句号 = "。";

struct 语义源码状态 {
  size_t 字节 = 0;
  int64_t 偏移 = 0, 行 = 0, 列 = 0;
};

class 定位器 {
 public:
  explicit 定位器(std::string_view 源码) : 文_(源码) {}

  std::vector<语义标记> 定位(std::span<const 语义标记草稿> 草稿们) && {
    size_t 下稿 = 0;
    while (!已尽(态_)) {
      // Comments are tested before any draft is placed because 注释开 itself begins with 引开: in the
      // other order a comment could be taken for a quoted name.
      if (以串开头(态_, 注释开)) {
        const 语义源码状态 止 = 跳过注释(前进(态_, 注释开));
        添加(标记们_, 注释标记, 态_, 止);
        态_ = 止;
      } else if (以串开头(态_, 句号)) {
        const 语义源码状态 止 = 前进一字(态_);
        添加(标记们_, 结构终止符标记, 态_, 止);
        态_ = 止;
      } else if (语义空白(态_) || 下稿 == 草稿们.size()) {
        // Once the drafts are used up the rest is still walked, since later comments and full
        // stops give tokens too.
        态_ = 前进一字(态_);
      } else {
        态_ = 放置(草稿们[下稿++]);
      }
    }
    if (下稿 < 草稿们.size()) 发生事故("源码结束时仍有未定位的语义标记");
    return std::move(标记们_);
  }

 private:
  bool 已尽(const 语义源码状态& 态) const { return 态.字节 >= 文_.size(); }

  /// Whether the character here is the one byte `字`, with no stray continuation byte after it.
  bool 是字(const 语义源码状态& 态, char 字) const {
    return !已尽(态) && 文_[态.字节] == 字 && 是字符边界吗(文_, 态.字节 + 1);
  }

  bool 语义空白(const 语义源码状态& 态) const { return 是字(态, ' ') || 是字(态, '\t') || 是字(态, '\n'); }

  bool 以串开头(const 语义源码状态& 态, std::string_view 串) const {
    return 文_.substr(态.字节).starts_with(串) && 是字符边界吗(文_, 态.字节 + 串.size());
  }

  语义源码状态 前进一字(语义源码状态 态) const {
    if (已尽(态)) return 态;
    const bool 换行 = 是字(态, '\n');
    态.字节 = 下个字符位置(文_, 态.字节);
    ++态.偏移;
    态.行 += 换行;
    态.列 = 换行 ? 0 : 态.列 + 1;
    return 态;
  }

  /// Past `串`, which the text holds here.
  语义源码状态 前进(语义源码状态 态, std::string_view 串) const {
    // The target is in bytes but the steps are characters, which keeps offset and column right: 「：
    // is six bytes in UTF-8 and adds two to each.
    const size_t 止 = 态.字节 + 串.size();
    while (态.字节 < 止) 态 = 前进一字(态);
    return 态;
  }

  static void 添加(std::vector<语义标记>& 标记们, 语义标记种类 种类, const 语义源码状态& 起,
                   const 语义源码状态& 止) {
    标记们.push_back({种类, 起.偏移, 止.偏移, 起.行, 起.列, 止.行, 止.列});
  }

  语义源码状态 跳过注释(语义源码状态 态) const {
    // Comments nest. The caller has already passed the first opener, so the depth starts at 1 and
    // the comment ends where it falls to 0.
    for (int64_t 深度 = 1;;) {
      if (已尽(态)) 发生事故("未关闭的源码注释");
      if (以串开头(态, 注释开)) {
        态 = 前进(态, 注释开);
        ++深度;
      } else if (以串开头(态, 注释闭)) {
        态 = 前进(态, 注释闭);
        if (--深度 == 0) return 态;
      } else {
        态 = 前进一字(态);
      }
    }
  }

  语义源码状态 跳过字符串(语义源码状态 态) const {
    for (;;) {
      if (已尽(态)) 发生事故("未关闭的字符串");
      if (以串开头(态, 串闭)) return 前进一字(态);
      // Inside a string the comment delimiters enclose an escape, which is skipped whole so that a
      // 』 within it does not end the string. Unlike comments, escapes do not nest.
      if (以串开头(态, 注释开)) {
        态 = 跳过转义(前进(态, 注释开));
      } else {
        态 = 前进一字(态);
      }
    }
  }

  语义源码状态 跳过转义(语义源码状态 态) const {
    for (;;) {
      if (已尽(态)) 发生事故("未关闭的字符串转义序列");
      if (以串开头(态, 注释闭)) return 前进(态, 注释闭);
      态 = 前进一字(态);
    }
  }

  语义源码状态 跳过标识符(语义源码状态 态) const {
    for (;;) {
      if (已尽(态)) 发生事故("未关闭的标识符");
      if (以串开头(态, 引闭)) return 前进一字(态);
      态 = 前进一字(态);
    }
  }

  [[noreturn]] void 未对齐(std::string_view 文字) const {
    发生事故("语义标记未对齐源码：{}，位置 {}:{}", 文字, 态_.行, 态_.列);
  }

  语义源码状态 放置(const 语义标记草稿& 草稿) {
    const std::string_view 文字 = 草稿.文字.文本();
    语义源码状态 止;
    switch (草稿.种类) {
      case 字符串标记:
        if (!以串开头(态_, 串开)) 未对齐("字符串");
        止 = 跳过字符串(前进(态_, 串开));
        break;
      case 绑定标识符标记:
      case 引用标识符标记:
        // For identifiers the draft's text is not compared with the source; it only serves the
        // error message.
        if (!以串开头(态_, 引开)) 未对齐(文字);
        止 = 跳过标识符(前进(态_, 引开));
        break;
      default:
        if (以串开头(态_, 文字)) {
          止 = 前进(态_, 文字);
        } else if (const std::string 带括号 = fmt::format("「{}」", 文字); 以串开头(态_, 带括号)) {
          止 = 前进(态_, 带括号);
        } else if (const auto 分段止 = 分段放置(草稿.种类, 文字)) {
          // `分段放置` has already added its tokens, so the shared `添加` below must not run for this
          // draft.
          return *分段止;
        } else {
          未对齐(文字);
        }
    }
    添加(标记们_, 草稿.种类, 态_, 止);
    return 止;
  }

  /// Matches a keyword whose characters the lexer read across blanks and comments: each unbroken piece
  /// becomes a token of the keyword's kind, and each comment between them one of its own.
  std::optional<语义源码状态> 分段放置(语义标记种类 种类, std::string_view 文字) {
    // Pieces are gathered aside and reach `标记们_` only when the whole keyword matches. For the
    // keyword 甲乙 over "甲 乙" at offset 0, the pieces are 0 to 1 and 2 to 3, and the blank belongs
    // to neither.
    std::vector<语义标记> 段们;
    语义源码状态 态 = 态_, 段起 = 态_;
    while (!文字.empty()) {
      const std::string_view 字 = 首字符(文字);
      if (以串开头(态, 字)) {
        态 = 前进(态, 字);
        文字.remove_prefix(字.size());
        continue;
      }
      // Nothing matched since this piece began, and blanks and comments are already behind, so the
      // keyword does not stand here.
      if (态.字节 == 段起.字节) return std::nullopt;
      添加(段们, 种类, 段起, 态);
      while (语义空白(态) || 以串开头(态, 注释开)) {
        if (语义空白(态)) {
          态 = 前进一字(态);
          continue;
        }
        const 语义源码状态 注释止 = 跳过注释(前进(态, 注释开));
        添加(段们, 注释标记, 态, 注释止);
        态 = 注释止;
      }
      段起 = 态;
    }
    添加(段们, 种类, 段起, 态);
    标记们_.insert(标记们_.end(), 段们.begin(), 段们.end());
    return 态;
  }

  std::string_view 文_;
  语义源码状态 态_;
  std::vector<语义标记> 标记们_;
};

}  // namespace

std::vector<语义标记> 定位语义标记(std::string_view 源码, std::span<const 语义标记草稿> 草稿们) {
  return 定位器(源码).定位(草稿们);
}

}  // namespace 琪
