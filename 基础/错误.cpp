/*
 * Keeps formatting and throwing out of line, behind the header's templates.
 */
#include "基础/错误.h"

namespace 琪 {

void 抛出事故(fmt::string_view 格式, fmt::format_args 参数) { throw 事故(fmt::vformat(格式, 参数)); }

void 抛出致命错误(fmt::string_view 格式, fmt::format_args 参数) { throw 致命错误{fmt::vformat(格式, 参数)}; }

}  // namespace 琪
