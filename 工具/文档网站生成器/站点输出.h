#pragma once

// The files of the static site.

#include <string>
#include <string_view>

namespace 琪 {

class 网页编制器;

/// Writes the index, the package page unless `包说明页面` is "", the module pages, the assets copied from
/// `工作目录` and ".nojekyll" into `输出目录`, then prints the summary line on standard output.
void 输出文档静态站(const std::string& 工作目录, const std::string& 输出目录, const 网页编制器& 编制器,
                    std::string_view 包说明页面);

}  // namespace 琪
