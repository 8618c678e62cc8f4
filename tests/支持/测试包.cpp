#include "tests/支持/测试包.h"

#include <fmt/core.h>

#include <filesystem>
#include <stdexcept>

#include "tests/支持/环境.h"

namespace 琪::测试 {

void 准备运行时工作目录() {
  namespace fs = std::filesystem;
  fs::create_directories("运行时支持库");
  for (std::string_view 项 : {"运行时支持库/原生", "运行时支持库/运行时.mk"}) {
    if (!fs::is_symlink(项)) fs::create_symlink(源码路径(项), 项);
  }
  // make cannot name a target whose path holds a blank, so the shared objects are reached through a link.
  fs::create_directories(构建路径("运行时库对象"));
  if (!fs::is_symlink("运行时库对象")) fs::create_symlink(构建路径("运行时库对象"), "运行时库对象");
  写入("makefile", "QY_RUNTIME_OBJ := 运行时库对象\ninclude 运行时支持库/运行时.mk\n");
  // Tests run side by side, and share the objects.
  命令结果 果 = 运行命令(fmt::format("flock {} make -s -j4 --no-print-directory qy_runtime_lib",
                                     加引号(构建路径("运行时库对象.lock"))));
  if (果.状态 != 0) throw std::runtime_error("the runtime libraries: " + 果.输出 + 果.错误);
}

namespace {

// The package file of `名` in the folder `夹` ("" for the working directory), its two descriptions, and
// the dependency list `依赖` when there is one.
void 写包(const std::string& 夹, std::string_view 名, std::string_view 所有者, std::string_view 说明,
          std::string_view 依赖) {
  写入(fmt::format("{}{}。包。琪", 夹, 名),
       fmt::format(
           "「名称」者『{0}』也。\n「所有者」者『{1}』也。\n「版本」者『0.1.0』也。\n「简介」者『{0}』也。\n"
           "「说明」者「典」【「汉语」者『{2}.汉语.md』也，「文言」者『{2}.文言.md』也】也。\n"
           "「类型」者「典」【「种类」者「库」也】也。\n{3}",
           名, 所有者, 说明, 依赖));
  写入(fmt::format("{}{}.汉语.md", 夹, 说明), "");
  写入(fmt::format("{}{}.文言.md", 夹, 说明), "");
}

}  // namespace

void 写包描述() { 写包("", "测试", "琪语", "说明", ""); }

void 写依赖标准库的包() {
  std::filesystem::copy(源码路径("标准库"), "标准库", std::filesystem::copy_options::recursive);
  写用包();
}

void 写用包() {
  写包("用/", "用", "我", "用",
       "「依赖」者「列」【「典」【「所有者」者『琪语』也，「包」者『标准库』也】】也。\n");
}

}  // namespace 琪::测试
