#include "基础/文本.h"

#include <algorithm>
#include <cstdlib>

namespace 琪 {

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

std::string 串查找替换(std::string_view 原串, std::string_view 查找, std::string_view 替换) {
  std::string 结果;
  for (size_t 位置; (位置 = 原串.find(查找)) != std::string_view::npos;) {
    结果.append(原串.substr(0, 位置)).append(替换);
    原串.remove_prefix(位置 + 查找.size());
  }
  return 结果.append(原串);
}

std::string 小数表示(double 数) { return std::to_string(数); }

int64_t 理解整数(std::string_view 串) { return std::strtoll(std::string(串).c_str(), nullptr, 10); }

double 理解小数(std::string_view 串) { return std::strtod(std::string(串).c_str(), nullptr); }

}  // namespace 琪
