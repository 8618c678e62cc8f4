/*
 * Renders expression trees and node names as nested constructor text. 树 walks the expression, 节点名
 * turns a node's described fields into text through 字段, and both wrap their parts with 构造器, which
 * relies on 元组. Depth is passed down by value: a tuple's items lie one deeper, a constructor's
 * fields two.
 */
#include "编译器核心/编译数据/抽象绑定树结构/通用值表示.h"

#include <fmt/format.h>

namespace 琪 {
namespace {

using 文本列 = std::vector<std::string>;

constexpr int 最大深度 = 10;

// The text is already built when the depth is tested, so this shortens output but stops no
// recursion. Depth 10 still prints; 11 gives "...".
std::string 截断(int 深, std::string 文) { return 深 > 最大深度 ? "..." : std::move(文); }

std::string 整数(int64_t 数, int 深) { return 截断(深, fmt::format("整数：{}", 数)); }

// Only the length is shown, so different names of equal length print alike.
std::string 字节串(名称 串, int 深) {
  return 截断(深, fmt::format("堆字节串（长度：{}）", 串.文本().size()));
}

std::string 元组(const 文本列& 项们, int 深) {
  return 截断(深, fmt::format("元组({}): [{}]", 项们.size(), fmt::join(项们, ", ")));
}

/// A constructor counted from 0, whose fields lie two levels deeper.
std::string 构造器(auto 序, const 文本列& 字段们, int 深) {
  return 截断(深, fmt::format("<构造器({})：{}>", static_cast<int>(序) + 1, 元组(字段们, 深 + 1)));
}

template <class 类>
std::string 列(std::span<const 类> 项们, std::string (*项表示)(类, int), int 深) {
  // The depth test must come before the recursive call, whose result 截断 would drop only
  // afterwards. From depth 2 the cells lie at 2, 4, 6, 8 and 10, and the last prints as
  // "<构造器(2)：...>".
  if (项们.empty() || 深 > 最大深度) return 构造器(0, {}, 深);
  return 构造器(1, {项表示(项们[0], 深 + 2), 列(项们.subspan(1), 项表示, 深 + 2)}, 深);
}

std::string 参式(参数形式 形, int 深) {
  return 构造器(形.种类, 形.有个数() ? 文本列{整数(形.个数, 深 + 2)} : 文本列{}, 深);
}

std::string 范围(const 源码范围& 围, int 深) {
  文本列 项们{字节串(围.文件, 深 + 1)};
  for (int 数 : {围.起始行, 围.起始列, 围.结束行, 围.结束列}) 项们.push_back(整数(数, 深 + 1));
  return 元组(项们, 深);
}

std::string 字段(const 节点名称& 名, 字段槽 槽, int 深) {
  switch (槽) {
    case 字段槽::串: return 字节串(名.串(), 深);
    case 字段槽::次串: return 字节串(名.次串(), 深);
    case 字段槽::数: return 整数(名.数(), 深);
    case 字段槽::元组长: return 整数(名.元组长(), 深);
    case 字段槽::小数: return 截断(深, fmt::format("小数：{:f}", 名.小数()));
    case 字段槽::参式: return 参式(名.参式(), 深);
    case 字段槽::常量: return 构造器(名.常量(), {}, 深);
    case 字段槽::透明性: return 构造器(名.透明性(), {}, 深);
    case 字段槽::作: return 构造器(名.作(), {}, 深);
    case 字段槽::方向: return 构造器(名.方向(), {}, 深);
    case 字段槽::范围: return 范围(名.范围(), 深);
    case 字段槽::前注释列: return 列<名称>(名.注释().前注释列, 字节串, 深);
    case 字段槽::后注释列: return 列<名称>(名.注释().后注释列, 字节串, 深);
    case 字段槽::串列: return 列<名称>(名.串列(), 字节串, 深);
  }
  return {};
}

std::string 节点名(const 节点名称& 名, int 深) {
  文本列 字段们;
  for (const 节点字段& 项 : 描述(名.种类()).字段们()) 字段们.push_back(字段(名, 项.槽, 深 + 2));
  // The digits before and after a float's point are one field, a pair.
  if (名.种类() == 节点::小数节点) {
    字段们 = {字段们[0], 元组({字节串(名.串(), 深 + 3), 字节串(名.次串(), 深 + 3)}, 深 + 2)};
  }
  return 构造器(名.种类(), 字段们, 深);
}

// A name prints as constructor 1 and a missing one as 2, whereas 列 gives the empty case 1.
std::string 提示(名称 名, int 深) { return 名 ? 构造器(0, {字节串(名, 深 + 2)}, 深) : 构造器(1, {}, 深); }

// NOLINTNEXTLINE(performance-unnecessary-value-param): the signature that 列 takes
std::string 树(表达式 式, int 深) {
  if (深 > 最大深度) return "...";
  switch (式.种类()) {
    case 节点::绑定: return 构造器(1, {提示(式.可能名(), 深 + 2), 树(式.绑定体(), 深 + 2)}, 深);
    case 节点::绑定变量: return 构造器(2, {整数(式.绑定序数(), 深 + 2)}, 深);
    case 节点::自由变量: return 构造器(3, {字节串(式.变量名(), 深 + 2)}, 深);
    default: return 构造器(0, {节点名(式.节点名(), 深 + 2), 列(式.子式(), 树, 深 + 2)}, 深);
  }
}

}  // namespace

std::string 通用值表示(const 表达式& 式) { return 树(式, 0); }

std::string 通用值表示(const 节点名称& 名) { return 节点名(名, 0); }

}  // namespace 琪
