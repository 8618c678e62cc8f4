#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "包配置/名称段.h"
#include "基础/子进程.h"
#include "基础/散列表.h"
#include "基础/文件.h"
#include "基础/文本.h"
#include "基础/路径.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译数据/文件管理/输出路径.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"
#include "编译器核心/编译步骤/代码生成/代码生成.h"
#include "编译器核心/编译步骤/代码生成/代码生成内部.h"
#include "编译器核心/编译步骤/代码生成准备变换/代码生成准备变换.h"
#include "编译器核心/编译步骤/求值正则变换/求值正则变换.h"
#include "运行时支持库/原生/系统/文件.h"

namespace 琪 {
namespace {

namespace 主模块阶段 {
constexpr std::string_view 文件内容 = "文件内容";
constexpr std::string_view 正则形式 = "正则形式";
constexpr std::string_view 完成生成 = "完成生成";
}  // namespace 主模块阶段

constexpr std::string_view 程序入口名 = "琪语_程序入口";

// init f1; (init f2; … (init fn; v)…), over the current compile order.
表达式 初始化序列(上下文& 境, 名称 空值名) {
  表达式 体 = 自由变量(空值名);
  const auto& 顺序 = 境.配置.文件编译顺序;
  for (auto 文件 = 顺序.rbegin(); 文件 != 顺序.rend(); ++文件) {
    表达式 初始化函数 = 式节点({节点::函数引用节点, 境.名(当前路径转全局函数名(*文件))});
    体 = 式节点({节点::顺序执行节点}, {分组函数调用式(多参数形(0), 初始化函数, {}), 体});
  }
  return 体;
}

// let v = null in the initialisations, ending in v.
表达式 主模块体(上下文& 境) {
  表达式 绑定式 = 构造抽象(境, "空值名", [&](名称 空值名) { return 初始化序列(境, 空值名); });
  return 式节点({节点::内联虑}, {式节点({节点::空值节点}), 绑定式});
}

// The compile order, then the settings of the code, which the worker's entry module was built for.
std::vector<名称> 编译顺序名(上下文& 境) {
  std::vector<名称> 名们;
  for (const std::string& 文件 : 境.配置.文件编译顺序) 名们.push_back(境.名(文件));
  for (const std::string& 设置 : 境.配置.生成代码设置()) 名们.push_back(境.名(设置));
  return 名们;
}

std::string 入口主干(std::string_view 入口) { return std::string(去除路径结尾琪语拓展名(获取文件名(入口))); }

std::string 虚拟输出文件路径(std::string_view 主干) {
  return fmt::format("qy_{}_琪语编译器默认执行包。琪", 主干);
}

std::string 虚拟主文件路径(std::string_view 主干) {
  return fmt::format("qy_{}_琪语编译器默认入口文件。琪", 主干);
}

std::string 运行时目录() { return 获取当前路径() + "/运行时支持库"; }

std::string 运行时变体(上下文& 境) { return 境.配置.不进行优化 ? "调试" : "优化"; }

constexpr std::string_view 锁后缀 = ".锁";

struct 代码设置之轮 {
  std::optional<文件锁> 锁;
  /// What the build has said that it waits for, each kind once.
  散列集<std::string_view> 已说等候;
};

std::string 设置文(上下文& 境) {
  std::string 文;
  for (const std::string& 设置 : 境.配置.生成代码设置()) 文 += 设置 + "\n";
  return 文;
}

/// The start of the names of the lock files of the turns among the builds that write the modules where
/// this one does; builds of another package context, mode or compiler share no module file with it and
/// take no turns with it. Named for hashes, which stay the same from run to run.
std::string 代码设置锁前缀(上下文& 境) {
  return fmt::format(".qybuild/代码设置-{:016x}", 稳定散列(当前输出根目录(境)));
}

/// What the builds that hold the settings lock `锁` compile under and this one does not, from the settings
/// that they wrote into it; the lock's name while they have written none.
std::string 他设置(上下文& 境, const std::string& 锁) {
  系统::缓冲 文;
  if (系统::读文件(锁.c_str(), 文) || 文.长度() == 0) return 锁;
  const std::vector<std::string> 自己的 = 境.配置.生成代码设置();
  std::vector<std::string> 差;
  for (std::string& 设置 : 按字符分段('\n', std::string(文.视图()))) {
    if (!设置.empty() && std::ranges::find(自己的, 设置) == 自己的.end()) 差.push_back(std::move(设置));
  }
  return 差.empty() ? 锁 : 间合("，", 差);
}

// A name of the freshly linked program that is this build's alone, which another build's link of the
// default program leaves as it is; `删遗留临时文件` removes it if this build is killed before it does, as
// far as it can, for the build does not depend on it.
std::string 私有程序(const std::string& 程序) {
  (void)系统::删遗留临时文件(std::string(获取文件夹名(程序)).c_str());
  系统::缓冲 私有;
  if (系统::临时硬链接(程序.c_str(), 私有)) 成功运行("cp", {程序, std::string(私有.视图())});
  return std::string(私有.视图());
}

}  // namespace

void 说等候(上下文& 境, std::string_view 所等之类, 函数引用<std::string()> 所等) {
  if (!境.部件<代码设置之轮>().已说等候.insert(所等之类).second) return;
  fmt::print(stderr, "{}{}\n", 所等之类, 所等());
  std::fflush(stderr);
}

void 按代码设置轮流(上下文& 境) {
  std::optional<文件锁>& 轮 = 境.部件<代码设置之轮>().锁;
  if (轮) return;
  递归创建文件夹(".qybuild");
  const std::string 前缀 = 代码设置锁前缀(境);
  const std::string 设置们 = 设置文(境);
  const std::string 自己 = fmt::format("{}-{:016x}{}", 前缀, 稳定散列(设置们), 锁后缀);
  const std::string 入口 = 前缀 + std::string(锁后缀);
  // Whoever waits here holds no lock of settings, and whoever holds one never comes here again, so
  // builds that wait on each other's settings cannot close a ring.
  const 文件锁 入口锁(入口, 文件锁::方式::独占,
                      [&] { 说等候(境, "正在等候先到的构建轮到：", [&] { return 入口; }); });
  for (const std::string& 名 : 读文件夹(".qybuild")) {
    const std::string 锁 = ".qybuild/" + 名;
    if (锁 == 自己 || !锁.starts_with(前缀 + "-") || !锁.ends_with(锁后缀)) continue;
    // Taken and let go at once: the builds under those settings have ended.
    const 文件锁 等候(锁, 文件锁::方式::独占, [&] {
      说等候(境, "正在等候其他代码设置的构建链接完毕：", [&] { return 他设置(境, 锁); });
    });
  }
  轮.emplace(自己, 文件锁::方式::共享);
  // Only for the message of those who wait for this turn, so a write that fails is no failure of the build;
  // it is written in place, for the lock is the file.
  const auto 状态 = 系统::取状态(自己.c_str());
  if (状态 && 状态->大小 != 设置们.size()) (void)系统::写文件(自己.c_str(), 设置们);
}

void 编译非全局主模块(上下文& 境, std::string_view 虚拟路径) {
  确认编译缓存输出路径(境);
  树组缓存表& 缓存 = 境.部件<树组缓存表>();
  const 名称 路径 = 境.名(虚拟路径);
  表达式 体 = 主模块体(境);
  缓存.写入(路径, 主模块阶段::文件内容, {{境.名(主模块阶段::文件内容), true, 体}});
  表达式树组 定义列{{境.名(程序入口名), true, 式节点({节点::拉姆达抽象, 多参数形(0)}, {体})}};
  表达式树组 正则 = 进行无类型求值正则变换顶层(境, 路径, 定义列);
  缓存.写入(路径, 主模块阶段::正则形式, 正则);
  const std::string 输出基 = 获取输出文件路径(境, 虚拟路径);
  单个文件代码生成顶层(境, 虚拟路径, 输出基, 代码生成准备变换顶层(境, 路径, 正则));
}

void 编译非全局主模块带缓存(上下文& 境, std::string_view 虚拟路径) {
  if (境.配置.当前模式 != "worker") return 编译非全局主模块(境, 虚拟路径);
  确认编译缓存输出路径(境);
  树组缓存表& 缓存 = 境.部件<树组缓存表>();
  const 名称 路径 = 境.名(虚拟路径);
  if (缓存.存在(路径, 主模块阶段::完成生成) && 缓存.读串列(路径, 主模块阶段::完成生成) == 编译顺序名(境))
    return;
  编译非全局主模块(境, 虚拟路径);
  缓存.写串列(路径, 主模块阶段::完成生成, 编译顺序名(境));
}

std::vector<std::string> 获取链接参数(上下文& 境) {
  if (使用包原生链接(境)) return 包原生链接参数(境);
  const std::string 库名 = fmt::format("琪语运行时{}{}", 运行时变体(境), 当前琪语版本);
  if (境.配置.使用静态链接) return {运行时目录() + "/lib" + 库名 + ".a"};
  // The linker gets the folder as an argument of its own, so that no character of it is read as a separator.
  return {"-L", 运行时目录(), "-Xlinker", "-rpath", "-Xlinker", 运行时目录(), "-l", 库名};
}

namespace {

// Links the program's files with the runtime into `默认路径`; the runtime's build takes a lock of its own.
void 链接原生程序(上下文& 境, const std::vector<std::string>& 程序文件们, const std::string& 程序基,
                  const std::string& 默认路径) {
  const auto 运行函数 = 境.配置.打印执行的外部指令 ? 成功运行并打印结果 : 成功运行;
  if (境.配置.进行优化) {
    std::vector<std::string> 参数们{"-o", 程序基 + ".bc"};
    const char* 后缀 = 境.配置.不进行优化 ? ".bc" : ".opt.bc";
    for (const std::string& 文件 : 程序文件们) 参数们.push_back(获取输出文件路径(境, 文件) + 后缀);
    运行函数("llvm-link", 参数们);
    运行函数("opt", {"-O3", "-o", 程序基 + ".opt.bc", 程序基 + ".bc"});
  }
  if (!使用包原生链接(境)) {
    const 文件锁 运行时锁(".qybuild/运行时库.锁", 文件锁::方式::独占, [&] {
      说等候(境, "正在等候另一个构建生成运行时库：", [] { return std::string(".qybuild/运行时库.锁"); });
    });
    成功运行并打印结果("make", {"qy_runtime_lib"});
  }
  std::vector<std::string> 参数们{"-o", 默认路径};
  if (境.配置.进行优化) {
    参数们.insert(参数们.end(), {程序基 + ".opt.bc", "-flto", "-O3"});
  } else {
    for (const std::string& 文件 : 程序文件们) 参数们.push_back(获取输出文件路径(境, 文件) + ".o");
  }
  for (std::string& 参数 : 获取链接参数(境)) 参数们.push_back(std::move(参数));
  参数们.insert(参数们.end(), {"-L", "/usr/local/lib", "-L", "/opt/homebrew/lib", "-Wno-override-module"});
  if (境.配置.写二进制文件调试标签) 参数们.push_back("-g");
  参数们.push_back("-Wno-error");
  成功运行并打印结果("clang", 参数们);
}

/// Puts the built `成品` at the output place: renamed over what is there at once, so that the path holds the
/// old file or the whole program, or, for a device or a pipe, given back to be written through once the
/// build has let go of its locks, for a FIFO may wait for its reader and no other build need wait with it.
std::optional<std::string> 放到输出(上下文& 境, const std::string& 成品) {
  if (所定输出之处(境)->写穿) return 读文件(成品);
  写到输出之处(境, 读文件(成品), 0777);
  return std::nullopt;
}

/// Says where the module went: on standard output, unless the module itself went there.
void 说已生成网页汇编(上下文& 境, const std::string& 模块) {
  const std::string 行 = "已生成网页汇编：" + 境.配置.输出可执行文件路径.value_or(模块);
  const std::optional<输出之处>& 输出 = 所定输出之处(境);
  struct stat 标准输出;
  if (输出 && 输出->身份 && fstat(STDOUT_FILENO, &标准输出) == 0 &&
      *输出->身份 ==
          文件身份{static_cast<uint64_t>(标准输出.st_dev), static_cast<uint64_t>(标准输出.st_ino)}) {
    fmt::print(stderr, "{}\n", 行);
  } else {
    低级虚拟机::标准输出打印行(行);
  }
}

}  // namespace

int 低级虚拟机生成可执行程序并执行(上下文& 境, std::string_view 入口) {
  确认原生链接模式(境);
  const std::string 主干 = 入口主干(入口);
  const std::string 输出路径 = 虚拟输出文件路径(主干);
  const std::string 主文件 = 虚拟主文件路径(主干);
  const std::string 程序基 = 获取输出文件路径(境, 输出路径);
  const std::string 默认路径 = 程序基 + ".exe";
  const std::optional<输出之处>& 输出 = 所定输出之处(境);
  const bool 网页汇编 = 境.配置.生成网页汇编;
  const bool 复制 = 输出 && *境.配置.输出可执行文件路径 != (网页汇编 ? 程序基 + ".wasm" : 默认路径);
  std::string 成品;
  std::optional<std::string> 待写;
  std::string 私有;
  {
    // Every entry of one stem has the same entry module and default program, which the tools write in place,
    // so builds in one working directory take turns from the entry module to the program's copy: each links
    // the entry module that it made itself.
    递归创建文件夹(std::string(获取文件夹名(程序基)));
    const 文件锁 锁(程序基 + ".锁", 文件锁::方式::独占, [&] {
      说等候(境, "正在等候另一个构建链接同名的程序：", [&] { return 程序基 + ".锁"; });
    });
    编译非全局主模块带缓存(境, 主文件);
    if (网页汇编) {
      成品 = 链接网页汇编程序(境, 主文件, 输出路径);
    } else if (境.配置.可移植自举包输出路径) {
      生成可移植自举包(境, *境.配置.可移植自举包输出路径, 主文件);
      return 0;
    } else {
      std::vector<std::string> 程序文件们 = 境.配置.文件编译顺序;
      程序文件们.push_back(主文件);
      链接原生程序(境, 程序文件们, 程序基, 默认路径);
      成品 = 默认路径;
      if (复制) 非常粗略调试打印行(境, "将{}复制到{}", 默认路径, *境.配置.输出可执行文件路径);
    }
    if (复制) 待写 = 放到输出(境, 成品);
    // The run comes after the lock, when the next build of this stem may be linking the default program
    // again; it runs under the default's name from a link of its own, as it does when the program has gone
    // through a device or a pipe, where it cannot be run.
    if (!网页汇编 && !境.配置.仅执行编译不运行 && (!复制 || 输出->写穿)) 私有 = 私有程序(默认路径);
  }
  境.部件<代码设置之轮>().锁.reset();
  if (待写) 写到输出之处(境, *待写, 0777);
  if (网页汇编) {
    说已生成网页汇编(境, 成品);
    return 0;
  }
  if (境.配置.仅执行编译不运行) return 0;
  // The program runs under the name it was given, from the place that name led to when the build began.
  const std::string 目标路径 = 境.配置.输出可执行文件路径.value_or(默认路径);
  const std::string 程序 = 目标路径.starts_with("/") ? 目标路径 : "./" + 目标路径;
  const auto& 命令行参数 = 境.配置.运行时命令行参数;
  std::string 参数文;
  for (size_t 序 = 0; 序 < 命令行参数.size(); ++序) 参数文 += (序 ? " " : "") + 命令行参数[序];
  非常粗略调试打印行(境, "正在运行目标程序：     {} {}", 程序, 参数文);
  const int 状态 = 运行并传递输出(程序, 命令行参数, 私有.empty() ? 输出->实 : 私有);
  if (!私有.empty()) 删文件(私有);
  return 状态;
}

int 条件生成可执行程序并执行(上下文& 境, std::string_view 入口) {
  if (境.配置.仅生成模块) return 0;
  if (境.配置.仅执行类型检查 || 境.配置.仅执行语法分析) return 0;
  if (境.配置.目标平台 != "llvm") 发生事故("不认识的目标平台：{}", 境.配置.目标平台);
  return 低级虚拟机生成可执行程序并执行(境, 入口);
}

}  // namespace 琪
