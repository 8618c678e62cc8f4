#pragma once

// The back end's last steps: the LLVM IR of a prepared file, its native compile, and the build of a whole
// program from its compiled files.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "基础/函数引用.h"
#include "基础/文件.h"
#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

/// The toolchain version, which names the prebuilt runtime libraries.
inline constexpr std::string_view 当前琪语版本 = "v0.1.0rc2+0019";

/// The triple of the module header: "wasm32-wasip1" for WebAssembly, else the override or what
/// `clang -dumpmachine` prints, each with its line feed.
std::string 获取目标三元组字符串(上下文& 境);

/// The whole IR text of a prepared file: the module header, every function, then the declarations of what
/// the file uses and does not define.
std::string 低级虚拟机单个文件代码生成顶层(上下文& 境, const 表达式树组& 定义列);

/// Writes the IR of a prepared file to `输出基` + ".ll" and, unless a portable bundle is being made,
/// compiles it natively. Raises "不认识的目标平台：" for a target other than "llvm", before writing.
void 单个文件代码生成顶层(上下文& 境, std::string_view 源文件, const std::string& 输出基,
                          const 表达式树组& 定义列);

/// Turns the ".ll" of a source file into its ".bc", ".opt.bc" and ".o".
void 进行单个文件底层编译(上下文& 境, std::string_view 源文件);

/// Builds and compiles the module whose public `琪语_程序入口` initialises every file of `文件编译顺序`
/// in order, under the made-up source path `虚拟路径`.
void 编译非全局主模块(上下文& 境, std::string_view 虚拟路径);
/// The same, except in the "worker" mode for a compile order that it last built.
void 编译非全局主模块带缓存(上下文& 境, std::string_view 虚拟路径);

/// The absolute folder of the WASI SDK, whose clang is its bin/clang; raises when that is missing.
std::string 网页汇编工具链路径(上下文& 境);
/// The flags of every WebAssembly compile and of the link.
std::vector<std::string> 网页汇编编译参数(上下文& 境);
/// Compiles the ".ll" of a source file to its WebAssembly ".o".
void 编译网页汇编模块(上下文& 境, std::string_view 源文件);
/// Builds the WebAssembly runtime and links the objects of `文件编译顺序` and of the entry module into a
/// module beside them, which it checks against the engines' limits; the module's path.
std::string 链接网页汇编程序(上下文& 境, std::string_view 虚拟主文件, std::string_view 虚拟输出文件);

/// Whether a native-link manifest is set.
bool 使用包原生链接(上下文& 境);
/// Raises unless a set manifest goes with a static, native build.
void 确认原生链接模式(上下文& 境);
/// The checked archive and library lines of the manifest, then the package-mode core runtime.
std::vector<std::string> 包原生链接参数(上下文& 境);

/// Writes a new folder `包目录` that rebuilds the program with clang alone: the IR of every file and of the
/// entry module, the runtime's sources, a build script, a read-me and a manifest.
void 生成可移植自举包(上下文& 境, const std::string& 包目录, std::string_view 虚拟主文件);

/// The arguments that bring the runtime into the native link.
std::vector<std::string> 获取链接参数(上下文& 境);

/// Waits until no build that writes its modules where this one does (below the working directory, of the
/// same package context and modes) compiles under other settings of the code (those of `生成代码设置`),
/// then lets builds under these settings run beside this one but no other, until the program is linked or
/// the build ends. Modules have one set of files from optimisation on, which such builds would write under
/// each other; taking turns by settings, each links the code of its own. A build that has to wait says so
/// once on standard error, and for what. Call it before the first module is compiled and before taking any
/// other lock of the build; once is enough.
void 按代码设置轮流(上下文& 境);

/// Says on standard error that the build waits, `所等之类` and then for what (`所等`), as it begins to wait;
/// each kind once in a build.
void 说等候(上下文& 境, std::string_view 所等之类, 函数引用<std::string()> 所等);

/// Links the compiled files of `文件编译顺序` and the entry module into an executable, and runs it unless
/// `仅执行编译不运行` is on; the program's exit status, or 0 when it did not run. The turn of
/// `按代码设置轮流` ends with the link.
int 低级虚拟机生成可执行程序并执行(上下文& 境, std::string_view 入口);

/// Where `输出可执行文件路径` leads, as it led before the build took a lock or wrote a file.
struct 输出之处 {
  /// Absolute, through no symbolic link, "." or "..": where the write goes. A link that leads to no name,
  /// as /dev/stdout onto a pipe does, is kept as it lies.
  std::string 实;
  /// Where the path's last name lies, a symbolic link there not followed.
  std::string 名处;
  /// The file that is there, and how many names it has; nothing when there is none yet.
  std::optional<文件身份> 身份;
  uint64_t 名数 = 0;
  /// What is there is not a regular file with a name (a device, a FIFO, a pipe): it is written through.
  bool 写穿 = false;
};

/// The place of `输出可执行文件路径`, nothing when it is not given: the path resolved as the kernel would
/// once its missing folders were made, at the first call, and the same at every later one while the setting
/// stays, so call it before anything of the build is locked or written. Raises, naming the path, for one that
/// names an existing folder or ends as a folder's name does, is a symbolic link that leads nowhere, goes
/// through a file or a dangling link, or cannot be looked at; for a pipe or FIFO that the build has open for
/// reading; and for a file reached through a descriptor that still has a name, but not one that can be read
/// back.
const std::optional<输出之处>& 所定输出之处(上下文& 境);

/// Raises when the place of `所定输出之处` is, by its path or as another name of the same file, a file of
/// `文件编译顺序` or of `包文件们`, a source's name in the working directory, a path in the cache folder, or
/// a file or folder that builds read: a makefile that make would read (there or not), the driver, the runtime
/// and its objects, a native-link manifest and the WASI SDK. Called before anything is written, when the
/// compile order is not known yet, it checks all that does not need it; called again once it is known
/// (`已知编译顺序`), it checks the rest.
void 确认输出路径不覆盖源文件(上下文& 境, std::span<const std::string> 包文件们, bool 已知编译顺序);

/// Puts `内容` at the place of `所定输出之处`: through what is not a regular file, which must still be the
/// file that was there as the build began (fatal, nothing written, when it is not), else as a new file of
/// `权限` (less the umask) renamed over whatever is there, its missing folders made.
void 写到输出之处(上下文& 境, std::string_view 内容, mode_t 权限);

/// 0 when a stop setting wants no program, else the result of `低级虚拟机生成可执行程序并执行`.
int 条件生成可执行程序并执行(上下文& 境, std::string_view 入口);

}  // namespace 琪
