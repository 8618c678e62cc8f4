/*
 * Turns strings and numbers into JSON text in the writer's buffer. Each value places its comma
 * first, since 留位 points just past the text so far, and 长度_ moves only after the bytes are
 * written.
 */
#include "基础/癸象写者.h"

#include <algorithm>
#include <charconv>

#include "基础/文本.h"

namespace 琪 {
namespace {

constexpr bool 需转义吗(char 字节) { return 字节 == '"' || 字节 == '\\' || 字节 == '\n' || 字节 == '\t'; }

// Nearly every text is plain, and without an early exit this loop is vectorised.
bool 需转义吗(std::string_view 串) {
  unsigned char 需要 = 0;
  for (const char 字节 : 串) 需要 |= static_cast<unsigned char>(需转义吗(字节));
  return 需要 != 0;
}

std::string 癸象字符串转义(std::string_view 串) {
  std::string 结果;
  for (const char 字节 : 串) {
    if (需转义吗(字节)) 结果 += '\\';
    结果 += 字节 == '\n' ? 'n' : 字节 == '\t' ? 't' : 字节;
  }
  return 结果;
}

}  // namespace

癸象写者& 癸象写者::字符串(std::string_view 串) {
  原文("\"");
  if (需转义吗(串)) {
    追加(癸象字符串转义(串));
  } else if (!串.empty()) {
    追加(串);
  }
  return 追加("\"");
}

癸象写者& 癸象写者::整数(int64_t 数) {
  // The lowest int64_t takes a sign and 19 digits, so 20 bytes always suffice.
  constexpr size_t 最长 = 20;
  char* const 起 = 分隔().留位(最长);
  长度_ += static_cast<size_t>(std::to_chars(起, 起 + 最长, 数).ptr - 起);
  需逗号_ = true;
  return *this;
}

癸象写者& 癸象写者::小数(double 数) {
  char* const 起 = 分隔().留位(小数表示最长);
  长度_ += 写小数表示(数, 起);
  需逗号_ = true;
  return *this;
}

void 癸象写者::扩容(size_t 字节数) {
  // At least doubling keeps the copying linear over many appends.
  缓冲_.resize(std::max({长度_ + 字节数, 2 * 缓冲_.size(), size_t{4096}}));
}

}  // namespace 琪
