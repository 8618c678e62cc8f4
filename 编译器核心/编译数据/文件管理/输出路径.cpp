#include "编译器核心/编译数据/文件管理/输出路径.h"

#include <fmt/format.h>

#include <optional>

#include "基础/文件.h"
#include "基础/文本.h"
#include "基础/路径.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"

namespace 琪 {
namespace {

constexpr std::string_view 琪后缀 = "。琪";
constexpr std::string_view 拉丁后缀 = ".qiyu";
constexpr size_t 文件名上限 = 255;
// The folder of every file that is no 。琪 file inside the working directory. The escaped identity holds no
// ".", so no other compiler's folder can bear this name.
constexpr std::string_view 其余目录后缀 = ".其余.nosync";

/// What a run fixes when it first needs an output path.
struct 编译输出位置 {
  编译输出位置() : 当前路径(获取当前路径()) {
    const std::string 程序 = 获取本程序路径();
    const std::string 标识 = 编译器可执行文件标识(程序, 获得文件修改时间(程序));
    缓存目录 = ".qybuild/" + 标识 + ".nosync";
    其余目录 = ".qybuild/" + 标识 + std::string(其余目录后缀);
  }

  std::string 当前路径;
  std::string 缓存目录;
  std::string 其余目录;
  散列表<名称, 名称> 真实路径们;
  /// The modes under which the cache table last had its output paths set.
  std::optional<std::string> 已设定模式;
};

/// The file name of the run's package context, "" while none is active.
struct 输出包上下文 {
  std::string 缓存号;
};

/// Whether `路径` lies below `目录`, and if so the part after the folder's separator.
bool 位于目录内(std::string_view 路径, std::string_view 目录, std::string_view& 相对) {
  if (目录 == "/") {
    相对 = 路径.substr(1);
    return true;
  }
  if (!路径.starts_with(目录) || 路径.size() <= 目录.size() + 1 || 路径[目录.size()] != '/') return false;
  相对 = 路径.substr(目录.size() + 1);
  return true;
}

/// The modes of the run that get folders of their own beside the plain caches.
std::string 模式后缀(上下文& 境) {
  std::string 后缀;
  const std::string& 缓存号 = 境.部件<输出包上下文>().缓存号;
  if (!缓存号.empty()) 后缀 += "/包上下文/" + 缓存号;
  if (境.配置.生成网页汇编) 后缀 += ".wasm-wasip1-tail-call." + 标识符转义(境.配置.网页汇编工具链目录);
  if (境.配置.正在生成可移植自举包()) 后缀 += ".portable-bundle";
  return 后缀;
}

std::string 模块全局名加(std::string_view 源文件, std::string_view 种类, std::string_view 名, int64_t 序号) {
  return fmt::format("{}{}{}_{}", 当前路径转模块全局名(源文件), 种类, 标识符转义(名), 序号);
}

}  // namespace

std::string 标识符转义(std::string_view 文) {
  std::string 果;
  果.reserve(文.size());
  for (size_t 位 = 0; 位 < 文.size(); ++位) {
    if (文.substr(位).starts_with("。")) {
      果 += '_';
      位 += std::string_view("。").size() - 1;
      continue;
    }
    const char 字 = 文[位];
    const bool 换 = 字 == '-' || 字 == '.' || 字 == '/' || 字 == '*' || 字 == '%' || 字 == '+';
    果 += 换 ? '_' : 字;
  }
  return 果;
}

std::string_view 去除路径结尾琪语拓展名(std::string_view 路径) {
  if (路径.ends_with(琪后缀)) return 路径.substr(0, 路径.size() - 琪后缀.size());
  if (路径.ends_with(拉丁后缀)) return 路径.substr(0, 路径.size() - 拉丁后缀.size());
  发生事故("路径结尾不认识：{}", 路径);
}

std::string 编译器可执行文件标识(std::string_view 程序路径, int64_t 修改时间) {
  const std::string 转义 = 标识符转义(程序路径);
  const std::string 时间 = fmt::format("+{}", 修改时间);
  const size_t 固定长 = 时间.size() + 其余目录后缀.size();
  if (转义.size() + 固定长 <= 文件名上限) return 转义 + 时间;
  const std::string 散列文 = fmt::format("~{:016x}", 稳定散列(转义 + 时间));
  size_t 保留 = 文件名上限 - 固定长 - 散列文.size();
  // Never cut a character apart.
  while (保留 > 0 && (static_cast<unsigned char>(转义[保留]) & 0xC0) == 0x80) --保留;
  return 转义.substr(0, 保留) + 散列文 + 时间;
}

const std::string& 编译器缓存目录名称(上下文& 境) { return 境.部件<编译输出位置>().缓存目录; }

名称 源文件真实路径(上下文& 境, 名称 源文件) {
  编译输出位置& 位置 = 境.部件<编译输出位置>();
  auto 处 = 位置.真实路径们.find(源文件);
  if (处 != 位置.真实路径们.end()) return 处->second;
  const std::string 路径 =
      路径名是绝对路径(源文件.文本()) ? std::string(源文件.文本()) : 路径合并(位置.当前路径, 源文件.文本());
  std::string 实;
  if (路径存在(路径)) {
    实 = 真实路径(路径);
  } else {
    const std::string 文件夹(获取文件夹名(路径));
    实 = 路径存在(文件夹) ? 路径合并(真实路径(文件夹), 获取文件名(路径)) : 路径;
  }
  const 名称 实名 = 境.名(实);
  位置.真实路径们.emplace(源文件, 实名);
  return 实名;
}

std::string 获取输出文件路径(上下文& 境, std::string_view 源文件) {
  去除路径结尾琪语拓展名(源文件);
  const std::string_view 实 = 源文件真实路径(境, 境.名(源文件)).文本();
  const 编译输出位置& 位置 = 境.部件<编译输出位置>();
  std::string_view 相对;
  if (实.ends_with(琪后缀) && 位于目录内(实, 位置.当前路径, 相对)) {
    const std::string 根 = 路径合并(位置.当前路径, 位置.缓存目录 + 模式后缀(境));
    return 路径合并(根, 去除路径结尾琪语拓展名(相对));
  }
  return 路径合并(路径合并(位置.当前路径, 位置.其余目录 + 模式后缀(境)), 实);
}

std::string 获取输出代码文件路径(上下文& 境, std::string_view 源文件) {
  return 获取输出文件路径(境, 源文件) + ".ll";
}

std::string 当前输出根目录(上下文& 境) { return 境.部件<编译输出位置>().缓存目录 + 模式后缀(境); }

void 设定输出包上下文(上下文& 境, std::string 缓存号) { 境.部件<输出包上下文>().缓存号 = std::move(缓存号); }

void 确认编译缓存输出路径(上下文& 境) {
  编译输出位置& 位置 = 境.部件<编译输出位置>();
  std::string 模式 = 模式后缀(境);
  if (位置.已设定模式 == 模式) return;
  位置.已设定模式 = std::move(模式);
  境.部件<树组缓存表>().设定输出路径([&境](std::string_view 源文件) { return 获取输出文件路径(境, 源文件); });
}

std::string 当前路径转模块全局名(std::string_view 源文件) { return "琪语模块_" + 标识符转义(源文件); }

std::string 文件定义转全局名(std::string_view 源文件, std::string_view 定义名, int64_t 序号) {
  return 模块全局名加(源文件, "_定义_", 定义名, 序号);
}

std::string 文件定义转函数全局名(std::string_view 源文件, std::string_view 定义名, int64_t 序号) {
  return 模块全局名加(源文件, "_函数_", 定义名, 序号);
}

std::string 当前路径转全局函数名(std::string_view 源文件) {
  return 当前路径转模块全局名(源文件) + "_计算函数";
}

}  // namespace 琪
