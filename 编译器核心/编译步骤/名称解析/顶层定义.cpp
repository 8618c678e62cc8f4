#include "编译器核心/编译步骤/名称解析/顶层定义.h"

#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"

namespace 琪 {
namespace {

bool 是递归值(const 表达式& 值, 名称 定义名) {
  return 值.是(节点::递归节点, 2) && 值[1].是(节点::绑定) && 值[1].可能名() == 定义名;
}

/// The names that the parser gives to statements that declare nothing. Their numbers depend on the run that
/// made them, so they mean nothing to another file.
bool 是匿名顶层名称(名称 名) {
  std::string_view 文 = 名.文本();
  return 文.starts_with("《《内部匿名顶层表达式_") && 文.ends_with("》》");
}

表达式 转为导出项(名称 文件名, const 文件定义& 项, int64_t 序数) {
  const 表达式& 式 = 项.式;
  if (式.是(节点::类型定义节点, 1))
    return 式节点({节点::定义声明近似类型节点, 定义透明}, {式节点(节点::近似类型占位节点), 式[0]});
  if (式.是(节点::类型判断节点) && 式.子数() >= 1)
    return 式节点({节点::定义声明近似类型节点, 定义不透明}, {式[0], 文件定义引用式(文件名, 项.名, 序数)});
  if (式.是(节点::文件引用节点, 0)) return 式;
  if (式.是(节点::唯一构造器节点, 1)) return 式节点(节点::构造声明近似类型节点, {式});
  发生事故("名称解析无法重导出检查后定义：{}，文件：{}，定义：{}", 项.名, 文件名, 式);
}

}  // namespace

表达式 进行顶层定义名称解析(上下文& 境, const 名称解析作用域& 域, bool 搜索源码, 名称 定义名,
                            const std::optional<源码范围>& 名称范围, const 表达式& 后类型, const 表达式& 值) {
  if (!是递归值(值, 定义名))
    return 进行名称解析表达式(境, 域, {.允许命名空间 = true, .搜索源码 = 搜索源码}, 值);
  名称解析选项 选项{.搜索源码 = 搜索源码, .外绑定 = 名称解析源码绑定{定义名, 名称范围}};
  表达式 新体 = 进行名称解析表达式(境, 域, 选项, 值[1].绑定体());
  return 式节点(值.节点名(), {后类型, 绑定(值[1].可能名(), std::move(新体))});
}

文件定义列 名称解析导出定义(名称 文件名, const 文件定义列& 定义列) {
  文件定义列 导出项们;
  导出项们.reserve(定义列.size());
  for (size_t 序 = 0; 序 < 定义列.size(); ++序) {
    if (是匿名顶层名称(定义列[序].名)) continue;
    导出项们.push_back({定义列[序].名, true, 转为导出项(文件名, 定义列[序], int64_t(序))});
  }
  return 导出项们;
}

}  // namespace 琪
