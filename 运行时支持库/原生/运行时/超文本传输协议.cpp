// The byte-level step of reading an HTTP response: a body may hold any bytes, so the end of the headers is
// found among bytes, never among characters.
#include <string_view>

#include "原语.h"
#include "运行时.h"

using namespace 琪::运行时;

琪语值 琪语_超文本传输协议_分开标头与正文(琪语值 响应) {
  const std::string_view 全部 = 字节(响应);
  const size_t 位置 = 全部.find("\r\n\r\n");
  const bool 找到 = 位置 != std::string_view::npos;
  const size_t 头长 = 找到 ? 位置 : 0;
  const size_t 体起 = 找到 ? 位置 + 4 : 全部.size();
  确保空间(64 + 字符串块大小(头长) + 字符串块大小(全部.size() - 体起));
  const char* const 首 = 琪语值转字符串(响应);
  const 琪语值 头 = 新字符串({首, 头长});
  const 琪语值 体 = 新字符串({首 + 体起, 全部.size() - 体起});
  const 琪语值 两段 = 对子(头, 体);
  return 对子(爻值(找到), 两段);
}
