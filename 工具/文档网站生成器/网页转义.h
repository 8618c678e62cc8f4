#pragma once

// What may reach an HTML page unchanged.

#include <string>
#include <string_view>

namespace 琪 {

/// `文字` with "&", "<", ">" and the double quote as entities, fit for element content and for a
/// double-quoted attribute value; every other byte, zero bytes and malformed UTF-8 too, is copied.
std::string 转义网页文字(std::string_view 文字);

/// Appends `转义网页文字(文字)` to `页`.
void 追加转义网页文字(std::string& 页, std::string_view 文字);

/// Raises "无效的网页名称：" and the name for the empty name and for one holding a space, "<", ">", "=" or
/// the double quote.
void 验证网页名称(std::string_view 名称);

/// Whether the tag is one of the void elements that are written as an opening tag alone.
bool 空元素吗(std::string_view 标签);

}  // namespace 琪
