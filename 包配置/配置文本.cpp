/*
 * Reads a package description by lexing and parsing it as source, then turns each definition's
 * tree into a plain value without evaluating anything. 解码顶层定义 checks the form of a statement and
 * hands its right side to 解码配置表达式, which recurses through the list and dictionary decoders.
 * Repeated names are looked for once per dictionary, after its fields are decoded.
 */
#include "包配置/配置文本.h"

#include <algorithm>

#include "基础/散列表.h"
#include "基础/文件.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译步骤/语法分析/编译单元解析.h"
#include "编译器核心/编译步骤/语法分析/词法分析.h"

namespace 琪 {
namespace {

bool 是变量(const 表达式& 式, std::string_view 名) { return 式.是(节点::自由变量) && 式.变量名() == 名; }

bool 是不透明定义(const 表达式& 式, size_t 子式数) {
  return 式.是(节点::定义声明近似类型节点, 子式数) && 式->透明性() == 定义不透明;
}

bool 是近似类型占位式(const 表达式& 式) { return 式.是(节点::近似类型占位节点, 0); }

bool 是显式参数(const 表达式& 式) { return 式.是(节点::参数节点, 1) && 式->参式() == 显式; }

// A list is a chain of such calls: two elements 甲 and 乙 are 缀(甲, 缀(乙, 罄)), with both arguments
// explicit.
bool 是列单元(const 表达式& 式) {
  return 式.是(节点::函数调用, 3) && 是变量(式[0], "缀") && 是显式参数(式[1]) && 是显式参数(式[2]);
}

// Raises for the name that stands last among those that recur later, as adding each field in front of the
// dictionary of the fields after it would.
配置典 查重(配置典 典) {
  // Holds views into the names of 典, which must not change during the loop. For the fields 甲, 乙,
  // 甲, 乙 the walk from the back stores 乙 and 甲, then meets 乙 at index 1 and reports that one.
  散列集<std::string_view> 后名;
  for (size_t 序 = 典.size(); 序-- > 0;) {
    if (!后名.insert(典[序].名).second) 发生事故("琪构配置含重复字段「{}」", 典[序].名);
  }
  return 典;
}

配置项 解码顶层定义(const 文件定义& 项) {
  const std::string_view 名 = 项.名.文本();
  if (!是不透明定义(项.式, 2)) 发生事故("琪构文件顶层只允许“名称者值也。”，字段「{}」不合法", 名);
  if (!是近似类型占位式(项.式[0])) 发生事故("顶层字段「{}」不得声明类型", 名);
  return {std::string(名), 解码配置表达式(项.式[1])};
}

配置项 解码内层典项(const 表达式& 式) {
  // An inner definition carries its name as the first of three children; a top-level one keeps it
  // outside the tree and has two.
  if (!是不透明定义(式, 3) || !式[0].是(节点::自由变量)) {
    发生事故("「典」【……】内只允许“名称者值也”，得到：{}", 式);
  }
  const std::string_view 名 = 式[0].变量名().文本();
  if (!是近似类型占位式(式[1])) 发生事故("内层字段「{}」不得声明类型", 名);
  return {std::string(名), 解码配置表达式(式[2])};
}

// Walks the tail iteratively, for a long list is as deep as it is long.
std::vector<配置值> 解码配置列表达式(const 表达式& 式) {
  std::vector<配置值> 元素们;
  const 表达式* 余 = &式;
  // Each argument node wraps its expression, hence the extra [0] on both head and tail.
  for (; 是列单元(*余); 余 = &(*余)[2][0]) 元素们.push_back(解码配置表达式((*余)[1][0]));
  if (!是变量(*余, "罄")) 发生事故("琪构配置只允许由「列」【……】产生的静态列，得到：{}", *余);
  return 元素们;
}

配置值 解码内建常量(const 表达式& 式) {
  switch (式->常量()) {
    case 内建爻阳: return 配置值::爻值(true);
    case 内建爻阴: return 配置值::爻值(false);
    case 内建有元: return {};
    default: 发生事故("琪构配置不支持此表达式：{}", 式);
  }
}

}  // namespace

配置值 解码配置表达式(const 表达式& 式) {
  // Nested elements and dictionary values come back through here, so the recursion is as deep as
  // the input is nested.
  检查栈深();
  const bool 无子式 = 式.子数() == 0;
  switch (式.种类()) {
    case 节点::自由变量:
      // 罄 alone is the empty list; any other bare name stays a symbol and is not resolved.
      return 式.变量名() == "罄" ? 配置值::列值({}) : 配置值::符号值(std::string(式.变量名().文本()));
    case 节点::内建节点:
      if (无子式) return 解码内建常量(式);
      break;
    case 节点::字符串节点:
      if (无子式) return 配置值::字符串值(std::string(式->串().文本()));
      break;
    case 节点::整数节点:
      if (无子式) return 配置值::整数值(式->数());
      break;
    case 节点::小数节点:
      if (无子式) return 配置值::小数值(式->小数());
      break;
    case 节点::函数调用: return 配置值::列值(解码配置列表达式(式));
    case 节点::通用序列节点:
      if (!无子式 && 是变量(式[0], "典")) {
        配置典 典;
        for (const 表达式& 项 : 式.子式().subspan(1)) 典.push_back(解码内层典项(项));
        return 配置值::典值(查重(std::move(典)));
      }
      break;
    default: break;
  }
  发生事故("琪构配置不支持此表达式：{}", 式);
}

配置根典 解析配置文本(上下文& 境, std::string_view 路径, std::string_view 文本) {
  const 表达式列 词元 = 词法解析顶层(境, 文本);
  const 文件定义列 定义列 = 抽象语法解析编译单元顶层(境, 境.名(路径), 词元);
  配置根典 典;
  for (const 文件定义& 项 : 定义列) 典.push_back(解码顶层定义(项));
  return 查重(std::move(典));
}

配置根典 解析配置文件(上下文& 境, const std::string& 路径) { return 解析配置文本(境, 路径, 读文件(路径)); }

bool 配置典含字段(const 配置典& 典, std::string_view 名) {
  return std::any_of(典.begin(), 典.end(), [&](const 配置项& 项) { return 项.名 == 名; });
}

}  // namespace 琪
