/*
 * Splits source text into a flat list of syntax-tree tokens in one pass from left to right. The
 * first byte at the read position picks a reader for an identifier, string, comment or plain
 * character, which appends one token and moves the position past it. Nodes other than comments
 * come from a cache held by the context, so later calls with the same context reuse them. Anything
 * left unclosed ends in an error, not in a partial list.
 */
#include "编译器核心/编译步骤/语法分析/词法分析.h"

#include <array>
#include <string>

#include "基础/散列表.h"
#include "基础/文本.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译数据/源码定界符.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"

namespace 琪 {
namespace {

constexpr std::string_view 冒号 = "：";

// The lead byte of the brackets 「」『』, and that of ：.
constexpr unsigned char 角书首字节 = 0xE3, 冒号首字节 = 0xEF;

/// Whether the whole character at `位` of `源` is `字`, one character of three bytes.
inline bool 是字(std::string_view 源, size_t 位, std::string_view 字) {
  return 位 + 3 <= 源.size() && 源[位] == 字[0] && 源[位 + 1] == 字[1] && 源[位 + 2] == 字[2] &&
         是字符边界吗(源, 位 + 3);
}

/// The first place at or after `起` where the whole characters `字` begin, or `npos`.
size_t 找字(std::string_view 源, size_t 起, std::string_view 字) {
  for (size_t 位; (位 = 源.find(字, 起)) != std::string_view::npos; 起 = 位 + 1) {
    if (是字符边界吗(源, 位 + 字.size())) return 位;
  }
  return std::string_view::npos;
}

std::string_view 解析转义序列(std::string_view 名) {
  if (名 == "换行") return "\n";
  if (名 == "制表") return "\t";
  // A string can hold its own closing bracket or the opening of an escape only through these two
  // names, since written plainly either would be acted on.
  if (名 == 串闭) return 串闭;
  if (名 == 注释开) return 注释开;
  发生事故("无法识别的转义序列：（开始）{}（结束）", 名);
}

// Equal identifier, string and character tokens are one shared node for the whole run, which is what makes
// lexing cheap: most tokens cost a lookup and a count.
struct 词元缓存 {
  std::array<表达式, 0x80> 单字节;
  /// The characters of three bytes, by the 16 bits that their encoding holds.
  std::vector<表达式> 三字节 = std::vector<表达式>(1 << 16);
  散列表<std::string_view, 表达式> 其余字符;
  散列表<名称, 表达式> 标识符, 字符串;
};

class 词法器 {
 public:
  词法器(上下文& 境, std::string_view 源)
      : 境_(境), 缓存_(境.部件<词元缓存>()), 源_(源), 跟踪_(境.配置.打印非常详细调试信息) {
    词元_.reserve(源.size() / 3 + 1);
  }

  表达式列 解析() {
    if (跟踪_) [[unlikely]]
      打印跟踪(false);
    for (;;) {
      if (跟踪_) [[unlikely]]
        打印跟踪(true);
      if (位_ >= 源_.size()) return std::move(词元_);
      一步();
    }
  }

 private:
  void 一步() {
    const unsigned char 字节 = 源_[位_];
    // An ASCII byte that only starts a longer character is taken whole here, so even a blank or
    // newline then becomes part of a token.
    if (字节 < 0x80 && !是字符边界吗(源_, 位_ + 1)) [[unlikely]]
      return 字符();
    switch (字节) {
      case ' ':
      case '\t': ++位_; return;
      case '\n':
        ++位_;
        行有词元_ = false;
        return;
      case 角书首字节:
        if (是字(源_, 位_, 引开)) {
          // A comment opens with the identifier bracket plus a colon, so the colon must be looked
          // for first, or the comment would be read as an identifier.
          if (是字(源_, 位_ + 引开.size(), 冒号)) return 注释();
          return 标识符();
        }
        if (是字(源_, 位_, 串开)) return 字符串();
        return 字符();
      default:
        if (字节 < 0x80) return 加字符(缓存_.单字节[字节], 1);
        return 字符();
    }
  }

  void 字符() {
    const size_t 长 = 下个字符位置(源_, 位_) - 位_;
    const auto 字节 = [&](size_t 序) { return static_cast<unsigned char>(源_[位_ + 序]); };
    // The payload bits, 4 + 6 + 6, form the index: 。 is E3 80 82, which gives 0x3002. Length three
    // alone is not enough, since the lead byte must also be that of a three-byte encoding.
    if (长 == 3 && (字节(0) & 0xF0) == 0xE0) {
      return 加字符(缓存_.三字节[(字节(0) & 0x0F) << 12 | (字节(1) & 0x3F) << 6 | (字节(2) & 0x3F)], 3);
    }
    // The key is the interned text, for the source is gone before the table is.
    const std::string_view 字 = 境_.名(源_.substr(位_, 长)).文本();
    加字符(缓存_.其余字符[字], 长);
  }

  void 加字符(表达式& 词元, size_t 长) {
    if (!词元) [[unlikely]]
      词元 = 式节点({节点::具体字符节点, 境_.名(源_.substr(位_, 长))});
    词元_.push_back(词元);
    位_ += 长;
    行有词元_ = true;
  }

  void 标识符() {
    const size_t 起 = 位_ + 引开.size();
    const size_t 尾 = 找字(源_, 起, 引闭);
    if (尾 == std::string_view::npos) 发生事故("未关闭的标识符");
    const 名称 名 = 境_.名(源_.substr(起, 尾 - 起));
    auto [处, 新] = 缓存_.标识符.try_emplace(名);
    if (新) 处.value() = 自由变量(名);
    词元_.push_back(处->second);
    位_ = 尾 + 引闭.size();
    行有词元_ = true;
  }

  void 字符串() {
    size_t 段起 = 位_ + 串开.size();
    文字_.clear();
    bool 有转义 = false;
    for (size_t 位 = 段起;;) {
      if (位 >= 源_.size()) 发生事故("未关闭的字符串");
      if (static_cast<unsigned char>(源_[位]) != 角书首字节) {
        ++位;
      } else if (是字(源_, 位, 串闭)) {
        const std::string_view 末段 = 源_.substr(段起, 位 - 段起);
        // Only a string with escapes is assembled in 文字_: for 甲, the escape 换行 and 乙, it already
        // holds 甲 and a newline and gains 乙 here. Any other is interned straight from the source.
        const 名称 文 = 有转义 ? 境_.名(文字_.append(末段)) : 境_.名(末段);
        auto [处, 新] = 缓存_.字符串.try_emplace(文);
        if (新) 处.value() = 式节点({节点::字符串节点, 文});
        词元_.push_back(处->second);
        位_ = 位 + 串闭.size();
        行有词元_ = true;
        return;
      } else if (是字(源_, 位, 引开) && 是字(源_, 位 + 引开.size(), 冒号)) {
        文字_.append(源_.substr(段起, 位 - 段起));
        const size_t 名起 = 位 + 注释开.size();
        const size_t 名尾 = 找字(源_, 名起, 注释闭);
        if (名尾 == std::string_view::npos) 发生事故("未关闭的字符串转义序列");
        文字_.append(解析转义序列(源_.substr(名起, 名尾 - 名起)));
        有转义 = true;
        位 = 段起 = 名尾 + 注释闭.size();
      } else {
        ++位;
      }
    }
  }

  void 注释() {
    const size_t 起 = 位_ + 注释开.size();
    int64_t 深度 = 0;
    bool 含换行 = false;
    for (size_t 位 = 起;;) {
      if (位 >= 源_.size()) 发生事故("未关闭的注释");
      switch (static_cast<unsigned char>(源_[位])) {
        case '\n': 含换行 |= 是字符边界吗(源_, 位 + 1); break;
        case 角书首字节:
          if (是字(源_, 位, 引开) && 是字(源_, 位 + 引开.size(), 冒号)) {
            ++深度;
            // Skipping the whole opener keeps its colon from counting again as the start of a
            // closer when a closing bracket follows at once.
            位 += 注释开.size();
            continue;
          }
          break;
        case 冒号首字节:
          if (是字(源_, 位, 冒号) && 是字(源_, 位 + 冒号.size(), 引闭)) {
            if (深度 == 0) {
              词元_.push_back(式节点(
                  {节点::词法注释节点, 境_.名(源_.substr(起, 位 - 起)), 行有词元_ ? 后置注释 : 前置注释}));
              位_ = 位 + 注释闭.size();
              // The node above needed the flag as it stood where the comment began. After a
              // comment that spans lines, no token precedes what follows on the last line, so a
              // further comment there is a leading one.
              if (含换行) 行有词元_ = false;
              return;
            }
            --深度;
            位 += 注释闭.size();
            continue;
          }
          break;
        default: break;
      }
      ++位;
    }
  }

  void 打印跟踪(bool 有栈) const {
    非常详细调试打印行(境_, [&] {
      std::string 行 = "词法解析，【输入】：" + 间合("·", 串转通字符(源_.substr(位_))) + "    ||  【栈】：";
      if (有栈) 行 += "（开始符）++" + 表达式列表示(词元_);
      return 行;
    });
  }

  上下文& 境_;
  词元缓存& 缓存_;
  const std::string_view 源_;
  const bool 跟踪_;
  size_t 位_ = 0;
  bool 行有词元_ = false;
  表达式列 词元_;
  std::string 文字_;
};

}  // namespace

表达式列 词法解析顶层(上下文& 境, std::string_view 源码) { return 词法器(境, 源码).解析(); }

}  // namespace 琪
