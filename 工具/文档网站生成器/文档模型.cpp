/*
 * Builds the documentation model of source files: for each path it gathers the comments of the
 * declarations by name, reads the checked definitions, and pairs each public one with its type
 * text and description. The two sides meet only through the name, so a declaration without a
 * recognised name loses its comment, and a definition without a comment gets an empty description.
 */
#include "工具/文档网站生成器/文档模型.h"

#include <algorithm>

#include "基础/文本.h"
#include "基础/路径.h"
#include "工具/文档网站生成器/类型表示.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/文件定义.h"
#include "编译器核心/编译数据/抽象绑定树结构/注释附加.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"
#include "编译器核心/编译步骤/总体过程/编译过程.h"
#include "编译器核心/编译步骤/语法分析/编译单元解析.h"

namespace 琪 {
namespace {

constexpr std::string_view 内部匿名前缀 = "《《内部匿名顶层表达式_";

void 接上说明(std::string& 说明, std::string_view 文) {
  if (!说明.empty()) 说明 += "\n\n";
  说明 += 文;
}

}  // namespace

std::string 合并注释(std::span<const 名称> 前, std::span<const 名称> 后) {
  std::string 文;
  for (std::span<const 名称> 列 : {前, 后}) {
    for (名称 注释 : 列) {
      if (非空字符串(注释.文本())) 接上说明(文, 注释.文本());
    }
  }
  return 文;
}

const 表达式& 声明真实内容(const 表达式& 声明) {
  const 表达式* 式 = &声明;
  while (式->是(节点::顶层注释节点, 1)) 式 = &(*式)[0];
  return 去除表达式表层注释(*式);
}

// The parser gives a type declaration its name and type, and a definition its name, the slot of its type and
// its value; the name comes first in every declaration.
std::optional<名称> 声明名称(const 表达式& 声明) {
  const 表达式& 式 = 声明真实内容(声明);
  if (!式.是式节点() || 式.子数() == 0) return std::nullopt;
  const 表达式& 首 = 去除表达式表层注释(式[0]);
  if (式.是(节点::构造声明近似类型节点)) {
    if (首.是(节点::唯一构造器节点)) return 首->定义名();
  } else if (式.是(节点::类型声明近似类型节点) || 式.是(节点::定义声明近似类型节点)) {
    if (首.是(节点::自由变量)) return 首.变量名();
  }
  return std::nullopt;
}

std::string 声明顶层注释(const 表达式& 声明) {
  if (!声明.是(节点::顶层注释节点, 1)) return "";
  const 注释组& 注释 = 声明->注释();
  return 合并注释(注释.前注释列, 注释.后注释列);
}

std::vector<说明对> 收集声明说明(表达式段 声明们) {
  std::vector<说明对> 说明们;
  for (const 表达式& 声明 : 声明们) {
    std::optional<名称> 名 = 声明名称(声明);
    if (!名) continue;
    std::string 说明 = 声明顶层注释(声明);
    if (非空字符串(说明)) 说明们.push_back({*名, std::move(说明)});
  }
  return 说明们;
}

说明索引 索引声明说明(std::span<const 说明对> 说明们) {
  说明索引 索引;
  // A name that occurs twice, as in a type declaration and its definition, gets both texts in the
  // order given: "甲" and "乙" become "甲", a blank line, "乙".
  for (const 说明对& 对 : 说明们) 接上说明(索引[对.名称], 对.说明);
  return 索引;
}

std::vector<说明对> 读取模块说明(上下文& 境, 名称 文件路径) {
  return 收集声明说明(源文件带顶层注释的声明(境, 文件路径));
}

bool 内部匿名名称吗(std::string_view 名称) { return 串开头是它吗(内部匿名前缀, 名称); }

std::vector<文档名称> 收集公开名称(名称 文件路径, int64_t 序数, const 文件定义列& 定义们,
                                   const 说明索引& 说明们) {
  std::vector<文档名称> 名称们;
  for (size_t 位 = 定义们.size(); 位-- > 0;) {
    const 文件定义& 定义 = 定义们[位];
    if (!定义.公开 || 内部匿名名称吗(定义.名.文本())) continue;
    // The position counts private and anonymous definitions too, so filtering must not renumber:
    // with 序数 0, a public definition after two private ones is still number 2.
    类及物 项 = 检查后定义项类及物(文件路径, 定义.名, 序数 + int64_t(位), 定义.式);
    auto 说明 = 说明们.find(定义.名);
    名称们.push_back({std::string(定义.名.文本()), 文档类型表示(项.类),
                      说明 == 说明们.end() ? std::string() : 说明->second});
  }
  // The walk ran from the last definition to the first, so this restores their order.
  std::reverse(名称们.begin(), 名称们.end());
  return 名称们;
}

std::string 相对显示路径(std::string_view 根目录, std::string_view 路径) {
  std::string 基准(根目录);
  // Without the closing separator, "/a/b" would also match "/a/bc/x"; with it, "/a/b/c/x" gives
  // "c/x" and a path outside the root stays whole.
  if (!串结尾是它吗(路径分隔符, 基准)) 基准 += 路径分隔符;
  if (!串开头是它吗(基准, 路径)) return std::string(路径);
  return std::string(路径.substr(基准.size()));
}

文档模块 构建文档模块(上下文& 境, std::string_view 根目录, const std::string& 文件路径) {
  名称 路径名 = 境.名(文件路径);
  说明索引 说明们 = 索引声明说明(读取模块说明(境, 路径名));
  const 文件定义列 定义们 = 读检查后定义类型(境, 路径名);
  std::vector<文档名称> 名称们 = 收集公开名称(路径名, 0, 定义们, 说明们);
  // An entry reached through ".." or a link is compiled under its real path and shown as it was given.
  const std::string 给定路径(源文件显示路径(境, 路径名));
  return {相对显示路径(根目录, 给定路径), 给定路径, std::move(名称们)};
}

std::vector<文档模块> 构建文档模块们(上下文& 境, std::string_view 根目录,
                                     std::span<const std::string> 路径们) {
  std::vector<文档模块> 模块们;
  模块们.reserve(路径们.size());
  for (const std::string& 路径 : 路径们) 模块们.push_back(构建文档模块(境, 根目录, 路径));
  return 模块们;
}

int64_t 统计公开名称(std::span<const 文档模块> 模块们) {
  int64_t 总数 = 0;
  for (const 文档模块& 模块 : 模块们) 总数 += int64_t(模块.名称们.size());
  return 总数;
}

}  // namespace 琪
