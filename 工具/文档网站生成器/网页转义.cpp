/*
 * Escapes text for HTML in one pass that copies unescaped stretches whole, and checks names and
 * tags for markup.
 */
#include "工具/文档网站生成器/网页转义.h"

#include <array>

#include "基础/错误.h"

namespace 琪 {

void 追加转义网页文字(std::string& 页, std::string_view 文字) {
  // Start of the stretch not yet copied. For a<b, the sign at 1 flushes "a", adds its entity and
  // moves this to 2; the append after the loop copies "b".
  size_t 起 = 0;
  for (size_t 位 = 0; 位 < 文字.size(); ++位) {
    std::string_view 实体;
    switch (文字[位]) {
      case '&': 实体 = "&amp;"; break;
      case '<': 实体 = "&lt;"; break;
      case '>': 实体 = "&gt;"; break;
      case '"': 实体 = "&quot;"; break;
      default: continue;
    }
    页.append(文字.substr(起, 位 - 起));
    页.append(实体);
    起 = 位 + 1;
  }
  页.append(文字.substr(起));
}

std::string 转义网页文字(std::string_view 文字) {
  std::string 页;
  页.reserve(文字.size());
  追加转义网页文字(页, 文字);
  return 页;
}

void 验证网页名称(std::string_view 名称) {
  if (名称.empty() || 名称.find_first_of(" <>\"=") != std::string_view::npos) {
    发生事故("无效的网页名称：{}", 名称);
  }
}

bool 空元素吗(std::string_view 标签) {
  static constexpr std::array<std::string_view, 6> 空元素{"input", "br", "hr", "img", "meta", "link"};
  for (std::string_view 名 : 空元素) {
    if (标签 == 名) return true;
  }
  return false;
}

}  // namespace 琪
