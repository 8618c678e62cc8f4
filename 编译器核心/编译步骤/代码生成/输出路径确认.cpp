// The output path: resolved once, before the build locks or writes anything, so that neither the folders that
// the build makes nor the descriptors that it opens change where the path leads; refused where the program
// would go over a file that the build reads or that a later build needs (the sources and package files, the
// caches, the runtime, the makefiles and the tools of the link), compared by where it leads as well as by the
// file there, so that neither a symbolic link nor a hard link gets past; and written at that place alone.

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <climits>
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
#include "运行时支持库/原生/系统/文件.h"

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

/// The folder of the absolute, canonical `路径`.
std::string 上级(const std::string& 路径) {
  const size_t 分隔 = 路径.rfind('/');
  return 分隔 == 0 || 分隔 == std::string::npos ? "/" : 路径.substr(0, 分隔);
}

std::string 绝对路径(const std::string& 工作目录, const std::string& 路径) {
  return 路径名是绝对路径(路径) ? 路径 : 路径合并(工作目录, 路径);
}

/// Whether the last name of `路径` is one that only a folder can have: "", "." or "..".
bool 是文件夹的写法(std::string_view 路径) {
  const size_t 分隔 = 路径.rfind('/');
  const std::string_view 名 = 分隔 == std::string_view::npos ? 路径 : 路径.substr(分隔 + 1);
  return 名.empty() || 名 == "." || 名 == "..";
}

/// The real path of `路径`, only when that names the file at `路径`: a link under /proc/self/fd to a file
/// that has no name any more reads as its old name and " (deleted)", which another file may have.
std::optional<std::string> 同一文件的真实路径(const std::string& 路径) {
  系统::缓冲 实;
  if (系统::真实路径(路径.c_str(), 实)) return std::nullopt;
  const auto 它 = 系统::取状态(路径.c_str());
  const auto 彼 = 系统::取状态(实.文本());
  if (!它 || !彼 || 它->设备 != 彼->设备 || 它->节点 != 彼->节点) return std::nullopt;
  return std::string(实.视图());
}

/// The place of the last name, found in `夹` (a canonical folder), as `走查` below describes.
输出之处 查明末名(const std::string& 给定, const std::string& 夹, std::string_view 名) {
  输出之处 处;
  处.实 = 处.名处 = 路径合并(夹, 名);
  const auto 链 = 系统::取链接状态(处.名处.c_str());
  if (!链) {
    if (errno != ENOENT) 发生事故("无法查看输出可执行文件路径：{}（{}）", 给定, 处.名处);
    return 处;
  }
  const bool 是链 = 链->种类 == 系统::文件种类::符号链接;
  const auto 所指 = 是链 ? 系统::取状态(处.名处.c_str()) : 链;
  // The write would go through such a link to a file that nothing here has looked at.
  if (!所指) 发生事故("输出可执行文件路径是无所指的符号链接：{}", 给定);
  if (所指->种类 == 系统::文件种类::文件夹) 发生事故("输出可执行文件路径是已有的文件夹：{}", 给定);
  处.身份 = 文件身份{所指->设备, 所指->节点};
  处.名数 = 所指->名数;
  // A link that leads to no name, as /dev/stdout onto a pipe does, is written through where it lies.
  const std::optional<std::string> 实 = 是链 ? 同一文件的真实路径(处.名处) : std::nullopt;
  if (实) 处.实 = *实;
  处.写穿 = (是链 && !实) || 所指->种类 != 系统::文件种类::普通文件;
  // Such a file may still have a name among the guarded files, which nothing here can find.
  if (处.写穿 && 所指->种类 == 系统::文件种类::普通文件 && 所指->名数 > 0)
    发生事故("输出可执行文件路径所指的文件另有名字，无从查明它在何处：{}", 给定);
  // The write would wait for this build to read what it writes.
  if (所指->种类 == 系统::文件种类::其他 && 系统::读着的管道(所指->设备, 所指->节点))
    发生事故("输出可执行文件路径是本次构建读取着的管道：{}", 给定);
  return 处;
}

/// Resolves `给定` as the kernel would once the missing folders were made: each name below the nearest
/// existing folder, with "." and "..", and each symbolic link on the way followed.
输出之处 走查(const std::string& 工作目录, const std::string& 给定) {
  const std::string 绝对 = 绝对路径(工作目录, 给定);
  std::vector<std::string_view> 名们;
  for (size_t 头 = 0; 头 <= 绝对.size();) {
    const size_t 尾 = std::min(绝对.find('/', 头), 绝对.size());
    if (const std::string_view 名(绝对.data() + 头, 尾 - 头); !名.empty() && 名 != ".") 名们.push_back(名);
    头 = 尾 + 1;
  }
  const bool 夹写法 = 是文件夹的写法(绝对);
  // The existing folder reached so far, and the names below it that are not there yet.
  std::string 夹 = "/";
  std::vector<std::string_view> 缺名们;
  for (size_t 序 = 0; 序 < 名们.size(); ++序) {
    const std::string_view 名 = 名们[序];
    if (名 == "..") {
      if (!缺名们.empty()) {
        缺名们.pop_back();
      } else {
        夹 = 上级(夹);
      }
      continue;
    }
    // No folder holds such a name, which the system would refuse only once the folders above it were made.
    if (名.size() > NAME_MAX) 发生事故("输出可执行文件路径中的名字过长：{}", 给定);
    if (!缺名们.empty()) {
      缺名们.push_back(名);
      continue;
    }
    if (序 + 1 == 名们.size() && !夹写法) return 查明末名(给定, 夹, 名);
    std::string 下 = 路径合并(夹, 名);
    const auto 状态 = 系统::取状态(下.c_str());
    const int 错 = 状态 ? 0 : errno;
    if (错 == ENOENT) {
      if (系统::取链接状态(下.c_str()))
        发生事故("输出可执行文件路径经过无所指的符号链接：{}（{}）", 给定, 下);
      缺名们.push_back(名);
      continue;
    }
    if (错 != 0 && 错 != ENOTDIR) 发生事故("无法查看输出可执行文件路径：{}（{}）", 给定, 下);
    if (!状态 || 状态->种类 != 系统::文件种类::文件夹)
      发生事故("输出可执行文件路径经过不是文件夹的文件：{}（{}）", 给定, 下);
    std::optional<std::string> 实 = 同一文件的真实路径(下);
    if (!实) 发生事故("无法查看输出可执行文件路径：{}（{}）", 给定, 下);
    夹 = std::move(*实);
  }
  if (缺名们.empty()) 发生事故("输出可执行文件路径是已有的文件夹：{}", 给定);
  if (夹写法) 发生事故("输出可执行文件路径以文件夹的写法结尾：{}", 给定);
  输出之处 处;
  for (const std::string_view 名 : 缺名们) 夹 = 路径合并(夹, 名);
  处.实 = 处.名处 = std::move(夹);
  return 处;
}

/// `走查` of `给定`, refused too when the program's temporary beside it would have a path longer than the
/// system takes, which the write would find only once the folders on the way were made: the temporary's
/// name holds at most 48 bytes more than the output's (see `系统::删遗留临时文件`).
输出之处 查明(const std::string& 工作目录, const std::string& 给定) {
  输出之处 处 = 走查(工作目录, 给定);
  if (!处.写穿 && 处.实.size() + 48 >= PATH_MAX) 发生事故("输出可执行文件路径过长：{}", 给定);
  return 处;
}

/// The checks' view of the resolved output.
struct 所查之处 {
  const 输出之处& 处;

  /// By device and inode: a file that is there and shares its real path with the output is the same file.
  bool 是(const std::string& 文件) const {
    if (!处.身份) return false;
    const auto 他 = 查询文件身份(文件);
    return 他 && 他->first == *处.身份;
  }

  /// The file below the folder that the output is, by its path or as another name of it; nothing if none.
  std::optional<std::string> 在(const std::string& 文件夹) const {
    const std::string 夹 = 规范路径(文件夹);
    for (const std::string* 路径 : {&处.实, &处.名处}) {
      if (*路径 == 夹 || 路径->starts_with(夹 == "/" ? 夹 : 夹 + "/")) return *路径;
    }
    // A file of one name has no other name that could lie in the folder.
    if (!处.身份 || 处.名数 < 2 || !路径存在(夹)) return std::nullopt;
    return 查找同一文件(夹, *处.身份);
  }
};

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

/// The value that a line of a makefile gives `变量`, when it sets it, as `A := 值`, `export A ?= 值` or
/// `override private A = 值 # …` do; nothing for any other line, for an empty value and for one that adds
/// to the variable (`+=`), whose value holds more than the folder.
std::optional<std::string_view> 所赋之值(std::string_view 行, std::string_view 变量) {
  行 = 去空白(行);
  for (bool 有 = true; 有;) {
    有 = false;
    for (std::string_view 修饰 : {"export", "override", "private"}) {
      if (行.starts_with(修饰) && 行.size() > 修饰.size() &&
          (行[修饰.size()] == ' ' || 行[修饰.size()] == '\t')) {
        行 = 去空白(行.substr(修饰.size()));
        有 = true;
      }
    }
  }
  if (!行.starts_with(变量)) return std::nullopt;
  行 = 去空白(行.substr(变量.size()));
  for (std::string_view 赋值 : {":::=", "::=", ":=", "?=", "="}) {
    if (!行.starts_with(赋值)) continue;
    std::string_view 值 = 行.substr(赋值.size());
    if (const size_t 注 = 值.find('#'); 注 != std::string_view::npos) 值 = 值.substr(0, 注);
    值 = 去空白(值);
    return 值.empty() ? std::nullopt : std::optional(值);
  }
  return std::nullopt;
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
      if (const auto 值 = 所赋之值(行, "QY_RUNTIME_OBJ")) 目录们.emplace_back(*值);
    }
  }
  for (std::string& 目录 : 目录们) 目录 = 绝对路径(工作目录, 目录);
  return 目录们;
}

std::string WASI工具链(上下文& 境, const std::string& 工作目录) {
  return 绝对路径(工作目录, 境.配置.网页汇编工具链目录);
}

/// What the symbolic links of the runtime's folder lead to, which the build reads there through them, such as
/// the sources or the makefiles of a working directory that shares another's runtime.
struct 运行时链接所指 {
  std::vector<std::string> 文件夹们;
  std::vector<std::string> 文件们;
};

运行时链接所指 查明运行时链接(const std::string& 工作目录) {
  运行时链接所指 所指;
  const std::string 运行时 = 路径合并(工作目录, "运行时支持库");
  if (!路径存在(运行时) || !路径是文件夹(运行时)) return 所指;
  for (const std::string& 名 : 读文件夹(运行时)) {
    const std::string 路径 = 路径合并(运行时, 名);
    if (!路径为符号链接(路径) || !路径存在(路径)) continue;
    (路径是文件夹(路径) ? 所指.文件夹们 : 所指.文件们).push_back(真实路径(路径));
  }
  return 所指;
}

/// The files besides the sources that the build reads: the makefile, whichever name make takes, the driver
/// itself, whose path and time name the caches, the native-link manifest and its archives, the clang of the
/// WASI SDK, which a WebAssembly build runs, and the files that the runtime's links lead to.
std::vector<std::string> 所读文件(上下文& 境, const std::string& 工作目录, const 运行时链接所指& 链接) {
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
  文件们.insert(文件们.end(), 链接.文件们.begin(), 链接.文件们.end());
  return 文件们;
}

/// The folders whose every file a build may read or rebuild: the runtime with its sources, wherever a link
/// puts them, its objects, and the WASI SDK.
std::vector<std::string> 所读文件夹(上下文& 境, const std::string& 工作目录, const 运行时链接所指& 链接) {
  std::vector<std::string> 文件夹们{规范路径(路径合并(工作目录, "运行时支持库"))};
  文件夹们.insert(文件夹们.end(), 链接.文件夹们.begin(), 链接.文件夹们.end());
  for (std::string& 目录 : 运行时对象目录们(工作目录)) 文件夹们.push_back(std::move(目录));
  文件夹们.push_back(WASI工具链(境, 工作目录));
  return 文件夹们;
}

/// The place of the build, and the setting that it was resolved from.
struct 所定输出 {
  std::optional<std::string> 给定;
  std::optional<输出之处> 处;
};

}  // namespace

const std::optional<输出之处>& 所定输出之处(上下文& 境) {
  所定输出& 定 = 境.部件<所定输出>();
  if (定.给定 != 境.配置.输出可执行文件路径) {
    定.给定 = 境.配置.输出可执行文件路径;
    定.处 = 定.给定 ? std::optional(查明(获取当前路径(), *定.给定)) : std::nullopt;
  }
  return 定.处;
}

void 确认输出路径不覆盖源文件(上下文& 境, std::span<const std::string> 包文件们, bool 已知编译顺序) {
  if (!所定输出之处(境)) return;
  const std::string& 输出 = *境.配置.输出可执行文件路径;
  const std::string 工作目录 = 获取当前路径();
  const 输出之处& 处 = *所定输出之处(境);
  const 所查之处 查{处};
  const auto 是它 = [&](const std::string& 文件) { return 查.是(文件); };
  if ((已知编译顺序 && std::ranges::any_of(境.配置.文件编译顺序, 是它)) ||
      std::ranges::any_of(包文件们, 是它))
    发生事故("输出可执行文件路径是本次构建的源文件：{}", 输出);
  // Below the working directory such a name is a source to discovery and imports, or a package file, be it
  // the output's own name or that of the file a link there leads to, which the program would replace. Whether
  // a file there is one of this build's sources, the compile order tells.
  const std::string 工作目录实 = 规范路径(工作目录);
  const auto 是源名 = [&](const std::string& 路径) {
    return (路径.ends_with("。琪") || 路径.ends_with(".qiyu")) && 路径.starts_with(工作目录实 + "/");
  };
  if (是源名(处.名处) || 是源名(处.实)) {
    if (已知编译顺序 || !处.身份) 发生事故("输出可执行文件路径是琪语源文件的名字：{}", 输出);
    return;
  }
  if (已知编译顺序) return;
  if (const auto 缓存 = 查.在(路径合并(工作目录, ".qybuild")))
    发生事故("输出可执行文件路径是构建缓存文件夹 .qybuild 内的文件：{}（{}）", 输出, *缓存);
  // make reads the first of these that is there, and a program written under one of them would be it.
  for (const char* 名 : makefile名们) {
    const std::string 路径 = 路径合并(工作目录实, 名);
    if (处.实 == 路径 || 处.名处 == 路径)
      发生事故("输出可执行文件路径是本次构建所读的文件：{}（{}）", 输出, 路径);
  }
  const 运行时链接所指 链接 = 查明运行时链接(工作目录);
  for (const std::string& 文件 : 所读文件(境, 工作目录, 链接)) {
    if (查.是(文件)) 发生事故("输出可执行文件路径是本次构建所读的文件：{}（{}）", 输出, 文件);
  }
  for (const std::string& 文件夹 : 所读文件夹(境, 工作目录, 链接)) {
    if (const auto 文件 = 查.在(文件夹))
      发生事故("输出可执行文件路径是本次构建所读的文件夹内的文件：{}（{}）", 输出, *文件);
  }
}

void 写到输出之处(上下文& 境, std::string_view 内容, mode_t 权限) {
  const 输出之处& 处 = *所定输出之处(境);
  const std::string& 给定 = *境.配置.输出可执行文件路径;
  if (处.写穿) {
    return 写穿文件(处.实, *处.身份, 内容, 给定,
                    [&] { 说等候(境, "正在等候读者打开输出的命名管道：", [&] { return 给定; }); });
  }
  // The temporaries that builds killed meanwhile left for this output go first, as far as they can, for the
  // folder is the user's and the write does not depend on them.
  const std::string 夹 = 上级(处.实);
  确认无故障(系统::递归创建文件夹(夹), 给定);
  (void)系统::删遗留临时文件(夹.c_str(), std::string_view(处.实).substr(处.实.rfind('/') + 1));
  确认无故障(系统::换入文件(处.实.c_str(), 内容, 权限), 给定);
}

}  // namespace 琪
