#include "文件.h"

#include <fcntl.h>
#ifndef __wasi__
#include <signal.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "描述符.h"
#include "散列.h"
#include "时间.h"

namespace 琪::系统 {
namespace {

constexpr const char* 无法打开 = "无法打开文件：";
constexpr const char* 无法写入 = "无法写入文件：";
constexpr 故障 未能建夹{"创建文件夹失败", "无法递归创建文件夹："};

/// The path up to and including its last separator.
std::string_view 所在文件夹(const char* 路径) {
  const char* 分隔 = std::strrchr(路径, '/');
  return {路径, 分隔 != nullptr ? static_cast<size_t>(分隔 - 路径) + 1 : 0};
}

bool 确保文件夹(std::string_view 路径) {
  const 缓冲 副本(路径);
  if (mkdir(副本.文本(), 0777) == 0) return true;
  const auto 状态 = 取状态(副本.文本());
  return 状态 && 状态->种类 == 文件种类::文件夹;
}

/// Folders are made only after `打开` has failed once, for most writes go into one that exists.
template <typename 打开方式>
故障 打开并写入(const char* 路径, std::string_view 内容, 写入措辞 措辞, 打开方式 打开) {
  描述符 文件 = 打开();
  if (!文件) {
    if (const 故障 错 = 递归创建文件夹(所在文件夹(路径))) return 错;
    文件 = 打开();
  }
  if (!文件) return {措辞.未能写入, 无法打开};
  if (!文件.写尽(内容)) return {措辞.未能写入, 无法写入};
  if (!文件.关闭()) return {措辞.未能关闭, 无法写入};
  return {};
}

/// The writer's process id, for `删遗留临时文件` to tell whose temporary is whose.
long 本进程号() {
#ifdef __wasi__
  return 0;
#else
  return static_cast<long>(getpid());
#endif
}

/// What marks a temporary as this system's own, between the name of the file it stands for and the process.
constexpr std::string_view 临时标记 = ".琪语临时-";

/// The stem of the temporaries of the file `名称`: the name itself, or, past 180 bytes, which would leave too
/// little of a folder entry's 255 for the marker, the process, the number and ".tmp", its first 163 bytes
/// (cut between characters) and "~" with a hash of the whole name, so that names which begin alike keep
/// stems of their own.
void 追加临时名主干(缓冲& 到, std::string_view 名称) {
  constexpr size_t 上限 = 180;
  if (名称.size() <= 上限) {
    到.追加(名称);
    return;
  }
  size_t 长 = 上限 - 17;
  while (长 > 0 && (static_cast<unsigned char>(名称[长]) & 0xc0) == 0x80) --长;
  char 尾[24];
  std::snprintf(尾, sizeof 尾, "~%016llx", static_cast<unsigned long long>(稳定散列(名称)));
  到.追加({名称.data(), 长}).追加(尾);
}

std::string_view 文件名之(const char* 路径) {
  std::string_view 名称 = 路径;
  名称.remove_prefix(所在文件夹(路径).size());
  return 名称;
}

/// Sets `临时路径` to a name beside `路径` of the form ".<name>.琪语临时-<pid>-<hex>.tmp", new in this
/// process, where <name> is (the start of) the name of `路径`.
void 取临时名(const char* 路径, 缓冲& 临时路径) {
  char 编号[48];
  std::snprintf(编号, sizeof 编号, "%ld-%llx.tmp", 本进程号(), static_cast<unsigned long long>(单调纳秒()));
  临时路径.截短(0);
  临时路径.追加(所在文件夹(路径)).追加(".");
  追加临时名主干(临时路径, 文件名之(路径));
  临时路径.追加(临时标记).追加(编号);
}

/// Creates a file of `权限` (less the umask) beside `路径` under a name that nobody else holds (see
/// `取临时名`); `临时路径` is empty on failure.
描述符 创建临时文件(const char* 路径, 缓冲& 临时路径, mode_t 权限) {
  while (true) {
    取临时名(路径, 临时路径);
    描述符 文件 = 描述符::打开(临时路径.文本(), O_WRONLY | O_CREAT | O_EXCL, 权限);
    if (文件) return 文件;
    临时路径.截短(0);
    if (errno != EEXIST) return 文件;
  }
}

/// A temporary of `取临时名`: the process that made it and the start of the name of the file it stood for.
struct 临时文件 {
  long 进程;
  std::string_view 主干;
};

/// The temporary that `名称` names, or nothing for any other name. (No `substr` here: the runtime links
/// without the C++ library, which it would throw through.)
std::optional<临时文件> 临时文件之(std::string_view 名称) {
  const size_t 标记 = 名称.rfind(临时标记);
  if (标记 == std::string_view::npos || !名称.starts_with('.') || !名称.ends_with(".tmp"))
    return std::nullopt;
  std::string_view 编号 = 名称;
  编号.remove_prefix(标记 + 临时标记.size());
  编号.remove_suffix(4);
  const size_t 横 = 编号.find('-');
  // Process ids have at most nine digits on every system that this runs on.
  if (标记 == 0 || 横 == 0 || 横 > 9 || 横 + 1 >= 编号.size()) return std::nullopt;
  long 进程 = 0;
  for (size_t 位 = 0; 位 < 编号.size(); ++位) {
    const char 字 = 编号[位];
    const bool 数字 = 字 >= '0' && 字 <= '9';
    if (位 < 横 && !数字) return std::nullopt;
    if (位 > 横 && !数字 && !(字 >= 'a' && 字 <= 'f')) return std::nullopt;
    if (位 < 横) 进程 = 进程 * 10 + (字 - '0');
  }
  return 临时文件{进程, {名称.data() + 1, 标记 - 1}};
}

bool 进程已不在(long 进程) {
#ifdef __wasi__
  (void)进程;
  return false;
#else
  return 进程 > 0 && kill(static_cast<pid_t>(进程), 0) != 0 && errno == ESRCH;
#endif
}

文件种类 种类之(mode_t 模式) {
  if (S_ISREG(模式)) return 文件种类::普通文件;
  if (S_ISDIR(模式)) return 文件种类::文件夹;
  return S_ISLNK(模式) ? 文件种类::符号链接 : 文件种类::其他;
}

std::optional<文件种类> 种类之(const dirent& 条目) {
  switch (条目.d_type) {
    case DT_UNKNOWN: return std::nullopt;
    case DT_REG: return 文件种类::普通文件;
    case DT_DIR: return 文件种类::文件夹;
    case DT_LNK: return 文件种类::符号链接;
    default: return 文件种类::其他;
  }
}

std::optional<文件状态> 查询状态(const char* 路径, int (*查询)(const char*, struct stat*)) {
  struct stat 状态;
  if (查询(路径, &状态) != 0) return std::nullopt;
#ifdef __APPLE__
  const timespec& 修改时刻 = 状态.st_mtimespec;
#else
  const timespec& 修改时刻 = 状态.st_mtim;
#endif
  return 文件状态{种类之(状态.st_mode),
                  static_cast<uint64_t>(状态.st_size),
                  化为纳秒(修改时刻),
                  static_cast<uint64_t>(状态.st_dev),
                  static_cast<uint64_t>(状态.st_ino),
                  static_cast<uint64_t>(状态.st_nlink)};
}

}  // namespace

故障 读文件(const char* 路径, 缓冲& 内容, 读取措辞 措辞) {
  描述符 文件 = 描述符::打开(路径, O_RDONLY);
  if (!文件) return {措辞.未能打开, 无法打开};
  if (!文件.读尽(内容, 措辞.上限)) {
    return {errno == ENOMEM ? 措辞.无法分配 : errno == EFBIG ? 措辞.过大 : 措辞.未能读完};
  }
  if (!文件.关闭()) return {措辞.未能关闭};
  return {};
}

故障 写文件(const char* 路径, std::string_view 内容, 写入措辞 措辞) {
  return 打开并写入(路径, 内容, 措辞, [&] { return 描述符::打开(路径, O_WRONLY | O_CREAT | O_TRUNC); });
}

故障 替换文件(const char* 路径, std::string_view 内容, mode_t 权限) {
  // What is not a regular file, such as a device or a pipe, and a link that leads nowhere, are written
  // through; a link to a file has that file replaced.
  if (const auto 状态 = 取链接状态(路径); 状态 && 状态->种类 != 文件种类::普通文件) {
    缓冲 目标;
    const auto 所指 = 取状态(路径);
    if (!所指 || 所指->种类 != 文件种类::普通文件 || 真实路径(路径, 目标)) return 写文件(路径, 内容);
    return 换入文件(目标.文本(), 内容, 权限);
  }
  return 换入文件(路径, 内容, 权限);
}

故障 换入文件(const char* 路径, std::string_view 内容, mode_t 权限) {
  const 写入措辞 措辞;
  缓冲 临时路径;
  故障 错 = 打开并写入(路径, 内容, 措辞, [&] { return 创建临时文件(路径, 临时路径, 权限); });
  if (!错 && std::rename(临时路径.文本(), 路径) != 0) 错 = {措辞.未能写入, 无法打开};
  if (错 && 临时路径.长度() > 0) unlink(临时路径.文本());
  return 错;
}

#ifndef __wasi__
namespace {

void 不理断管信号(int) {}

/// While it lives, a write to a pipe or FIFO whose reader has gone fails with EPIPE, as any failed write,
/// rather than end the process by SIGPIPE. A handler, not an ignore, so that the children that the process
/// starts meanwhile get the default action as ever.
class 断管只报失败 {
 public:
  断管只报失败() {
    if (sigaction(SIGPIPE, nullptr, &旧_) != 0 || 旧_.sa_handler != SIG_DFL) return;
    struct sigaction 新 {};
    新.sa_handler = 不理断管信号;
    sigemptyset(&新.sa_mask);
    已改_ = sigaction(SIGPIPE, &新, nullptr) == 0;
  }
  断管只报失败(const 断管只报失败&) = delete;
  断管只报失败& operator=(const 断管只报失败&) = delete;
  ~断管只报失败() {
    if (已改_) sigaction(SIGPIPE, &旧_, nullptr);
  }

 private:
  struct sigaction 旧_ {};
  bool 已改_ = false;
};

}  // namespace
#endif

故障 写穿文件(const char* 路径, uint64_t 设备, uint64_t 节点, std::string_view 内容, void (*将等候)(void*),
              void* 数据) {
  constexpr 故障 未能打开{"写入文件失败", 无法打开};
  constexpr 故障 未能写入{"写入文件失败", 无法写入};
  // Another file put at the path meanwhile, such as a link to one that the build reads, is left as it is.
  constexpr 故障 已换{"未写入文件", "写入前此处已换了文件："};
  const auto 是它 = [&](const struct stat& 状态) {
    return static_cast<uint64_t>(状态.st_dev) == 设备 && static_cast<uint64_t>(状态.st_ino) == 节点;
  };
  // What stands there now is looked at before it is opened, and what was opened before it is changed.
  // Without O_NONBLOCK the open of a FIFO would wait for its reader before anything could be said.
  struct stat 状态;
  if (stat(路径, &状态) == 0 && !是它(状态)) return 已换;
  描述符 文件 = 描述符::打开(路径, O_WRONLY | O_NOCTTY | O_NONBLOCK);
  if (!文件 && errno == ENXIO && stat(路径, &状态) == 0 && S_ISFIFO(状态.st_mode)) {
    if (!是它(状态)) return 已换;
    将等候(数据);
    文件 = 描述符::打开(路径, O_WRONLY | O_NOCTTY);
  } else if (文件 && fcntl(文件.编号(), F_SETFL, fcntl(文件.编号(), F_GETFL) & ~O_NONBLOCK) != 0) {
    return 未能打开;
  }
  if (!文件 || fstat(文件.编号(), &状态) != 0) return 未能打开;
  if (!是它(状态)) return 已换;
  // A regular file that has no name any more, reached through /dev/fd, holds the new text alone.
  if (S_ISREG(状态.st_mode) && ftruncate(文件.编号(), 0) != 0) return 未能写入;
#ifndef __wasi__
  const 断管只报失败 断管;
#endif
  if (!文件.写尽(内容) || !文件.关闭()) return 未能写入;
  return {};
}

bool 读着的管道([[maybe_unused]] uint64_t 设备, [[maybe_unused]] uint64_t 节点) {
#ifdef __wasi__
  return false;
#else
#ifdef O_PATH
  constexpr int 只指路径 = O_PATH;  // a descriptor that names a file and neither reads nor writes it
#else
  constexpr int 只指路径 = 0;
#endif
  const auto 是它 = [&](int 编号) {
    struct stat 状态;
    const int 标志 = fcntl(编号, F_GETFL);
    return 标志 != -1 && (标志 & O_ACCMODE) != O_WRONLY && (标志 & 只指路径) == 0 &&
           fstat(编号, &状态) == 0 && S_ISFIFO(状态.st_mode) && static_cast<uint64_t>(状态.st_dev) == 设备 &&
           static_cast<uint64_t>(状态.st_ino) == 节点;
  };
  // The folder names the open descriptors (and that of its own listing, which is no pipe); where it cannot
  // be read, every number below the limit of descriptors is tried.
  文件夹列表 列表("/dev/fd");
  while (const auto 条目 = 列表.下一项()) {
    const char* 尾 = 条目->名称.data() + 条目->名称.size();
    int 编号 = -1;
    const auto [止, 错] = std::from_chars(条目->名称.data(), 尾, 编号);
    if (错 == std::errc{} && 止 == 尾 && 编号 >= 0 && 是它(编号)) return true;
  }
  if (!列表.结果()) return false;
  const long 上限 = sysconf(_SC_OPEN_MAX);
  for (int 编号 = 0; 编号 < (上限 > 0 && 上限 < 65536 ? 上限 : 65536); ++编号) {
    if (是它(编号)) return true;
  }
  return false;
#endif
}

故障 删遗留临时文件(const char* 文件夹, std::optional<std::string_view> 文件名) {
  缓冲 主干;
  if (文件名) 追加临时名主干(主干, *文件名);
  文件夹列表 列表(文件夹);
  缓冲 路径;
  // One that cannot be removed, such as a folder of that name, leaves the others to go all the same.
  故障 错;
  while (const auto 条目 = 列表.下一项()) {
    const std::optional<临时文件> 临时 = 临时文件之(条目->名称);
    if (!临时 || !进程已不在(临时->进程) || (文件名 && 临时->主干 != 主干.视图())) continue;
    路径.截短(0);
    路径.追加(文件夹).追加("/").追加(条目->名称);
    if (unlink(路径.文本()) != 0 && errno != ENOENT && !错) 错 = {"删除文件失败", "无法删除文件："};
  }
  return 错 ? 错 : 列表.结果();
}

故障 临时硬链接(const char* 路径, 缓冲& 临时路径) {
  while (true) {
    取临时名(路径, 临时路径);
#ifndef __wasi__
    if (link(路径, 临时路径.文本()) == 0) return {};
#else
    errno = ENOTSUP;
#endif
    if (errno != EEXIST) return {"创建硬链接失败", "无法创建硬链接："};
  }
}

故障 删文件(const char* 路径) {
  if (std::remove(路径) != 0) return {"删除文件失败", "无法删除文件："};
  return {};
}

故障 递归创建文件夹(std::string_view 路径) {
  for (size_t 长度 = 1; 长度 <= 路径.size(); ++长度) {
    const bool 名称已完 = 路径[长度 - 1] != '/' && (长度 == 路径.size() || 路径[长度] == '/');
    if (名称已完 && !确保文件夹(std::string_view(路径.begin(), 路径.begin() + 长度))) return 未能建夹;
  }
  return {};
}

std::optional<文件状态> 取状态(const char* 路径) { return 查询状态(路径, stat); }

std::optional<文件状态> 取链接状态(const char* 路径) { return 查询状态(路径, lstat); }

故障 设定修改时间(const char* 路径, int64_t 修改纳秒) {
  const timespec 时刻[2] = {
      {0, UTIME_OMIT},
      {static_cast<time_t>(修改纳秒 / 1'000'000'000), static_cast<long>(修改纳秒 % 1'000'000'000)}};
  if (utimensat(AT_FDCWD, 路径, 时刻, 0) != 0) return {"设定文件修改时间失败", "无法设定文件修改时间："};
  return {};
}

文件夹列表::文件夹列表(const char* 路径) : 流_(opendir(路径)) {
  if (流_ == nullptr) 结果_ = {"无法读取文件夹", "无法打开文件夹："};
}

文件夹列表::~文件夹列表() {
  if (流_ != nullptr) closedir(流_);
}

std::optional<目录条目> 文件夹列表::下一项() {
  if (结果_) return std::nullopt;
  errno = 0;
  if (const dirent* 条目 = readdir(流_)) return 目录条目{条目->d_name, 种类之(*条目)};
  if (errno != 0) 结果_ = {"读取目录条目失败"};
  return std::nullopt;
}

故障 真实路径([[maybe_unused]] const char* 路径, [[maybe_unused]] 缓冲& 结果) {
#ifdef __wasi__
  return {"网页汇编程序不支持取得真实路径"};
#else
  char 真实[PATH_MAX];
  if (realpath(路径, 真实) == nullptr) return {"无法取得真实路径"};
  结果.追加(真实);
  return {};
#endif
}

故障 当前路径(缓冲& 结果) {
  char 路径[PATH_MAX];
  if (getcwd(路径, sizeof 路径) == nullptr) return {"无法获取当前工作目录"};
  结果.追加(路径);
  return {};
}

}  // namespace 琪::系统
