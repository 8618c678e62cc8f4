#pragma once

#include "故障.h"
#include "缓冲.h"

namespace 琪::系统 {

/// What a child wrote, and whether it exited with 0.
struct 子进程输出 {
  bool 成功 = false;
  缓冲 标准输出;
  缓冲 错误输出;
};

// In the following, `命令` is the program, searched on PATH, then its arguments, then a null pointer. Each
// waits for the child, and says on standard error why when it cannot be started, read from or waited for.

/// Runs a child and captures both of its outputs; a child that merely fails is no `故障`.
故障 运行并获取输出(const char* const* 命令, 子进程输出& 输出);
/// Runs a child on /dev/null and tells whether it exited with 0.
bool 静默运行(const char* const* 命令);
/// Runs a child that shares our outputs; gives its exit code, or the error number when there is none. The
/// child runs the program at `文件` when one is given, with `命令` as its arguments, its name among them.
int 运行并传递输出(const char* const* 命令, const char* 文件 = nullptr);
/// Runs a child that shares all our streams; gives its exit code, or 127 when it cannot be started.
int 运行并继承标准流(const char* const* 命令);

/// Has a write past the file-size limit (`ulimit -f`) fail with EFBIG, as any failed write, rather than end
/// the process by SIGXFSZ. Children still start with the action that this process was given.
void 越限写入只报失败();

/// Whether the path leads to a regular file that this process may execute.
bool 路径可执行(const char* 路径);
/// Looks for a program in the working directory and then on PATH, and leaves its path in the empty `结果`.
bool 查找可执行程序(const char* 名称, 缓冲& 结果);
/// Appends the path of the running executable to `结果`, however it was started.
故障 本程序路径(缓冲& 结果);

}  // namespace 琪::系统
