#include "tests/代码生成/支持.h"

#include <fmt/core.h>

#include <filesystem>
#include <stdexcept>

#include "tests/支持/环境.h"
#include "编译器核心/编译数据/抽象绑定树结构/绑定操作.h"

namespace 琪::测试 {

表达式 变(上下文& 境, std::string_view 名) { return 自由变量(境.名(名)); }

表达式 让(上下文& 境, std::string_view 名, const 表达式& 值, const 表达式& 体) {
  return 式节点({节点::内联虑}, {值, 进行抽象(境.名(名), 体)});
}

表达式 顺序(const 表达式& 先, const 表达式& 后) { return 式节点({节点::顺序执行节点}, {先, 后}); }

表达式 块(上下文& 境, std::string_view 标签, const 表达式& 体) {
  return 式节点({节点::拉姆达抽象续延无绑定, 境.名(标签)}, {体});
}

表达式 函数(上下文& 境, std::vector<表达式> 块们) {
  return 式节点({节点::表达式树组节点, 境.保管(std::vector<名称>{})}, 表达式段(块们));
}

表达式 节(const 节点名称& 名, std::vector<表达式> 子式) { return 式节点(名, 表达式段(子式)); }

void 准备运行时工作目录() {
  namespace fs = std::filesystem;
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

void 写包描述() {
  写入("测试。包。琪",
       "「名称」者『测试』也。\n「所有者」者『琪语』也。\n「版本」者『0.1.0』也。\n「简介」者『测试』也。\n"
       "「说明」者「典」【「汉语」者『说明.汉语.md』也，「文言」者『说明.文言.md』也】也。\n"
       "「类型」者「典」【「种类」者「库」也】也。\n");
  写入("说明.汉语.md", "");
  写入("说明.文言.md", "");
}

std::string 驱动(std::string_view 参数) {
  命令结果 果 = 运行命令(fmt::format("{} {}", 加引号(构建路径("qy编译驱动")), 参数));
  return 果.状态 == 0 ? 果.输出 : fmt::format("{}状态 {}", 果.输出, 果.状态);
}

std::string 运行(const std::string& 命令) {
  命令结果 果 = 运行命令(命令);
  if (果.状态 == 0) return 果.输出;
  return fmt::format("{}{}状态 {}", 果.输出, 果.错误, 果.状态);
}

}  // namespace 琪::测试
