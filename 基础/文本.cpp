#include "基础/文本.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "基础/错误.h"

namespace 琪 {
namespace {

/// The byte position after the first `个数` characters; raises "索引异常" if `串` has fewer.
size_t 跳过字符(std::string_view 串, size_t 个数) {
  size_t 位置 = 0;
  for (; 个数 > 0; --个数) {
    if (位置 >= 串.size()) 发生事故("索引异常");
    位置 = 下个字符位置(串, 位置);
  }
  return 位置;
}

/// The byte position of the last character, which `串` must have.
size_t 末字符位置(std::string_view 串) {
  size_t 位置 = 串.size() - 1;
  while (!是字符边界吗(串, 位置)) --位置;
  return 位置;
}

/// Whether the occurrence of `目标` at byte `位置` begins and ends at characters of `串`.
bool 整字出现于(std::string_view 串, size_t 位置, std::string_view 目标) {
  return 是字符边界吗(串, 位置) && 是字符边界吗(串, 位置 + 目标.size());
}

/// Reads the text up to its first zero byte with a C conversion, without allocating for short texts.
template <class 数, class 转换>
数 按C理解(std::string_view 串, 转换 转) {
  串 = 串.substr(0, 串.find('\0'));
  char 短[64];
  if (串.size() < sizeof 短) {
    短[串.copy(短, 串.size())] = '\0';
    return 转(短);
  }
  return 转(std::string(串).c_str());
}

}  // namespace

size_t 串长度(std::string_view 串) {
  if (串.empty()) return 0;
  return 串.size() - static_cast<size_t>(std::count_if(串.begin() + 1, 串.end(), 是续字节吗));
}

std::vector<std::string_view> 串转通字符(std::string_view 串) {
  std::vector<std::string_view> 诸字符;
  while (!串.empty()) {
    诸字符.push_back(首字符(串));
    串.remove_prefix(诸字符.back().size());
  }
  return 诸字符;
}

std::string_view 去除串开头(std::string_view 前缀, std::string_view 串) {
  return 串.substr(跳过字符(串, 串长度(前缀)));
}

std::string_view 去除串结尾(std::string_view 后缀, std::string_view 串) {
  size_t 止 = 串.size();
  for (size_t 个数 = 串长度(后缀); 个数 > 0; --个数) {
    if (止 == 0) 发生事故("索引异常");
    止 = 末字符位置(串.substr(0, 止));
  }
  return 串.substr(0, 止);
}

std::string_view 获取子字符串(int64_t 起, int64_t 止, std::string_view 串) {
  if (起 < 0) 发生事故("索引异常");
  串.remove_prefix(跳过字符(串, static_cast<size_t>(起)));
  if (止 - 起 < 0) return 串;
  size_t 长度 = 0;
  for (int64_t 个数 = 止 - 起; 个数 > 0 && 长度 < 串.size(); --个数) 长度 = 下个字符位置(串, 长度);
  return 串.substr(0, 长度);
}

std::optional<size_t> 串从左搜索单个(std::string_view 目标, std::string_view 串) {
  for (size_t 位置 = 0; (位置 = 串.find(目标, 位置)) < 串.size(); ++位置) {
    if (整字出现于(串, 位置, 目标)) return 位置;
  }
  return std::nullopt;
}

std::optional<size_t> 串从右搜索单个(std::string_view 目标, std::string_view 串) {
  if (串.empty()) return std::nullopt;
  if (目标.empty()) return 末字符位置(串);
  for (size_t 位置 = 串.size(); (位置 = 串.rfind(目标, 位置)) != std::string_view::npos; --位置) {
    if (整字出现于(串, 位置, 目标)) return 位置;
    if (位置 == 0) break;
  }
  return std::nullopt;
}

std::string 串查找替换(std::string_view 原串, std::string_view 查找, std::string_view 替换) {
  if (查找.empty()) return std::string(原串);
  std::string 结果;
  size_t 已抄 = 0;
  for (size_t 位置 = 0; (位置 = 原串.find(查找, 位置)) != std::string_view::npos;) {
    if (!整字出现于(原串, 位置, 查找)) {
      ++位置;
      continue;
    }
    结果.append(原串.substr(已抄, 位置 - 已抄)).append(替换);
    已抄 = 位置 += 查找.size();
  }
  return 结果.append(原串.substr(已抄));
}

bool 字符串按字节在前(std::string_view 甲, std::string_view 乙) {
  return 甲.substr(0, 甲.find('\0')) < 乙.substr(0, 乙.find('\0'));
}

size_t 写小数表示(double 数, char* 去处) {
  // A precision makes to_chars round as printf does, only faster.
  return static_cast<size_t>(std::to_chars(去处, 去处 + 小数表示最长, 数, std::chars_format::fixed, 6).ptr -
                             去处);
}

std::string 小数表示(double 数) {
  char 文[小数表示最长];
  return std::string(文, 写小数表示(数, 文));
}

int64_t 理解整数(std::string_view 串) {
  return 按C理解<int64_t>(串, [](const char* 文) { return std::strtoll(文, nullptr, 10); });
}

double 理解小数(std::string_view 串) {
  return 按C理解<double>(串, [](const char* 文) { return std::strtod(文, nullptr); });
}

}  // namespace 琪
