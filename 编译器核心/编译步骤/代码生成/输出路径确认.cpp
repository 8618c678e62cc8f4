// The refusal of an output path that would put the program over a file that the build reads or that a later
// build needs: the sources and package files, the caches, the runtime, the makefile and the tools of the
// link. A path is compared by where it leads as well as by the file it names, so that neither a symbolic link
// nor a hard link gets past.

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "包配置/名称段.h"
#include "基础/文件.h"
#include "基础/路径.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译步骤/代码生成/代码生成.h"

namespace 琪 {
namespace {

/// The canonical absolute form of the absolute `路径`, which need not exist: the real path of its nearest
/// ancestor that does, then the names below it, with "." and ".." taken as the creation of the missing
/// folders takes them.
std::string 规范路径(const std::string& 路径) {
  if (路径存在(路径)) return 真实路径(路径);
  const std::string_view 夹 = 获取文件夹名(路径);
  const std::string_view 名 = 获取文件名(路径);
  const std::string 上 = 夹.empty() ? "/" : 规范路径(std::string(夹));
  if (名.empty() || 名 == ".") return 上;
  if (名 == "..") return 上 == "/" ? 上 : std::string(获取文件夹名(上).empty() ? "/" : 获取文件夹名(上));
  return 路径合并(上, 名);
}

/// The output path as the checks see it: where it leads, where its own name lies (a symbolic link at the end
/// not followed), and the file it names when it exists.
struct 输出之处 {
  std::string 实;
  std::string 名处;
  std::optional<std::pair<文件身份, uint64_t>> 身份;

  /// By device and inode: a file that is there and shares its real path with the output is the same file.
  bool 是(const std::string& 文件) const {
    if (!身份) return false;
    const auto 他 = 查询文件身份(文件);
    return 他 && 他->first == 身份->first;
  }

  /// The file below the folder that the output is, by its path or as another name of it; nothing if none.
  std::optional<std::string> 在(const std::string& 文件夹) const {
    const std::string 夹 = 规范路径(文件夹);
    for (const std::string* 路径 : {&实, &名处}) {
      if (*路径 == 夹 || 路径->starts_with(夹 == "/" ? 夹 : 夹 + "/")) return *路径;
    }
    // A file of one name has no other name that could lie in the folder.
    if (!身份 || 身份->second < 2 || !路径存在(夹)) return std::nullopt;
    return 查找同一文件(夹, 身份->first);
  }
};

std::string 绝对路径(const std::string& 工作目录, const std::string& 路径) {
  return 路径名是绝对路径(路径) ? 路径 : 路径合并(工作目录, 路径);
}

输出之处 查明输出(const std::string& 工作目录, const std::string& 输出) {
  const std::string 绝对 = 绝对路径(工作目录, 输出);
  const std::string_view 名 = 获取文件名(绝对);
  std::string 实 = 规范路径(绝对);
  std::string 名处 = 名.empty() || 名 == "." || 名 == ".." || 获取文件夹名(绝对).empty()
                         ? 实
                         : 路径合并(规范路径(std::string(获取文件夹名(绝对))), 名);
  return {std::move(实), std::move(名处), 查询文件身份(输出)};
}

/// The names of a makefile, in the order in which make tries them.
constexpr const char* makefile名们[] = {"GNUmakefile", "makefile", "Makefile"};

/// The makefile that make reads in the working directory.
std::optional<std::string> 所用makefile(const std::string& 工作目录) {
  for (const char* 名 : makefile名们) {
    if (std::string 路径 = 路径合并(工作目录, 名); 路径存在(路径)) return 路径;
  }
  return std::nullopt;
}

std::string_view 去空白(std::string_view 文) {
  while (文.starts_with(' ') || 文.starts_with('\t')) 文.remove_prefix(1);
  while (文.ends_with(' ') || 文.ends_with('\t') || 文.ends_with('\r')) 文.remove_suffix(1);
  return 文;
}

/// Where make may put the runtime's objects, which it archives again when they look newer than their
/// sources: every folder that the working directory's makefile gives `QY_RUNTIME_OBJ` on a line of its own,
/// the variable's value in the environment, and the runtime's default. All are kept, which spares knowing
/// which of them make takes.
std::vector<std::string> 运行时对象目录们(const std::string& 工作目录) {
  std::vector<std::string> 目录们{"build/运行时库"};
  if (const char* 环境 = std::getenv("QY_RUNTIME_OBJ"); 环境 && *环境) 目录们.emplace_back(环境);
  if (const auto 文件 = 所用makefile(工作目录)) {
    for (const std::string& 行 : 按字符分段('\n', 读文件(*文件))) {
      std::string_view 余 = 行;
      if (!余.starts_with("QY_RUNTIME_OBJ")) continue;
      余 = 去空白(余.substr(std::string_view("QY_RUNTIME_OBJ").size()));
      for (std::string_view 赋值 : {":=", "?=", "="}) {
        if (!余.starts_with(赋值)) continue;
        if (const std::string_view 值 = 去空白(余.substr(赋值.size())); !值.empty()) 目录们.emplace_back(值);
        break;
      }
    }
  }
  for (std::string& 目录 : 目录们) 目录 = 绝对路径(工作目录, 目录);
  return 目录们;
}

std::string WASI工具链(上下文& 境, const std::string& 工作目录) {
  return 绝对路径(工作目录, 境.配置.网页汇编工具链目录);
}

/// The files besides the sources that the build reads: the makefile, whichever name make takes, the driver
/// itself, whose path and time name the caches, the native-link manifest and its archives, and the clang of
/// the WASI SDK, which a WebAssembly build runs.
std::vector<std::string> 所读文件(上下文& 境, const std::string& 工作目录) {
  std::vector<std::string> 文件们;
  for (const char* 名 : makefile名们) 文件们.push_back(路径合并(工作目录, 名));
  文件们.push_back(获取本程序路径());
  if (const std::string& 清单 = 境.配置.原生链接清单路径; !清单.empty() && 路径存在(清单)) {
    文件们.push_back(清单);
    for (std::string& 行 : 按字符分段('\n', 读文件(清单))) {
      if (行.starts_with("/")) 文件们.push_back(std::move(行));
    }
  }
  文件们.push_back(WASI工具链(境, 工作目录) + "/bin/clang");
  return 文件们;
}

/// The folders whose every file a build may read or rebuild: the runtime with its sources, wherever a link
/// puts them, its objects, and the WASI SDK.
std::vector<std::string> 所读文件夹(上下文& 境, const std::string& 工作目录) {
  const std::string 运行时 = 规范路径(路径合并(工作目录, "运行时支持库"));
  std::vector<std::string> 文件夹们{运行时};
  const std::string 原生 = 规范路径(运行时 + "/原生");
  if (!原生.starts_with(运行时 + "/")) 文件夹们.push_back(原生);
  for (std::string& 目录 : 运行时对象目录们(工作目录)) 文件夹们.push_back(std::move(目录));
  文件夹们.push_back(WASI工具链(境, 工作目录));
  return 文件夹们;
}

}  // namespace

void 确认输出路径不覆盖源文件(上下文& 境, std::span<const std::string> 包文件们) {
  if (!境.配置.输出可执行文件路径) return;
  const std::string& 输出 = *境.配置.输出可执行文件路径;
  if (路径存在(输出) && 路径是文件夹(输出)) 发生事故("输出可执行文件路径是已有的文件夹：{}", 输出);
  // The write would go through such a link to a file that nothing here has looked at.
  if (路径为符号链接(输出) && !路径存在(输出)) 发生事故("输出可执行文件路径是无所指的符号链接：{}", 输出);
  const std::string 工作目录 = 获取当前路径();
  const 输出之处 处 = 查明输出(工作目录, 输出);
  const auto 是它 = [&](const std::string& 文件) { return 处.是(文件); };
  if (std::ranges::any_of(境.配置.文件编译顺序, 是它) || std::ranges::any_of(包文件们, 是它))
    发生事故("输出可执行文件路径是本次构建的源文件：{}", 输出);
  // Below the working directory such a name is a source to discovery and imports, or a package file, be it
  // the output's own name or that of the file a link there leads to, which the program would replace.
  const std::string 工作目录实 = 规范路径(工作目录);
  const auto 是源名 = [&](const std::string& 路径) {
    return (路径.ends_with("。琪") || 路径.ends_with(".qiyu")) && 路径.starts_with(工作目录实 + "/");
  };
  if (是源名(处.名处) || 是源名(处.实)) 发生事故("输出可执行文件路径是琪语源文件的名字：{}", 输出);
  if (const auto 缓存 = 处.在(路径合并(工作目录, ".qybuild")))
    发生事故("输出可执行文件路径是构建缓存文件夹 .qybuild 内的文件：{}（{}）", 输出, *缓存);
  for (const std::string& 文件 : 所读文件(境, 工作目录)) {
    if (处.是(文件)) 发生事故("输出可执行文件路径是本次构建所读的文件：{}（{}）", 输出, 文件);
  }
  for (const std::string& 文件夹 : 所读文件夹(境, 工作目录)) {
    if (const auto 文件 = 处.在(文件夹))
      发生事故("输出可执行文件路径是本次构建所读的文件夹内的文件：{}（{}）", 输出, *文件);
  }
}

}  // namespace 琪
