/*
 * Runs external programs through the operating-system layer, either capturing both outputs or
 * passing them on. The two 成功运行 functions share 获取输出 and put the captured text into the error they
 * raise, while 运行并传递输出 leaves the exit code to its caller.
 */
#include "基础/子进程.h"

#include <cstdio>

#include "基础/文件.h"
#include "基础/文本.h"
#include "基础/错误.h"
#include "运行时支持库/原生/系统/进程.h"

namespace 琪 {
namespace {

// The pointers borrow from 程序 and 诸参数, which must outlive the array and stay unchanged; the
// closing null marks its end, as in an argv.
std::vector<const char*> 命令词(const std::string& 程序, const std::vector<std::string>& 诸参数) {
  std::vector<const char*> 诸词{程序.c_str()};
  for (const std::string& 参数 : 诸参数) 诸词.push_back(参数.c_str());
  诸词.push_back(nullptr);
  return 诸词;
}

struct 运行结果 {
  bool 成功;
  std::string 输出文字;
};

运行结果 获取输出(const std::string& 程序, const std::vector<std::string>& 诸参数) {
  系统::子进程输出 输出;
  确认无故障(系统::运行并获取输出(命令词(程序, 诸参数).data(), 输出));
  return {输出.成功, fmt::format("标准输出：{}\n错误输出：{}", 输出.标准输出.视图(), 输出.错误输出.视图())};
}

}  // namespace

void 成功运行(const std::string& 程序, const std::vector<std::string>& 诸参数) {
  const auto [成功, 输出文字] = 获取输出(程序, 诸参数);
  if (!成功) 发生事故("命令执行失败：\n{} {}\n{}", 程序, 间合(" ", 诸参数), 输出文字);
}

void 成功运行并打印结果(const std::string& 程序, const std::vector<std::string>& 诸参数) {
  const std::string 命令 = 程序 + " " + 间合(" ", 诸参数);
  // The command appears before it starts, its outputs only once it has ended.
  fmt::print(stderr, "{}  \n", 命令);
  const auto [成功, 输出文字] = 获取输出(程序, 诸参数);
  fmt::print(stderr, "{}\n", 输出文字);
  if (!成功) 发生事故("命令执行失败{}\n{}", 命令, 输出文字);
}

int 运行并传递输出(const std::string& 程序, const std::vector<std::string>& 诸参数, const std::string& 文件) {
  return 系统::运行并传递输出(命令词(程序, 诸参数).data(), 文件.empty() ? nullptr : 文件.c_str());
}

std::optional<std::string> 查找可执行程序(const std::string& 名称) {
  系统::缓冲 结果;
  if (!系统::查找可执行程序(名称.c_str(), 结果)) return std::nullopt;
  return std::string(结果.视图());
}

}  // namespace 琪
