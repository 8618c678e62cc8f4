#pragma once

// Runs of the driver over programs in the working directory, and what they leave in the cache folder.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "编译器核心/编译数据/上下文.h"

namespace 琪::测试 {

/// What a documentation run does: the compile order of `入口`, then every file of it compiled up to type
/// checking. Progress lines are off.
void 编译程序(上下文& 境, std::string_view 入口);

/// The same in a run of its own.
void 编译程序(std::string_view 入口);

/// The stages whose cache files lie beside the output path of `文件`, with any other file that starts with
/// that path, in byte order.
std::vector<std::string> 缓存阶段们(上下文& 境, std::string_view 文件);

/// Sets the modification time of the file, in nanoseconds since the epoch.
void 设定修改时间(const std::string& 路径, int64_t 纳秒);

/// The modification time of every cache file of the files of the last compile order, in that order.
std::vector<std::pair<std::string, int64_t>> 缓存时间们(上下文& 境);

/// `文` with the cache folders of this compiler shown as "K.nosync" and "K.其余.nosync".
std::string 遮蔽缓存目录(上下文& 境, std::string 文);

}  // namespace 琪::测试
