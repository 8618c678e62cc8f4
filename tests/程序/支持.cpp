#include "tests/程序/支持.h"

#include <fmt/core.h>

#include <filesystem>
#include <stdexcept>

#include "tests/支持/环境.h"
#include "编译器核心/编译数据/文件管理/输出路径.h"

namespace 琪::测试 {

namespace fs = std::filesystem;

void 准备程序包() {
  写入("测试。包。琪",
       "「名称」者『测试』也。\n「所有者」者『琪语』也。\n「版本」者『0.1.0』也。\n「简介」者『测试』也。\n"
       "「说明」者「典」【「汉语」者『说明.汉语.md』也，「文言」者『说明.文言.md』也】也。\n"
       "「类型」者「典」【「种类」者「库」也】也。\n");
  写入("说明.汉语.md", "");
  写入("说明.文言.md", "");
  写入("基础。琪", 读取(源码路径("tests/程序/基础。琪")));
  fs::create_directories("运行时支持库");
  fs::create_symlink(源码路径("运行时支持库/原生"), "运行时支持库/原生");
  fs::create_symlink(源码路径("运行时支持库/运行时.mk"), "运行时支持库/运行时.mk");
  写入("makefile",
       fmt::format("QY_RUNTIME_OBJ := {}\ninclude 运行时支持库/运行时.mk\n", 构建路径("运行时库对象")));
  // Tests run side by side, and share the objects.
  命令结果 果 = 运行命令(fmt::format("flock {} make -s -j4 --no-print-directory qy_runtime_lib",
                                     加引号(构建路径("运行时库对象.lock"))));
  if (果.状态 != 0) throw std::runtime_error("the runtime libraries: " + 果.输出 + 果.错误);
}

void 清空缓存() { fs::remove_all(".qybuild"); }

void 构建程序(std::string_view 入口, std::string_view 设置) {
  命令结果 果 = 运行命令(fmt::format("{} --仅执行编译不运行=阳 --打印非常粗略调试信息=阴 {} {}",
                                     加引号(构建路径("qy编译驱动")), 设置, 加引号(入口)));
  if (果.状态 != 0) throw std::runtime_error(fmt::format("build {} {}: {}{}", 设置, 入口, 果.输出, 果.错误));
}

std::string 程序路径(std::string_view 入口) {
  const std::string 名 = fmt::format("qy_{}_琪语编译器默认执行包.exe",
                                     去除路径结尾琪语拓展名(fs::path(std::string(入口)).filename().string()));
  for (const auto& 项 : fs::recursive_directory_iterator(".qybuild")) {
    if (项.path().filename() == 名) return 项.path().string();
  }
  throw std::runtime_error("no program " + 名);
}

}  // namespace 琪::测试
