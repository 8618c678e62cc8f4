// Each case is a program of one or more files, the last of them the entry, compiled as a documentation run
// compiles it. The expected text is the compile order, the cache files of each file with its output path,
// and the checked definitions of the entry read back from its cache in a new run; or the message of a case
// whose name starts with 失败_. A case with a package description file compiles under that package's
// context.

#include "tests/支持/用例.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "tests/总体过程/支持.h"
#include "tests/支持/环境.h"
#include "基础/文件.h"
#include "基础/错误.h"
#include "构建基础/包上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译数据/文件管理/输出路径.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"

namespace 琪::测试 {
namespace {

void 准备运行(上下文& 境, const 用例& 例) {
  const auto 是包文件 = [](const std::string& 文件) { return 文件.ends_with("。包。琪"); };
  if (std::any_of(例.文件们.begin(), 例.文件们.end(), 是包文件))
    准备包上下文(境, 获取当前路径(), "", 例.文件们.back());
}

std::string 编译用例(const 用例& 例) {
  const std::string 入口 = std::filesystem::relative(例.文件们.back()).string();
  std::string 果 = "顺序：\n";
  std::vector<std::string> 顺序;
  {
    上下文 境;
    try {
      准备运行(境, 例);
      编译程序(境, 入口);
    } catch (const 事故& 错) {
      throw 事故(遮蔽序数(错.消息));
    } catch (const 致命错误& 错) {
      throw 事故("致命错误：" + 错.消息);
    }
    顺序 = 境.配置.文件编译顺序;
    for (const std::string& 文件 : 顺序) {
      果 += fmt::format("  {} → {}\n", 文件, 遮蔽缓存目录(境, 获取输出文件路径(境, 文件)));
      果 += fmt::format("    {}\n", fmt::join(缓存阶段们(境, 文件), " "));
    }
  }
  上下文 境;
  准备运行(境, 例);
  确认编译缓存输出路径(境);
  for (const 文件定义& 项 : 读检查后定义(境, 境.名(顺序.back())).组())
    果 += fmt::format("{} := {}\n", 项.名, 项.式);
  return 遮蔽序数(全部替换(std::move(果), std::filesystem::current_path().string(), "@"));
}

const bool 已注册 = 注册用例("CompileCases", "tests/总体过程/用例", 编译用例);

}  // namespace
}  // namespace 琪::测试
