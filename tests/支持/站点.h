#pragma once

// Sites of the repository's own packages, generated in a temporary working directory.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace 琪::测试 {

/// Copies these packages of the repository, and the three assets that every site takes from the working
/// directory, into the working directory under the same relative paths.
void 复制包与网页资源(std::initializer_list<std::string_view> 包们);

/// The names of a module page's cards, in page order.
std::vector<std::string> 卡片名称(const std::string& 页);

}  // namespace 琪::测试
