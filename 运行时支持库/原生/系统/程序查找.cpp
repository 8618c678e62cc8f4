/*
 * Finds executables by testing candidate paths in turn, and resolves the path of the running one.
 */
#include <unistd.h>

#include <climits>
#include <cstring>

#include "文件.h"
#include "进程.h"

#ifdef __APPLE__
#include <mach-o/dyld.h>
#endif

namespace 琪::系统 {
namespace {

bool 位于(std::string_view 文件夹, const char* 名称, 缓冲& 结果) {
  // An empty PATH entry means the working directory: "/bin::/opt" yields "/bin", "." and "/opt".
  结果.追加(文件夹.empty() ? "." : 文件夹).追加("/").追加(名称);
  if (路径可执行(结果.文本())) return true;
  // The next candidate is appended to the same buffer, so a rejected one must go.
  结果.截短(0);
  return false;
}

}  // namespace

bool 路径可执行(const char* 路径) {
  const auto 状态 = 取状态(路径);
  return 状态 && 状态->种类 == 文件种类::普通文件 && access(路径, X_OK) == 0;
}

bool 查找可执行程序(const char* 名称, 缓冲& 结果) {
  // A name with a slash is itself a path and skips the search.
  if (std::strchr(名称, '/') != nullptr) {
    if (!路径可执行(名称)) return false;
    结果.追加(名称);
    return true;
  }
  if (位于(".", 名称, 结果)) return true;
  const char* 其余 = std::getenv("PATH");
  if (其余 == nullptr) 其余 = "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const size_t 长度 = std::strcspn(其余, ":");
    if (位于({其余, 长度}, 名称, 结果)) return true;
    if (其余[长度] == '\0') return false;
    其余 += 长度 + 1;
  }
}

故障 本程序路径(缓冲& 结果) {
#ifdef __APPLE__
  char 路径[PATH_MAX] = "";
  uint32_t 容量 = sizeof 路径;
  _NSGetExecutablePath(路径, &容量);
  return 真实路径(路径, 结果);
#else
  return 真实路径("/proc/self/exe", 结果);
#endif
}

}  // namespace 琪::系统
