/*
 * Gives compiled programs their file, directory and path operations, taking paths as string values
 * and returning new heap values. Much of the work is passed to the system layer, whose failures
 * come back as a record that is printed before the program exits with 1. Some queries instead
 * answer with a boolean or a pair, so the program can carry on.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "../系统/包上下文存放.h"
#include "../系统/文件.h"
#include "../系统/进程.h"
#include "系统原语.h"

using namespace 琪::运行时;
namespace 系统 = 琪::系统;

namespace 琪::运行时 {

// The cause line is optional: with a null cause the path is not shown and just the closing message
// appears.
void 因故中止(系统::故障 错, const char* 路径) {
  if (错.起因 != nullptr) std::fprintf(stderr, "%s%s\n", 错.起因, 路径);
  std::fflush(stderr);
  报错并中止(错.结语);
}

}  // namespace 琪::运行时

namespace {

[[noreturn]] void 中止(const char* 起因, const char* 路径, const char* 结语) { 因故中止({结语, 起因}, 路径); }

struct stat 状态或中止(const char* 路径, const char* 起因, const char* 结语) {
  struct stat 状态;
  if (stat(路径, &状态) != 0) 中止(起因, 路径, 结语);
  return 状态;
}

琪语值
从缓冲(const 系统::缓冲& 内容) {
  return 新字符串(内容.视图());
}

}  // namespace

琪语值 琪语_同步读取文件(琪语值 路径) {
  系统::缓冲 内容;
  if (const 系统::故障 错 = 系统::读文件(路径之(路径), 内容)) 因故中止(错, 路径之(路径));
  return 从缓冲(内容);
}

琪语值 琪语_同步读取文件字节串(琪语值 路径) {
  const char* 名 = 路径之(路径);
  FILE* 文件 = std::fopen(名, "rb");
  if (文件 == nullptr) 中止("无法打开文件：", 名, "读取文件字节串失败");
  auto 关闭并中止 = [&](const char* 结语) {
    std::fclose(文件);
    报错并中止(结语);
  };
  if (std::fseek(文件, 0, SEEK_END) != 0) 关闭并中止("读取文件字节串时无法确定文件大小");
  const long 大小 = std::ftell(文件);
  if (大小 < 0 || static_cast<unsigned long>(大小) > UINT32_MAX) 关闭并中止("文件过大，无法读入字节串");
  if (std::fseek(文件, 0, SEEK_SET) != 0) 关闭并中止("读取文件字节串时无法回到文件开头");
  // Only a size of exactly 4294967295 passes the test above and stops here, since the length field
  // must also count the closing zero.
  if (static_cast<uint64_t>(大小) > 最长字节串) 关闭并中止("字节串长度超过运行时上限");
  琪语值 结果;
  char* const 去处 = 新字符串(static_cast<uint64_t>(大小), 结果);
  for (size_t 已读 = 0; 已读 < static_cast<size_t>(大小);) {
    const size_t 得 = std::fread(去处 + 已读, 1, 大小 - 已读, 文件);
    // Reading nothing before the expected size means an error or a file that has shrunk. An empty
    // file never enters the loop.
    if (得 == 0) 关闭并中止("读取文件字节串时未能读完整个文件");
    已读 += 得;
  }
  if (std::fclose(文件) != 0) 报错并中止("关闭已读取文件失败");
  return 结果;
}

琪语值 琪语_同步删除文件(琪语值 路径) {
  if (const 系统::故障 错 = 系统::删文件(路径之(路径))) 因故中止(错, 路径之(路径));
  return 空值;
}

琪语值 琪语_同步写入文件(琪语值 路径, 琪语值 文) {
  if (const 系统::故障 错 = 系统::写文件(路径之(路径), 文本(文))) 因故中止(错, 路径之(路径));
  return 空值;
}

琪语值 琪语_同步写入文件字节串(琪语值 路径, 琪语值 字节串) {
  const 系统::写入措辞 措辞{"写入文件字节串失败", "关闭已写入文件失败"};
  // The whole byte string is written, zero bytes included, whereas the text version stops at the
  // first zero: for "ab", a zero and "cd" it writes 2 bytes, and this one 5.
  if (const 系统::故障 错 = 系统::写文件(路径之(路径), 字节(字节串), 措辞)) 因故中止(错, 路径之(路径));
  return 空值;
}

琪语值 琪语_同步列出文件夹(琪语值 路径) {
  系统::文件夹列表 列表(路径之(路径));
  系统::缓冲 名称们;
  size_t 数量 = 0;
  size_t 所需 = 0;
  while (const auto 条目 = 列表.下一项()) {
    // A file name cannot contain a zero byte, so it serves as separator. The explicit length
    // matters, as a view made from the bare literal would be empty.
    名称们.追加(条目->名称).追加(std::string_view("\0", 1));
    ++数量;
    所需 += 字符串块大小(条目->名称.size());
  }
  if (const 系统::故障 错 = 列表.结果()) 因故中止(错, 路径之(路径));
  // The names were gathered outside the heap because their count and sizes are known only now. One
  // check covers everything: "a.txt" and "b" need 32 bytes each and their array 64, so 128.
  确保空间(所需 + 数组形式大小(数量));
  琪语值* 元素;
  const 琪语值 结果 = 新数组形式(数量, 元素);
  const char* 名 = 名称们.文本();
  for (size_t 序 = 0; 序 < 数量; ++序) {
    const std::string_view 此名(名);
    元素[序] = 新字符串(此名);
    名 += 此名.size() + 1;
  }
  return 结果;
}

琪语值 琪语_路径是文件夹(琪语值 路径) {
  return 爻值(S_ISDIR(状态或中止(路径之(路径), "无法读取路径状态：", "判断路径是否为文件夹失败").st_mode));
}

琪语值 琪语_路径是普通文件(琪语值 路径) {
  return 爻值(S_ISREG(状态或中止(路径之(路径), "无法读取路径状态：", "判断路径是否为普通文件失败").st_mode));
}

琪语值 琪语_路径存在(琪语值 路径) {
  struct stat 状态;
  // Any failure of stat counts as absent, including a symbolic link whose target is missing or a
  // directory that may not be searched.
  return 爻值(stat(路径之(路径), &状态) == 0);
}

琪语值 琪语_获取文件修改时间(琪语值 路径) {
  return 整数值(状态或中止(路径之(路径), "无法读取文件状态：", "获取文件修改时间失败").st_mtime);
}

琪语值 琪语_获取当前工作目录() {
  char 路径[1024];
  if (getcwd(路径, sizeof 路径) == nullptr) 报错并中止("无法获取当前工作目录");
  return 新字符串(路径);
}

琪语值 琪语_切换当前工作目录(琪语值 路径) {
  if (chdir(路径之(路径)) == 0) {
    // The 32 bytes are the pair's two slots, reserved together with the string that goes into it.
    确保空间(32 + 字符串块大小(0));
    return 对子(整数值(0), 新字符串(""));
  }
  // Saved at once, because later library calls may overwrite errno.
  const int 错误号 = errno;
  const char* 说明 = std::strerror(错误号);
  确保空间(32 + 字符串块大小(std::strlen(说明)));
  return 对子(整数值(错误号), 新字符串(说明));
}

琪语值 琪语_路径可执行(琪语值 路径) { return 爻值(系统::路径可执行(路径之(路径))); }

琪语值 琪语_查找可执行程序(琪语值 名称) {
  系统::缓冲 结果;
  const bool 找到 = 系统::查找可执行程序(路径之(名称), 结果);
  确保空间(32 + 字符串块大小(结果.长度()));
  return 对子(爻值(找到), 新字符串(结果.视图()));
}

琪语值 琪语_路径为符号链接(琪语值 路径) {
  struct stat 状态;
  if (lstat(路径之(路径), &状态) == 0) return 爻值(S_ISLNK(状态.st_mode));
  // A missing path is simply not a link; other failures, such as a denied directory, end the
  // program.
  if (errno == ENOENT) return 爻值(false);
  报错并中止("无法检查路径的符号链接状态");
}

琪语值 琪语_取得真实路径(琪语值 路径) {
  系统::缓冲 结果;
  if (const 系统::故障 错 = 系统::真实路径(路径之(路径), 结果)) 因故中止(错, 路径之(路径));
  return 从缓冲(结果);
}

#ifdef __wasi__
琪语值 琪语_存放包上下文(琪语值) { 报错并中止("网页汇编程序不支持包上下文"); }
#else
琪语值 琪语_存放包上下文(琪语值 文) {
  系统::缓冲 路径;
  if (const 系统::故障 错 = 系统::存放包上下文(字节(文), 路径)) 因故中止(错, "");
  return 从缓冲(路径);
}
#endif
