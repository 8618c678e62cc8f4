/*
 * Runs the compiler in process and inspects the cache files it leaves. Dependency analysis fills
 * 文件编译顺序 in the context; the compile loop and 缓存时间们 both walk that list, so 缓存时间们 needs a context
 * that has been through the analysis.
 */
#include "tests/总体过程/支持.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>

#include <stdexcept>

#include "tests/支持/环境.h"
#include "基础/文件.h"
#include "基础/路径.h"
#include "编译器核心/编译数据/文件管理/输出路径.h"
#include "编译器核心/编译步骤/总体过程/编译过程.h"

namespace 琪::测试 {

void 编译程序(上下文& 境, std::string_view 入口) {
  境.配置.仅执行类型检查 = true;
  境.配置.打印非常粗略调试信息 = false;
  所有依赖分析(境, 入口);
  // A copy, so the loop does not depend on 进行编译 leaving the context's list alone.
  const std::vector<std::string> 顺序 = 境.配置.文件编译顺序;
  for (const std::string& 文件 : 顺序) 进行编译(境, 文件);
}

void 编译程序(std::string_view 入口) {
  上下文 境;
  编译程序(境, 入口);
}

std::vector<std::string> 缓存阶段们(上下文& 境, std::string_view 文件) {
  const std::string 基 = 获取输出文件路径(境, 文件);
  const std::string 前缀 = std::string(获取文件名(基)) + ".";
  const std::string 文件夹(获取文件夹名(基));
  std::vector<std::string> 阶段们;
  if (!路径存在(文件夹)) return 阶段们;
  for (const std::string& 名 : 读文件夹(文件夹)) {
    if (!名.starts_with(前缀)) continue;
    std::string_view 阶段 = std::string_view(名).substr(前缀.size());
    // With the prefix "甲." the file 甲.语义标记.json yields 语义标记; 缓存时间们 puts .json back.
    if (阶段.ends_with(".json")) 阶段.remove_suffix(5);
    阶段们.emplace_back(阶段);
  }
  return 阶段们;
}

void 设定修改时间(const std::string& 路径, int64_t 纳秒) {
  // Access and modification time get the same value: 1'700'000'000'123'456'789 splits into
  // 1'700'000'000 s and 123'456'789 ns.
  const timespec 时间[2] = {{纳秒 / 1'000'000'000, 纳秒 % 1'000'000'000},
                            {纳秒 / 1'000'000'000, 纳秒 % 1'000'000'000}};
  if (utimensat(AT_FDCWD, 路径.c_str(), 时间, 0) != 0)
    throw std::runtime_error("cannot set the time of " + 路径);
}

std::vector<std::pair<std::string, int64_t>> 缓存时间们(上下文& 境) {
  std::vector<std::pair<std::string, int64_t>> 时间们;
  for (const std::string& 文件 : 境.配置.文件编译顺序) {
    const std::string 基 = 获取输出文件路径(境, 文件);
    for (const std::string& 阶段 : 缓存阶段们(境, 文件)) {
      const std::string 路径 = fmt::format("{}.{}.json", 基, 阶段);
      时间们.emplace_back(路径, 获得文件修改时间(路径));
    }
  }
  return 时间们;
}

std::string 遮蔽缓存目录(上下文& 境, std::string 文) {
  std::string_view 目录 = 编译器缓存目录名称(境);
  // Cutting the suffix leaves a stem that other folder names can share; the name must have at
  // least those 7 characters.
  目录.remove_suffix(std::string_view(".nosync").size());
  return 全部替换(std::move(文), 目录, "K");
}

}  // namespace 琪::测试
