// Lambdas and function types. The comments on a binder end up on the node built for it.

#include <array>

#include "基础/错误.h"
#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译数据/抽象绑定树结构/注释附加.h"
#include "编译器核心/编译数据/操作符/内建操作符/内建操作符定义.h"
#include "编译器核心/编译数据/操作符/操作符操作.h"

namespace 琪 {
namespace {

表达式 拉姆达(上下文& 境, 参数形式 参式, const 表达式& 绑定式, const 表达式& 体) {
  名称 名 = 获取绑定字符串(绑定式);
  return 转移表达式表层注释(境, 绑定式, 式节点({节点::拉姆达抽象, 参式}, {进行抽象(名, 体)}));
}

表达式 隐派(上下文& 境, const 表达式& 绑定式, const 表达式& 体) {
  名称 名 = 获取绑定字符串(绑定式);
  return 转移表达式表层注释(境, 绑定式, 隐式类型函数类型(名, 体));
}

/// A dependent parameter may only range over types.
void 旧类型参数定义域检查(const 表达式& 定义域, std::string_view 符名) {
  const 表达式* 域 = &定义域;
  while (域->是(节点::带注释节点, 1)) 域 = &(*域)[0];
  if (域->是(节点::自由变量) && 域->变量名() == "元类型") return;
  if (是内建(*域, 内建类型元类型)) return;
  发生事故("{}已不再支持非元类型的依赖函数类型参数", 符名);
}

// The binder's name is neither read nor bound: the body alone stands, with the binder's comments.
表达式 阐述过期的不动点(上下文& 境, const 操作符& 符, 名称, 表达式段 操作数) {
  须有操作数(符, 操作数);
  return 转移表达式表层注释(境, 操作数[0], 操作数[1]);
}

表达式 阐述拉姆达(上下文& 境, const 操作符& 符, 名称, 表达式段 操作数) {
  须有操作数(符, 操作数);
  return 拉姆达(境, 显式, 操作数[0], 操作数[1]);
}

// The parameter type stays outside the binder.
表达式 阐述有类型的拉姆达(上下文& 境, const 操作符& 符, 名称, 表达式段 操作数) {
  须有操作数(符, 操作数);
  名称 名 = 获取绑定字符串(操作数[1]);
  表达式 拉 = 式节点({节点::拉姆达抽象带类型, 显式}, {操作数[0], 进行抽象(名, 操作数[2])});
  return 转移表达式表层注释(境, 操作数[1], 拉);
}

表达式 阐述隐拉姆达(上下文& 境, const 操作符& 符, 名称, 表达式段 操作数) {
  须有操作数(符, 操作数);
  return 拉姆达(境, 隐式, 操作数[0], 操作数[1]);
}

// The domain is checked before the binder is read, and then dropped.
表达式 阐述派函数类型(上下文& 境, const 操作符& 符, 名称, 表达式段 操作数) {
  须有操作数(符, 操作数);
  旧类型参数定义域检查(操作数[0], 符.符名);
  return 隐派(境, 操作数[1], 操作数[2]);
}

表达式 阐述隐派函数无类型类型(上下文& 境, const 操作符& 符, 名称, 表达式段 操作数) {
  须有操作数(符, 操作数);
  return 隐派(境, 操作数[0], 操作数[1]);
}

constexpr std::array<内建操作符定义, 8> 定义们{{
    {"循□以〇", 阐述过期的不动点},
    {"会□而〇", 阐述拉姆达},
    {"遇〇者□而〇", 阐述有类型的拉姆达},
    {"受□而〇", 阐述隐拉姆达},
    {"化〇而〇", 阐述普通函数类型},
    {"化〇者□而〇", 阐述派函数类型},
    {"承〇者□而〇", 阐述派函数类型},
    {"承□而〇", 阐述隐派函数无类型类型},
}};

}  // namespace

// A draft, of which the parser makes the one node of the chain (序列.cpp).
表达式 阐述普通函数类型(上下文&, const 操作符& 符, 名称, 表达式段 操作数) {
  须有操作数(符, 操作数);
  return 式节点(节点::箭头类型草稿节点, 操作数);
}

std::span<const 内建操作符定义> 内建操作符类型定义() { return 定义们; }

}  // namespace 琪
