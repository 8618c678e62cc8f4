#pragma once

#include <dirent.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "故障.h"
#include "缓冲.h"

namespace 琪::系统 {

/// The last lines with which a read fails, and the most bytes it takes.
struct 读取措辞 {
  const char* 未能打开 = "读取文件失败";
  const char* 未能读完 = "读取文件失败";
  const char* 无法分配 = "读取文件时无法分配内存";
  const char* 过大 = "读取文件失败";
  const char* 未能关闭 = "读取文件失败";
  size_t 上限 = SIZE_MAX;
};

/// Appends the whole file to `内容`, read to its end whatever size it reports, so that a stream or a file
/// whose size reads as 0 is read whole too; a failed read is a failure, never a short text.
故障 读文件(const char* 路径, 缓冲& 内容, 读取措辞 措辞 = {});

/// The last lines with which a write fails.
struct 写入措辞 {
  const char* 未能写入 = "写入文件失败";
  const char* 未能关闭 = "写入文件失败";
};

/// Creates or truncates the file in place, and its missing parent folders.
故障 写文件(const char* 路径, std::string_view 内容, 写入措辞 措辞 = {});
/// Like `写文件`, but the file appears whole or not at all: it is written under another name and renamed,
/// so that a hard link at the path is replaced, never written through. The new file gets `权限` less the
/// umask. A link to a regular file has its target replaced; anything else that is not a regular file is
/// written in place.
故障 替换文件(const char* 路径, std::string_view 内容, mode_t 权限 = 0666);
/// Writes a new file of `权限` (less the umask) beside `路径` and renames it to `路径`, whatever is there
/// now: `路径` is not looked at first.
故障 换入文件(const char* 路径, std::string_view 内容, mode_t 权限);
/// Writes every byte into what is at `路径` in place (a device, a FIFO, a pipe, or a file that has no name
/// any more and is reached through /dev/fd, which is truncated first): nothing is created, replaced or
/// removed. What stands at the path, and then what it opens, must be the file of device `设备` and inode
/// `节点`, or nothing is written.
/// A FIFO with no reader yet has `将等候(数据)` called first, and then waits for one, as any writer would. A
/// reader that leaves fails the write rather than end the process by SIGPIPE.
故障 写穿文件(const char* 路径, uint64_t 设备, uint64_t 节点, std::string_view 内容, void (*将等候)(void*),
              void* 数据);
/// Whether this process holds a descriptor open for reading onto the pipe or FIFO of device `设备` and inode
/// `节点`, as its standard input may be: a writer into it would wait for a reader that is the writer itself.
/// A descriptor that only names it (O_PATH) reads nothing.
bool 读着的管道(uint64_t 设备, uint64_t 节点);
/// Links the file at `路径` under a new name beside it, of the temporaries' form that `删遗留临时文件`
/// removes once this process has ended, and sets `临时路径` to it. On failure `临时路径` holds a name of that
/// form that was free a moment before.
故障 临时硬链接(const char* 路径, 缓冲& 临时路径);
/// Removes a file or an empty folder.
故障 删文件(const char* 路径);
/// Removes from the folder the temporaries of `替换文件` and `临时硬链接` whose writer no longer runs: a
/// writer killed between making its temporary and renaming it leaves one behind. Those of running processes
/// are left alone, and so is every name not of the temporaries' own form, ".<name>.琪语临时-<pid>-<hex>.tmp"
/// (<name> cut to 180 bytes). Given `文件名`, only the temporaries that stood for a file of that name go.
故障 删遗留临时文件(const char* 文件夹, std::optional<std::string_view> 文件名 = std::nullopt);
/// Creates a folder and its missing ancestors; a folder that is already there is no failure.
故障 递归创建文件夹(std::string_view 路径);

enum class 文件种类 : uint8_t { 普通文件, 文件夹, 符号链接, 其他 };

struct 文件状态 {
  文件种类 种类;
  uint64_t 大小;
  /// Since the Unix epoch.
  int64_t 修改纳秒;
  /// The device and the inode, which tell one file from another whatever name leads to it.
  uint64_t 设备;
  uint64_t 节点;
  /// How many names the file has (hard links).
  uint64_t 名数;
};

/// The status of what a path leads to; nothing, with the reason in errno, when it cannot be read.
std::optional<文件状态> 取状态(const char* 路径);
/// Like `取状态`, but a symbolic link is not followed.
std::optional<文件状态> 取链接状态(const char* 路径);
/// Sets the modification time of what the path leads to, leaving its access time.
故障 设定修改时间(const char* 路径, int64_t 修改纳秒);

struct 目录条目 {
  /// Valid until the next entry is read, and followed by a NUL.
  std::string_view 名称;
  /// Links not followed; nothing when the file system does not say.
  std::optional<文件种类> 种类;
};

/// The entries of a folder in the order of the system, "." and ".." among them.
class 文件夹列表 {
 public:
  explicit 文件夹列表(const char* 路径);
  文件夹列表(const 文件夹列表&) = delete;
  文件夹列表& operator=(const 文件夹列表&) = delete;
  ~文件夹列表();

  /// Nothing at the end and after a failure, which `结果` tells apart.
  std::optional<目录条目> 下一项();
  故障 结果() const { return 结果_; }

 private:
  DIR* 流_;
  故障 结果_;
};

/// Appends the canonical absolute path of an existing path to `结果`.
故障 真实路径(const char* 路径, 缓冲& 结果);
/// Appends the absolute path of the working directory to `结果`.
故障 当前路径(缓冲& 结果);

}  // namespace 琪::系统
