// File-driven cases of package description files: the configuration values that a text decodes to, and the
// package record that a description file gives, or the message of the first violation.

#include "tests/支持/用例.h"
#include "包配置/包描述.h"
#include "包配置/配置文本.h"
#include "基础/文件.h"
#include "基础/文本.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"

namespace 琪::测试 {
namespace {

std::string 值表示(const 配置值& 值);

std::string 典表示(const 配置典& 典) {
  return 多态列表示([](const 配置项& 项) { return 项.名 + "：" + 值表示(项.值); }, 典);
}

std::string 值表示(const 配置值& 值) {
  switch (值.种类) {
    case 配置值::类::空: return "空";
    case 配置值::类::爻: return std::string(爻表示(值.爻));
    case 配置值::类::整数: return std::to_string(值.整数);
    case 配置值::类::小数: return 小数表示(值.小数);
    case 配置值::类::字符串: return "『" + 值.文 + "』";
    case 配置值::类::符号: return "「" + 值.文 + "」";
    case 配置值::类::列: return 多态列表示(值表示, 值.列);
    case 配置值::类::典: return "典" + 典表示(值.典);
  }
  return {};
}

std::string 配置文本(const 用例& 例) {
  上下文 境;
  std::string 果;
  for (const 配置项& 项 : 解析配置文件(境, 例.文件们.back())) 果 += 项.名 + " = " + 值表示(项.值) + "\n";
  return 果.empty() ? "（无字段）" : 果;
}

std::string 包表示(const 包& 包值) {
  auto 引用表示 = [](const 包引用& 引用) {
    return 引用.所有者 ? fmt::format("{}之{}", *引用.所有者, 引用.包名) : 引用.包名;
  };
  std::string 种类 = 包值.为库() ? "库" : fmt::format("可执行文件 {} {}", 串列表示(包值.入口()), 包值.程序());
  return fmt::format(
      "名：{}\n依赖：{}\n种类：{}\n源文件：{}\n包含目录：{}\n所有者：{}\n版本：{}\n简介：{}\n说明：{}"
      "\n系统库：{}\n",
      包值.名, 多态列表示(引用表示, 包值.依赖), 种类, 串列表示(包值.原生.源文件),
      串列表示(包值.原生.包含目录), 包值.资料.所有者, 包值.资料.版本, 包值.资料.简介,
      串列表示(包值.资料.说明), 串列表示(包值.资料.系统库));
}

std::string 包文件(const 用例& 例) {
  上下文 境;
  return 包表示(解析包文件(境, 例.文件们.back()));
}

const bool 已注册 = 注册用例("ConfigText", "tests/包配置/配置文本", 配置文本) &&
                    注册用例("PackageFile", "tests/包配置/包文件", 包文件);

}  // namespace
}  // namespace 琪::测试
