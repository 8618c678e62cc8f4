#include "编译器核心/编译步骤/名称解析/名称解析.h"

#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"
#include "编译器核心/编译数据/语言服务信息/语言服务信息.h"
#include "编译器核心/编译步骤/名称解析/顶层定义.h"

namespace 琪 {
namespace {

class 文件名称解析 {
 public:
  文件名称解析(上下文& 境, 名称 文件名) : 境_(境) { 域_.文件名 = 文件名; }

  文件定义列 解析(const 文件定义列& 定义列) {
    for (const 文件定义& 项 : 定义列) 解析项(项, false);
    return std::move(果_);
  }

 private:
  // A re-exported item is not written in this file, so nothing of it is looked for in its source.
  void 解析项(const 文件定义& 项, bool 重导出) {
    const 表达式& 式 = 项.式;
    switch (式.种类()) {
      case 节点::文件命名近似类型节点:
        if (式.子数() != 0) break;
        域_.命名空间们.insert_or_assign(式->串(), 式->次串());
        return;
      case 节点::文件导入近似类型节点:
        if (式.子数() != 0) break;
        return;
      case 节点::文件打开近似类型节点:
        if (式.子数() != 0) break;
        域_.打开文件们.push_back(式->串());
        return;
      case 节点::文件导出近似类型节点:
        if (式.子数() != 0) break;
        return 解析导出(式->串());
      case 节点::文件引用节点:
        if (式.子数() != 0) break;
        return 产出(项, 式, 式);
      case 节点::构造声明近似类型节点:
        if (!式.是(节点::构造声明近似类型节点, 1) || !式[0].是(节点::唯一构造器节点, 1)) break;
        return 解析构造声明(项, 重导出);
      case 节点::定义声明近似类型节点:
        if (式.子数() != 2) break;
        return 解析定义声明(项, 重导出);
      default: break;
    }
    发生事故("名称解析遇到未知顶层定义：{} = {}", 项.名, 式);
  }

  void 解析导出(名称 文件) {
    文件定义列 导出项们 = 名称解析导出定义(文件, 读检查后定义(境_, 文件).组());
    for (const 文件定义& 项 : 导出项们) 解析项(项, true);
  }

  void 解析构造声明(const 文件定义& 项, bool 重导出) {
    if (!重导出) 查找并记录当前定义范围(境_, 项.名);
    const 表达式& 实现 = 项.式[0];
    表达式 新类型 = 进行名称解析表达式(境_, 域_, {.搜索源码 = !重导出}, 实现[0]);
    表达式 新实现 = 式节点(实现.节点名(), {新类型});
    产出(项, 式节点(项.式.节点名(), {新实现}), 当前引用(项.名));
  }

  void 解析定义声明(const 文件定义& 项, bool 重导出) {
    std::optional<源码范围> 名称范围;
    if (!重导出) 名称范围 = 查找并记录当前定义范围(境_, 项.名);
    表达式 新类型 = 进行名称解析表达式(境_, 域_, {.搜索源码 = !重导出}, 项.式[0]);
    表达式 新值 = 进行顶层定义名称解析(境_, 域_, !重导出, 项.名, 名称范围, 新类型, 项.式[1]);
    if (是裸命名空间(新值)) return 产出(项, 新值, 新值);
    表达式 新式 = 式节点(项.式.节点名(), {新类型, 新值});
    // The checker drops an old builtin's redefinition, so it takes no position among the checked ones.
    if (std::optional<内建常量> 常量 = 兼容旧内建常量(项.式->透明性(), 项.名)) {
      果_.push_back({项.名, 项.公开, std::move(新式)});
      域_.当前绑定们.emplace(项.名, 内建(*常量));
      return;
    }
    产出(项, std::move(新式), 当前引用(项.名));
  }

  表达式 当前引用(名称 名) const { return 文件定义引用式(域_.文件名, 名, 当前序数_); }

  /// Emits the definition under the next position; later uses of its name become `引用` unless an earlier
  /// definition holds the name.
  void 产出(const 文件定义& 项, 表达式 新式, 表达式 引用) {
    果_.push_back({项.名, 项.公开, std::move(新式)});
    域_.当前绑定们.emplace(项.名, std::move(引用));
    ++当前序数_;
  }

  上下文& 境_;
  名称解析作用域 域_;
  int64_t 当前序数_ = 0;
  文件定义列 果_;
};

}  // namespace

文件定义列 进行文件名称解析顶层(上下文& 境, 名称 文件名, const 文件定义列& 定义列) {
  return 文件名称解析(境, 文件名).解析(定义列);
}

}  // namespace 琪
