/*
 * Turns a string into lower-case Latin letters and digits, either in full or as the initials of
 * each run. The text first goes through ICU, which is opened at run time and probed once, with the
 * result kept in a shared record. Whatever comes back is filtered to ASCII letters and digits; if
 * ICU is absent or fails, the filter runs on the original text instead.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef __wasi__
#include <dlfcn.h>
#endif

#include "原语.h"
#include "运行时.h"

using namespace 琪::运行时;

namespace {

using UChar = char16_t;
using UErrorCode = int;
// ICU writes into this record through a pointer, so its layout must match the library's own.
struct UParseError {
  int32_t line, offset;
  UChar preContext[16], postContext[16];
};
using 打开转写 = void* (*)(const UChar*, int32_t, int, const UChar*, int32_t, UParseError*, UErrorCode*);
using 转写 = void (*)(const void*, UChar*, int32_t*, int32_t, int32_t, int32_t*, UErrorCode*);
using 关闭转写 = void (*)(void*);
using 自UTF8 = UChar* (*)(UChar*, int32_t, int32_t*, const char*, int32_t, UErrorCode*);
using 至UTF8 = char* (*)(char*, int32_t, int32_t*, const UChar*, int32_t, UErrorCode*);

/// The transliteration service of the platform, looked for once; every member is null when it is absent.
struct 平台转写 {
  bool 已尝试 = false;
  void* 库 = nullptr;
  int 版本 = 0;
} 平台;

void* 找符号(const char* 名称) {
#ifdef __wasi__
  (void)名称;
  return nullptr;
#else
  char 全名[64];
  // With version 74 the name utrans_openU becomes utrans_openU_74.
  std::snprintf(全名, sizeof 全名, "%s_%d", 名称, 平台.版本);
  return dlsym(平台.库, 全名);
#endif
}

void 载入平台() {
  平台.已尝试 = true;
#ifndef __wasi__
  平台.库 = dlopen("libicui18n.so", RTLD_LOCAL | RTLD_LAZY);
  char 名称[40];
  for (int 版本 = 99; 平台.库 == nullptr && 版本 >= 50; --版本) {
    std::snprintf(名称, sizeof 名称, "libicui18n.so.%d", 版本);
    平台.库 = dlopen(名称, RTLD_LOCAL | RTLD_LAZY);
  }
  // The symbols carry the release in their names.
  for (int 版本 = 99; 平台.库 != nullptr && 版本 >= 50; --版本) {
    // The lookup below builds its name from this field, so it must be set before each probe. When
    // no version matches, it falls back to 0, which callers read as no service.
    平台.版本 = 版本;
    if (找符号("utrans_openU") != nullptr) return;
  }
  平台.版本 = 0;
#endif
}

/// The Latin transliteration of `原文` without tone marks, in a buffer the caller frees; null on any failure.
char* 平台拉丁化(std::string_view 原文) {
  if (!平台.已尝试) 载入平台();
  if (平台.版本 == 0 || 原文.size() > INT32_MAX / 16) return nullptr;
  const auto 打开 = reinterpret_cast<打开转写>(找符号("utrans_openU"));
  const auto 转 = reinterpret_cast<转写>(找符号("utrans_transUChars"));
  const auto 关闭 = reinterpret_cast<关闭转写>(找符号("utrans_close"));
  const auto 解码 = reinterpret_cast<自UTF8>(找符号("u_strFromUTF8"));
  const auto 编码 = reinterpret_cast<至UTF8>(找符号("u_strToUTF8"));
  if (打开 == nullptr || 转 == nullptr || 关闭 == nullptr || 解码 == nullptr || 编码 == nullptr)
    return nullptr;
  const std::u16string_view 规则 = u"Any-Latin; NFD; [:M:] Remove; NFC";
  UParseError 位置{};
  UErrorCode 错 = 0;
  void* const 转写器 = 打开(规则.data(), static_cast<int32_t>(规则.size()), 0, nullptr, 0, &位置, &错);
  // ICU reports warnings as negative codes and failures as positive ones, so a warning does not
  // stop the work.
  if (错 > 0 || 转写器 == nullptr) return nullptr;
  // Transliteration can lengthen the text, and it is rewritten in place, so the buffer starts with
  // spare room: 6 input bytes get 112 units.
  auto 容量 = static_cast<int32_t>(16 * 原文.size() + 16);
  auto* 文 = static_cast<UChar*>(std::malloc(容量 * sizeof(UChar)));
  int32_t 长 = 0;
  if (文 != nullptr) 解码(文, 容量, &长, 原文.data(), static_cast<int32_t>(原文.size()), &错);
  int32_t 界 = 长;
  if (文 != nullptr && 错 <= 0) 转(转写器, 文, &长, 容量, 0, &界, &错);
  关闭(转写器);
  char* 结果 = nullptr;
  int32_t 字节数 = 0;
  // A UTF-16 unit takes at most three UTF-8 bytes, so this size always leaves room for the closing
  // zero that the filter's caller relies on to find the end.
  if (文 != nullptr && 错 <= 0) 结果 = static_cast<char*>(std::malloc(4 * static_cast<size_t>(长) + 1));
  if (结果 != nullptr) 编码(结果, 4 * 长 + 1, &字节数, 文, 长, &错);
  std::free(文);
  if (结果 != nullptr && 错 > 0) {
    std::free(结果);
    return nullptr;
  }
  return 结果;
}

constexpr bool 是字母数字(unsigned char 字) {
  return (字 >= '0' && 字 <= '9') || (字 >= 'a' && 字 <= 'z') || (字 >= 'A' && 字 <= 'Z');
}

/// The letters and digits of `文` in lower case, or with `首字母` the first of each run; others are dropped,
/// non-ASCII characters whole when `整跳` says so.
琪语值 过滤(std::string_view 文, bool 首字母, bool 整跳) {
  // The extra byte keeps an empty text from asking for zero bytes, for which malloc may return
  // null and look like a failure.
  char* const 出 = static_cast<char*>(std::malloc(文.size() + 1));
  if (出 == nullptr) 报错并中止("无法为拉丁拼写分配内存");
  size_t 写 = 0;
  bool 前为字母数字 = false;
  for (size_t 读 = 0; 读 < 文.size();) {
    const auto 字 = static_cast<unsigned char>(文[读]);
    if (字 >= 0x80) {
      const size_t 宽 = !整跳 ? 1 : 字 < 0xC0 ? 1 : 字 < 0xE0 ? 2 : 字 < 0xF0 ? 3 : 字 < 0xF8 ? 4 : 1;
      // The step is capped at the bytes left, so a character cut off at the end cannot carry the
      // index past the text.
      读 += 宽 < 文.size() - 读 ? 宽 : 文.size() - 读;
      前为字母数字 = false;
      continue;
    }
    const bool 取 = 是字母数字(字);
    // For "Zhong Guo" the initials are "zg" and the full form is "zhongguo"; the space ends the
    // first run.
    if (取 && (!首字母 || !前为字母数字)) 出[写++] = static_cast<char>(字 >= 'A' && 字 <= 'Z' ? 字 + 32 : 字);
    前为字母数字 = 取;
    ++读;
  }
  if (写 > 最长字节串) 报错并中止("字节串长度超过运行时上限");
  确保空间(字符串块大小(写));
  const 琪语值 结果 = 新字符串({出, 写});
  std::free(出);
  return 结果;
}

琪语值 拼写转琪语值(std::string_view 原文, bool 首字母) {
  if (char* const 拉丁 = 平台拉丁化(原文)) {
    const 琪语值 结果 = 过滤(拉丁, 首字母, false);
    std::free(拉丁);
    return 结果;
  }
  // Without ICU, Chinese characters have no spelling and vanish: "中国abc" gives "abc".
  return 过滤(原文, 首字母, true);
}

}  // namespace

琪语值 琪语_字符串转无调拼音(琪语值 串) { return 拼写转琪语值(文本(串), false); }

琪语值 琪语_字符串转拼音首字母(琪语值 串) { return 拼写转琪语值(文本(串), true); }
