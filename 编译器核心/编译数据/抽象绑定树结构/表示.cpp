#include "编译器核心/编译数据/抽象绑定树结构/表示.h"

#include "编译器核心/编译数据/抽象绑定树结构/通用值表示.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"

namespace 琪 {
namespace {

// While "log_print_tree" is listed, each tree and node kind that the notation is asked for is reported on
// entry, as a debug line whose message prints the raw value first. Otherwise the cost is one test of a list.
bool 跟踪表示中() {
  const 上下文* 境 = 上下文::本线程的();
  return 境 && 调试已启用(*境, "log_print_tree");
}

void 跟踪(const std::string& 值, std::string_view 消息) {
  std::string 时间 = 时间前缀();
  标准错误打印行("[琪语通用值打印] print_log: " + 值);
  标准错误打印行(时间.append(消息));
}

std::string 字段表示(const 节点名称& 名, 字段槽 槽) {
  switch (槽) {
    case 字段槽::串: return std::string(名.串().文本());
    case 字段槽::次串: return std::string(名.次串().文本());
    case 字段槽::数: return std::to_string(名.数());
    case 字段槽::元组长: return std::to_string(名.元组长());
    case 字段槽::小数: return fmt::format("{:f}", 名.小数());
    case 字段槽::参式: return 参式表示(名.参式());
    case 字段槽::常量: return std::string(内建常量表示(名.常量()));
    case 字段槽::透明性: return std::string(定义透明性表示(名.透明性()));
    case 字段槽::作: return std::string(结构名称操作表示(名.作()));
    case 字段槽::前注释列: return std::to_string(名.注释().前注释列.size());
    case 字段槽::后注释列: return std::to_string(名.注释().后注释列.size());
    case 字段槽::串列: return 名称间合(",", 名.串列());
    case 字段槽::方向:
    case 字段槽::范围: break;
  }
  return {};
}

void 追加节点名称表示(std::string& 文, const 节点名称& 名) {
  if (跟踪表示中()) [[unlikely]]
    跟踪(通用值表示(名), "节点名表示");
  if (名.种类() == 节点::内建节点 && 名.常量() == 内建类型元类型) {
    文 += "(Type)";
    return;
  }
  const 节点描述& 行 = 描述(名.种类());
  std::string_view 记法 = 行.记法;
  for (size_t 位; (位 = 记法.find('%')) != std::string_view::npos; 记法.remove_prefix(位 + 1)) {
    文 += 记法.substr(0, 位);
    char 修饰 = 记法[++位];
    if (修饰 > '9') ++位;
    std::string 字段 = 字段表示(名, 行.字段表[记法[位] - '0'].槽);
    if (修饰 == 'e') 字段 = 字符串表示转义(字段);
    文 += 修饰 == 'f' ? 构造器文件名表示(字段) : 字段;
  }
  文 += 记法;
}

void 追加列表示(std::string& 文, 表达式段 式们, size_t 字节上限) {
  文 += '[';
  for (size_t 序 = 0; 序 < 式们.size() && 文.size() <= 字节上限; ++序) {
    if (序 > 0) 文 += "；";
    追加表达式表示(文, 式们[序], 字节上限);
  }
  文 += ']';
}

}  // namespace

void 追加表达式表示(std::string& 文, const 表达式& 式, size_t 字节上限) {
  // A traced notation goes on past the limit, since the trace reports every subtree of the whole tree.
  if (跟踪表示中()) [[unlikely]] {
    跟踪(通用值表示(式), "表达式表示");
    字节上限 = SIZE_MAX;
  }
  检查栈深();
  if (文.size() > 字节上限) return;
  if (式.是(节点::绑定变量)) {
    文 += std::to_string(式.绑定序数());
  } else if (式.是(节点::自由变量)) {
    文.append("「 ").append(式.变量名().文本()).append(" 」");
  } else if (式.是(节点::绑定)) {
    文.append(式.可能名() ? 式.可能名().文本() : "_").append(".");
    追加表达式表示(文, 式.绑定体(), 字节上限);
  } else {
    追加节点名称表示(文, 式.节点名());
    追加列表示(文, 式.子式(), 字节上限);
  }
}

std::string 表达式表示(const 表达式& 式) {
  std::string 文;
  追加表达式表示(文, 式);
  return 文;
}

std::string 表达式列表示(表达式段 式们) {
  std::string 文;
  追加列表示(文, 式们, SIZE_MAX);
  return 文;
}

std::string 树组表示(const 表达式树组& 组) {
  std::string 文 = "[";
  for (const 文件定义& 项 : 组) {
    if (&项 != 组.data()) 文 += "；";
    文.append(项.名.文本()).append(" := ");
    追加表达式表示(文, 项.式);
  }
  return 文 + "]";
}

std::string 节点名称表示(const 节点名称& 名) {
  std::string 文;
  追加节点名称表示(文, 名);
  return 文;
}

std::string 参式表示(参数形式 参式) {
  switch (参式.种类) {
    case 参数形式::形::隐式: return "（隐式）";
    case 参数形式::形::合并式: return "（合并）";
    case 参数形式::形::多参数形: return fmt::format("（多参数,{}）", 参式.个数);
    case 参数形式::形::尾多参数形: return fmt::format("（尾多参数,{}）", 参式.个数);
    case 参数形式::形::显式: break;
  }
  return {};
}

std::string_view 定义透明性表示(定义透明性 透明性) { return 透明性 == 定义透明 ? "透明" : "不透明"; }

std::string_view 构造器文件名表示(std::string_view 路径) { return 路径.substr(路径.rfind('/') + 1); }

std::string 字符串表示转义(std::string_view 文) {
  std::string 果;
  for (size_t 位; (位 = 文.find('\n')) != std::string_view::npos; 文.remove_prefix(位 + 1)) {
    果.append(文.substr(0, 位)).append("「：换行：」");
  }
  return 果.append(文);
}

std::string 名称间合(std::string_view 分隔, std::span<const 名称> 名们) {
  std::string 文;
  for (const 名称& 名 : 名们) 文.append(&名 == 名们.data() ? "" : 分隔).append(名.文本());
  return 文;
}

}  // namespace 琪
