#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "基础/函数引用.h"
#include "运行时支持库/原生/系统/描述符.h"
#include "运行时支持库/原生/系统/故障.h"

// Failures here are fatal: they print the path and the reason and end the run with status 1.

namespace 琪 {

/// Turns a failure of the operating-system layer at `路径` into the fatal error.
void 确认无故障(系统::故障 故障, std::string_view 路径 = {});

/// Every byte of the file; a failed read is fatal, never a short text.
std::string 读文件(const std::string& 路径);

/// Writes every byte, zero bytes too, and creates missing folders. Other processes see the old file or the
/// whole new one, never a part: the text goes to a new file beside it, whose write and close are checked
/// (so that a full disk is fatal), and which is then renamed.
void 写文件(const std::string& 路径, std::string_view 内容);

/// Like `写文件`, for a program: the new file is executable as a fresh one is (by those the umask lets),
/// whatever the mode of the file it replaces.
void 写可执行文件(const std::string& 路径, std::string_view 内容);

/// A lock on the file at `路径`, made if missing, held as long as the object lives: other processes that
/// lock the same file wait, for an exclusive lock until it ends, for a shared one only while an exclusive
/// one is held. It guards outputs that the tools it runs write in place. A failure is fatal.
class 文件锁 {
 public:
  enum class 方式 { 独占, 共享 };
  explicit 文件锁(const std::string& 路径, 方式 所用 = 方式::独占);
  /// Like the other, but calls `将等候` first when the lock cannot be had at once.
  文件锁(const std::string& 路径, 方式 所用, 函数引用<void()> 将等候);

 private:
  系统::描述符 描述符_;
};

/// Removes a file or an empty folder.
void 删文件(const std::string& 路径);

/// Removes the temporaries that writers killed before their rename left in the folder (see `写文件`); given
/// `文件名`, only those of the file of that name.
void 删遗留临时文件(const std::string& 文件夹, std::optional<std::string_view> 文件名 = std::nullopt);

/// The names in a folder, without "." and "..", in byte order.
std::vector<std::string> 读文件夹(const std::string& 路径);

/// Creates a folder and its missing ancestors.
void 递归创建文件夹(const std::string& 路径);

/// Follows links and never fails.
bool 路径存在(const std::string& 路径);

/// Follows links; fatal for a missing path.
bool 路径是文件夹(const std::string& 路径);

/// Follows links; fatal for a missing path.
bool 路径是普通文件(const std::string& 路径);

/// False for a missing path.
bool 路径为符号链接(const std::string& 路径);

/// What tells one file from another whatever name leads to it.
struct 文件身份 {
  uint64_t 设备;
  uint64_t 节点;
  bool operator==(const 文件身份&) const = default;
};

/// The identity of what the path leads to, links followed, and how many names (hard links) it has;
/// nothing for a missing path.
std::optional<std::pair<文件身份, uint64_t>> 查询文件身份(const std::string& 路径);

/// Writes every byte into what is at `路径` in place (a device, a FIFO, a pipe, a file that has no name any
/// more and is reached through /dev/fd, which is truncated first): nothing is created, replaced or removed,
/// and nothing is written unless the path opens the file of `身份`. A FIFO with no reader yet makes it call
/// `将等候` and then wait for one, as any writer would. A failure is fatal and names `所报路径`.
void 写穿文件(const std::string& 路径, 文件身份 身份, std::string_view 内容, std::string_view 所报路径,
              函数引用<void()> 将等候);

/// The path of a file below `文件夹` that is the file of `身份`, links not followed, or nothing; what cannot
/// be read, or vanishes meanwhile, is passed over.
std::optional<std::string> 查找同一文件(const std::string& 文件夹, 文件身份 身份);

/// The canonical absolute path; fatal for a missing path.
std::string 真实路径(const std::string& 路径);

std::string 获取当前路径();

/// The file of the running executable, however it was started.
std::string 获取本程序路径();

/// Nanoseconds since the epoch.
using 文件时间 = int64_t;

/// The modification time, or nothing where `路径存在` is false.
std::optional<文件时间> 查询文件修改时间(const std::string& 路径);

/// Fatal for a missing path.
文件时间 获得文件修改时间(const std::string& 路径);

/// Fatal for a missing path.
void 设定文件修改时间(const std::string& 路径, 文件时间 时间);

}  // namespace 琪
