#pragma once

#include <string_view>

#include "故障.h"
#include "缓冲.h"

namespace 琪::系统 {

/// Finds or creates the numbered file under .qybuild/琪构上下文 that holds exactly `文本`, and appends its
/// canonical path to `路径`. A file lock makes this atomic among the processes of one working directory; a
/// process that has to wait for it says so on standard error as it begins to wait.
故障 存放包上下文(std::string_view 文本, 缓冲& 路径);

}  // namespace 琪::系统
