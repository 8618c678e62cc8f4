#pragma once

// When a stage's cache must be produced again.

#include <string>
#include <string_view>
#include <vector>

#include "基础/名称.h"

namespace 琪 {

class 上下文;

/// Whether the stage of `源文件` must be produced again. A missing cache must; a cache that this run wrote
/// must only when the run has since rewritten one of its inputs; an older cache must when an input was
/// rewritten in this run, when an input cache is newer, when the source is not older, or, from optimisation
/// on, when `生成代码设置已变`. Every input is examined, and a missing one is fatal.
bool 信息需要更新(上下文& 境, 名称 源文件, std::string_view 阶段);

/// Whether the marker of the file's generated code is missing or names other settings than
/// `生成代码设置`; the stages from optimisation on are then produced again, whatever the times say.
bool 生成代码设置已变(上下文& 境, 名称 源文件);

/// The files that the stage's cache is derived from: the source itself, or the same file's lower stage
/// followed, for the stages that see their imports, by the same stage of each file in "文件依赖".
std::vector<std::string> 获得所有依赖路径(上下文& 境, 名称 源文件, std::string_view 阶段);

/// The stage of the same file that `阶段` is computed from; raises "信息无依赖：" for one that has none.
std::string_view 信息垂直依赖(std::string_view 阶段);

}  // namespace 琪
