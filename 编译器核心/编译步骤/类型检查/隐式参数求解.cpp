#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译步骤/类型检查/类型检查内部.h"

namespace 琪 {
namespace {

/// The type of an argument that is known without checking it: that of a plain name, or no tree.
表达式 读取函数应用实参类型(上下文& 境, const 命名环境& 环境, const 表达式& 实参) {
  if (实参.是(节点::自由变量)) {
    const 条目* 项 = 环境.查找本地(实参.变量名());
    return 项 ? 项->类 : 表达式();
  }
  if (实参.是(节点::文件定义引用节点, 0))
    return 文件定义引用类及物(境, 环境, 实参->文件名(), 实参->定义名()).类;
  if (实参.是(节点::源码范围标注节点, 1)) return 读取函数应用实参类型(境, 环境, 实参[0]);
  return {};
}

// A polymorphic type on the known side is never matched.
void 尝试接地函数应用类型(上下文& 境, 匹配合一上下文& 合一, const 表达式& 含变量类, const 表达式& 类) {
  if (!类 || 是隐式派类型(类)) return;
  尝试匹配合一(境, 合一, 含变量类, 类);
}

}  // namespace

表达式列 求解函数应用隐式参数(上下文& 境, const 命名环境& 环境, const 函数应用类型骨架& 骨架,
                              表达式段 已给隐式参数们, 表达式段 显式参数们, const 表达式& 期望类) {
  匹配合一上下文 合一 = 骨架.合一;
  if (已给隐式参数们.size() > 骨架.隐式名们.size()) 发生事故("函数应用提供了过多隐式参数");
  for (size_t 序 = 0; 序 < 已给隐式参数们.size(); ++序) *合一.查找(骨架.隐式名们[序]) = 已给隐式参数们[序];
  表达式列 实参类们;
  if (!显式参数们.empty()) {
    if (骨架.参数类型们.size() != 显式参数们.size()) {
      发生事故("函数应用骨架与显式实参数量不同：参数类型个数={}，实参个数={}", 骨架.参数类型们.size(),
               显式参数们.size());
    }
    for (const 表达式& 实参 : 显式参数们) 实参类们.push_back(读取函数应用实参类型(境, 环境, 实参));
  }
  if (合一.为空()) return {};
  for (size_t 序 = 0; 序 < 实参类们.size(); ++序)
    尝试接地函数应用类型(境, 合一, 骨架.参数类型们[序], 实参类们[序]);
  尝试接地函数应用类型(境, 合一, 骨架.返回类型, 期望类);
  std::vector<名称> 未解 = 合一.未解名();
  if (!未解.empty()) {
    发生事故("函数应用的隐式参数无法完全确定：{}；匹配合一上下文：{}", 名称间合("，", 未解), 合一.表示());
  }
  表达式列 解们;
  for (size_t 序 = 已给隐式参数们.size(); 序 < 骨架.隐式名们.size(); ++序) {
    解们.push_back(*合一.查找(骨架.隐式名们[序]));
  }
  return 解们;
}

函数应用类型骨架 读取函数应用类型骨架(上下文& 境, const 表达式& 类) {
  函数应用类型骨架 骨架;
  表达式 余类 = 类;
  if (是隐式派类型(类)) {
    余类 = 类[0];
    for (int64_t 个数 = 类->数(); 个数 > 0; --个数) {
      if (!余类.是(节点::绑定)) 发生事故("隐式派值域必须是绑定");
      // Counter names are never in use, so the fresh variable cannot meet a name of the head or the scope.
      名称 名 = 境.下个字符序数("__函数应用隐式参数__");
      余类 = 式替换(自由变量(名), 余类);
      骨架.合一.添加变量(名);
      骨架.隐式名们.push_back(名);
    }
  }
  if (auto 箭头 = 拆分多参数函数类型(余类)) {
    骨架.参数类型们.assign(箭头->first.begin(), 箭头->first.end());
    骨架.返回类型 = std::move(箭头->second);
  } else {
    骨架.返回类型 = std::move(余类);
  }
  return 骨架;
}

}  // namespace 琪
