#include "基础/癸象读者.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "基础/文本.h"
#include "基础/癸象写者.h"
#include "基础/错误.h"

namespace 琪 {
namespace {

constexpr std::string_view 转义写法 = "\"\\/bfnrt";

// The first double quote or backslash from `处` on, or `止`; sixteen or eight bytes at a time.
const char* 找引号或反斜杠(const char* 处, const char* 止) {
#if defined(__SSE2__)
  const __m128i 引 = _mm_set1_epi8('"');
  const __m128i 斜 = _mm_set1_epi8('\\');
  for (; 止 - 处 >= 16; 处 += 16) {
    const __m128i 块 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(处));
    if (const int 标 = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(块, 引), _mm_cmpeq_epi8(块, 斜))))
      return 处 + std::countr_zero(unsigned(标));
  }
#else
  constexpr uint64_t 低 = 0x0101010101010101U;
  constexpr uint64_t 高 = 0x8080808080808080U;
  for (; 止 - 处 >= 8; 处 += 8) {
    uint64_t 词;
    std::memcpy(&词, 处, 8);
    if constexpr (std::endian::native == std::endian::big) 词 = __builtin_bswap64(词);
    const uint64_t 引 = 词 ^ (低 * '"');
    const uint64_t 斜 = 词 ^ (低 * '\\');
    // The lowest flagged byte is exact: a false flag can only follow a true one.
    if (const uint64_t 标 = ((引 - 低) & ~引 & 高) | ((斜 - 低) & ~斜 & 高))
      return 处 + std::countr_zero(标) / 8;
  }
#endif
  while (处 != 止 && *处 != '"' && *处 != '\\') ++处;
  return 处;
}

char 解转义(char 字节) {
  constexpr std::string_view 所指 = "\"\\/\b\f\n\r\t";
  const size_t 序 = 转义写法.find(字节);
  if (序 == std::string_view::npos) 发生致命错误("JSON字符串中的转义字符不合法");
  return 所指[序];
}

/// The shift-reduce machine that defines the dialect and words its errors. It goes by characters, as the
/// split rule cuts them, so that a bracket, blank or digit that a stray continuation byte follows is an
/// unexpected character. Only the opening quote of a string may carry such bytes, for they begin the
/// string. The machine writes what it reads, so a finished value on its stack is just a range of the output.
class 移位规约 {
 public:
  explicit 移位规约(std::string_view 文本) : 文本_(文本) {}

  std::string 读全文() {
    while (跳过空白()) 前进();
    if (!已成一值()) 发生事故("40不期待的文件结尾{}", 栈表示("+"));
    return std::string(写者_.文本());
  }

  /// Reads the value at the start of a text that is known to be well formed.
  std::string 读一值() {
    while (!已成一值() && 跳过空白()) 前进();
    return std::string(写者_.文本());
  }

 private:
  enum 种类 : uint8_t { 关键字, 空数组, 数组, 空对象, 对象, 串象, 象 };

  struct 栈素 {
    种类 种;
    size_t 起;
    size_t 止;
  };

  bool 已成一值() const { return 栈_.size() == 1 && 是象(0); }

  bool 是(size_t 深, 种类 种) const { return 深 < 栈_.size() && 栈_.rbegin()[深].种 == 种; }
  bool 是象(size_t 深) const { return 是(深, 象) || 是(深, 串象); }
  bool 是键(size_t 深) const { return 是(深, 串象) && (是(深 + 1, 空对象) || 是(深 + 1, 对象)); }
  bool 顶是元素() const { return 是象(0) && (是(1, 空数组) || 是(1, 数组)); }
  bool 顶是成员() const { return 是象(0) && 是(1, 关键字); }

  /// Whether the character at the position is this one byte alone.
  bool 是(char 字节) const {
    return 位置_ < 文本_.size() && 文本_[位置_] == 字节 && 是字符边界吗(文本_, 位置_ + 1);
  }

  bool 是数字() const {
    return 位置_ < 文本_.size() && ((文本_[位置_] >= '0' && 文本_[位置_] <= '9') || 文本_[位置_] == '.') &&
           是字符边界吗(文本_, 位置_ + 1);
  }

  /// Takes the character if it is this one byte alone.
  bool 取(char 字节) {
    if (!是(字节)) return false;
    ++位置_;
    return true;
  }

  /// Takes a literal word, which is matched as a prefix.
  bool 取(std::string_view 词) {
    if (!是(词[0]) || !文本_.substr(位置_).starts_with(词)) return false;
    位置_ += 词.size();
    return true;
  }

  /// Skips blanks, and tells whether a character follows.
  bool 跳过空白() {
    while (是(' ') || 是('\t') || 是('\n')) ++位置_;
    return 位置_ < 文本_.size();
  }

  void 前进() {
    if (移位() || 规约()) return;
    发生事故("不期待的字符：{}\n\n，{}", 文本_.substr(位置_), 栈表示("|||||"));
  }

  bool 移位() {
    const size_t 起 = 写者_.文本().size();
    const auto 压入 = [&](种类 种, const 癸象写者& 写者) {
      栈_.push_back({种, 起, 写者.文本().size()});
      return true;
    };
    if (取('[')) return 压入(空数组, 写者_.开数组());
    if (取('{')) return 压入(空对象, 写者_.开对象());
    if (文本_[位置_] == '"') return 压入(串象, 写者_.字符串(取字符串()));
    if (取("null")) return 压入(象, 写者_.空());
    if (取("true")) return 压入(象, 写者_.爻(true));
    if (取("false")) return 压入(象, 写者_.爻(false));
    if (是数字()) return 压入(象, 写数字());
    if (是键(0) && 取(':')) return 压入(关键字, 写者_.冒号());
    return false;
  }

  std::string_view 取字符串() {
    串读者_ = 癸象读者(文本_.substr(位置_));
    const std::string_view 串 = *串读者_.取字符串();
    位置_ += 串读者_.位置();
    return 串;
  }

  const 癸象写者& 写数字() {
    const size_t 起 = 位置_;
    while (是数字()) ++位置_;
    const std::string_view 数字 = 文本_.substr(起, 位置_ - 起);
    if (数字.find('.') != std::string_view::npos) return 写者_.小数(理解小数(数字));
    return 写者_.整数(理解整数(数字));
  }

  bool 规约() {
    const auto 收拢 = [&](size_t 个数, 种类 种, const 癸象写者& 写者) {
      栈_.resize(栈_.size() - 个数);
      栈_.back() = {种, 栈_.back().起, 写者.文本().size()};
      return true;
    };
    if (顶是元素() && 取(',')) return 收拢(1, 数组, 写者_);
    if (顶是成员() && 取(',')) return 收拢(3, 对象, 写者_);
    if (顶是元素() && 取(']')) return 收拢(1, 象, 写者_.关数组());
    if (顶是成员() && 取('}')) return 收拢(3, 象, 写者_.关对象());
    if (是(0, 空数组) && 取(']')) return 收拢(0, 象, 写者_.关数组());
    if (是(0, 空对象) && 取('}')) return 收拢(0, 象, 写者_.关对象());
    return false;
  }

  std::string 栈素表示(const 栈素& 素) const {
    constexpr std::string_view 名[] = {"关键字:", "未完成数组空", "未完成数组", "未完成对象空", "未完成对象"};
    if (素.种 < 串象) return std::string(名[素.种]);
    std::string_view 文 = 写者_.文本().substr(素.起, 素.止 - 素.起);
    if (文.starts_with(',')) 文.remove_prefix(1);
    return "象" + std::string(文);
  }

  std::string 栈表示(std::string_view 分隔符) const {
    std::vector<std::string> 诸文;
    for (auto 素 = 栈_.rbegin(); 素 != 栈_.rend(); ++素) 诸文.push_back(栈素表示(*素));
    return 间合(分隔符, 诸文);
  }

  std::string_view 文本_;
  size_t 位置_ = 0;
  癸象读者 串读者_{""};
  癸象写者 写者_;
  std::vector<栈素> 栈_;
};

}  // namespace

std::string 癸象规范文本(std::string_view 文本) { return 移位规约(文本).读全文(); }

std::optional<std::string_view> 癸象读者::取字符串() {
  if (!取("\"")) return std::nullopt;
  const std::string_view 串 = 剩余_.substr(0, 剩余_.find('"'));
  if (串.size() == 剩余_.size() || 串.find('\\') != std::string_view::npos) return 取转义字符串();
  剩余_.remove_prefix(串.size() + 1);
  return 串;
}

std::string_view 癸象读者::取转义字符串() {
  size_t 止 = 0;
  while (止 < 剩余_.size() && 剩余_[止] != '"') 止 += 剩余_[止] == '\\' ? 2 : 1;
  if (止 >= 剩余_.size()) 发生致命错误("JSON字符串必须以引号结束");
  解码_.clear();
  for (size_t 序 = 0; 序 < 止; ++序) 解码_ += 剩余_[序] == '\\' ? 解转义(剩余_[++序]) : 剩余_[序];
  剩余_.remove_prefix(止 + 1);
  return 解码_;
}

std::string_view 癸象读者::下个数字() {
  跳过空白();
  const auto 是数字 = [](char 字节) { return (字节 >= '0' && 字节 <= '9') || 字节 == '.'; };
  size_t 长 = 0;
  while (长 < 剩余_.size() && 是数字(剩余_[长])) ++长;
  return 剩余_.substr(0, 长);
}

std::optional<int64_t> 癸象读者::取整数() {
  const std::string_view 数字 = 下个数字();
  if (数字.empty() || 数字.find('.') != std::string_view::npos) return std::nullopt;
  剩余_.remove_prefix(数字.size());
  return 数字.size() == 1 ? 数字[0] - '0' : 理解整数(数字);
}

std::optional<double> 癸象读者::取小数() {
  const std::string_view 数字 = 下个数字();
  if (数字.find('.') == std::string_view::npos) return std::nullopt;
  剩余_.remove_prefix(数字.size());
  return 理解小数(数字);
}

std::optional<bool> 癸象读者::取爻() {
  if (取("true")) return true;
  if (取("false")) return false;
  return std::nullopt;
}

bool 癸象读者::跳过值() {
  int64_t 深度 = 0;
  do {
    if (取("[") || 取("{")) {
      ++深度;
    } else if (取("]") || 取("}")) {
      --深度;
    } else if (!(取(",") || 取(":") || 取("null") || 取字符串() || 取爻() || 取整数() || 取小数())) {
      return false;
    }
  } while (深度 > 0);
  return 深度 == 0;
}

bool 癸象读者::跳过紧凑值() {
  const char* 位 = 剩余_.data();
  const char* const 止 = 位 + 剩余_.size();
  // The brackets still open, the innermost last.
  std::string 开口;
  const auto 过串 = [&止](const char*& 处) {
    if (处 == 止 || *处 != '"') return false;
    for (++处;;) {
      处 = 找引号或反斜杠(处, 止);
      if (处 == 止) return false;
      if (*处++ == '"') return true;
      if (处 == 止 || 转义写法.find(*处) == std::string_view::npos) return false;
      ++处;
    }
  };
  const auto 过键 = [&](const char*& 处) {
    if (!过串(处) || 处 == 止 || *处 != ':') return false;
    ++处;
    return true;
  };
  const auto 过词 = [&止](const char*& 处, std::string_view 词) {
    if (size_t(止 - 处) < 词.size() || std::string_view(处, 词.size()) != 词) return false;
    处 += 词.size();
    return true;
  };
  const auto 是数字 = [](char 字节) { return (字节 >= '0' && 字节 <= '9') || 字节 == '.'; };
  for (;;) {
    if (位 == 止) return false;
    const char 首 = *位;
    if (首 == '{' || 首 == '[') {
      const char 闭 = 首 == '{' ? '}' : ']';
      ++位;
      if (位 != 止 && *位 == 闭) {
        ++位;
      } else {
        开口 += 首;
        if (闭 == '}' && !过键(位)) return false;
        continue;
      }
    } else if (首 == '"') {
      if (!过串(位)) return false;
    } else if (首 == '-' || 是数字(首)) {
      if (首 == '-') ++位;
      if (位 == 止 || !是数字(*位)) return false;
      while (位 != 止 && 是数字(*位)) ++位;
    } else if (!过词(位, "true") && !过词(位, "false") && !过词(位, "null")) {
      return false;
    }
    // A value ends here: close what it ends, then go on after a comma.
    for (;;) {
      if (开口.empty()) {
        剩余_.remove_prefix(size_t(位 - 剩余_.data()));
        return true;
      }
      if (位 == 止) return false;
      const char 闭 = 开口.back() == '{' ? '}' : ']';
      if (*位 == 闭) {
        ++位;
        开口.pop_back();
        continue;
      }
      if (*位++ != ',') return false;
      if (闭 == '}' && !过键(位)) return false;
      break;
    }
  }
}

void 癸象读者::拒绝(std::string_view 消息) const {
  癸象规范文本(全文_);
  发生事故("{}", 消息);
}

void 癸象读者::拒绝(std::string_view 消息, size_t 起点) const {
  癸象规范文本(全文_);
  发生事故("{}{}", 消息, 移位规约(全文_.substr(起点)).读一值());
}

}  // namespace 琪
