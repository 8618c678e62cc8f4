/*
 * Keeps environments as chains of linked cells in a store shared by everything grown from one
 * root. The store holds a single hash index, which describes one chain at a time, so a lookup
 * first moves it to the asking chain. Even the const lookups therefore change state that sibling
 * environments share. The free functions are built on extending, looking up and listing.
 */
#include "编译器核心/编译数据/抽象绑定树结构/命名环境.h"

#include <deque>

#include "基础/散列表.h"
#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译数据/抽象绑定树结构/查询.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"

namespace 琪 {

struct 命名环境::格 {
  条目 项;
  const 格* 前;
  /// The newest older entry with the same name.
  const 格* 被遮蔽;
  size_t 长度;
};

struct 命名环境::仓库 {
  static size_t 长度(const 格* 头) { return 头 ? 头->长度 : 0; }

  /// Makes the index that of the environment `目标`: back to the common ancestor, then forward.
  void 移至(const 格* 目标) {
    // The longer side steps back first, so both meet at the common ancestor. With chains a→b
    // (current) and a→c (target), b is undone, c is queued, and the loop stops at a.
    for (const 格* 来路 = 目标; 当前 != 来路;) {
      if (长度(当前) >= 长度(来路)) {
        // This may leave a null under the name, which `最新` returns just as it does for a name
        // never indexed.
        索引[当前->项.名] = 当前->被遮蔽;
        当前 = 当前->前;
      } else {
        待入.push_back(来路);
        来路 = 来路->前;
      }
    }
    // Cells were queued newest first, so taking them from the back lets the newest of several
    // equal names win.
    for (; !待入.empty(); 待入.pop_back()) 索引[待入.back()->项.名] = 待入.back();
    当前 = 目标;
  }

  const 格* 最新(const 格* 头, 名称 名) {
    if (头 != 当前) 移至(头);
    auto 处 = 索引.find(名);
    return 处 == 索引.end() ? nullptr : 处->second;
  }

  // A deque, because cells point at each other and appending must not move them.
  std::deque<格> 格们;
  散列表<名称, const 格*> 索引;
  const 格* 当前 = nullptr;
  std::vector<const 格*> 待入;
};

命名环境::命名环境() : 库_(std::make_shared<仓库>()) {}

命名环境 命名环境::前加(条目 项) const {
  const 格* 被遮蔽 = 库_->最新(头_, 项.名);
  库_->格们.push_back({std::move(项), 头_, 被遮蔽, 仓库::长度(头_) + 1});
  return {库_, &库_->格们.back()};
}

const 条目* 命名环境::查找本地(名称 名) const { return 查找文件定义({}, 名); }

const 条目* 命名环境::查找文件定义(名称 文件名, 名称 定义名) const {
  const 格* 处 = 库_->最新(头_, 定义名);
  while (处 && 处->项.文件名 != 文件名) 处 = 处->被遮蔽;
  return 处 ? &处->项 : nullptr;
}

std::vector<const 条目*> 命名环境::条目们() const {
  std::vector<const 条目*> 项们;
  for (const 格* 处 = 头_; 处; 处 = 处->前) 项们.push_back(&处->项);
  return 项们;
}

std::string 条目表示(const 条目& 项) {
  if (项.是本地条目()) return fmt::format("{}：{}", 项.名, 项.类);
  return fmt::format("文件定义：{}：{}：{}", 项.文件名, 项.名, 项.类);
}

std::string 命名环境表示(const 命名环境& 环境) {
  std::string 文;
  for (const 条目* 项 : 环境.条目们()) 文.append(文.empty() ? "" : "\n").append(条目表示(*项));
  return 文;
}

表达式 解析单个名称(const 命名环境& 环境, 名称 名) {
  const 条目* 项 = 环境.查找本地(名);
  return 项 ? 项->类 : 表达式();
}

表达式 找到名称(const 命名环境& 环境, 名称 名) {
  if (表达式 类 = 解析单个名称(环境, 名)) return 类;
  发生事故("未找到名称：{}在以下环境中：换行{}", 名, 环境);
}

std::vector<名称> 命名环境获取所有名称(const 命名环境& 环境) {
  std::vector<名称> 名们;
  for (const 条目* 项 : 环境.条目们()) {
    if (项->是本地条目()) 名们.push_back(项->名);
  }
  return 名们;
}

命名环境 默认命名环境(上下文& 境) {
  命名环境 环境;
  for (auto 常量 = 所有内建常量.rbegin(); 常量 != 所有内建常量.rend(); ++常量) {
    名称 名 = 境.名(内建常量表示(*常量));
    环境 = 环境.前加(本地条目(名, 内建物类型(境, *常量)));
  }
  return 环境;
}

已添声明 添加声明(上下文& 境, const 命名环境& 环境, 名称 名, const 表达式& 类) {
  // Only a local entry makes the name taken; a file definition of the same name does not.
  名称 新名 = 环境.含名称(名) ? 境.下个字符序数(名) : 名;
  详细调试打印行(境, "添加声明{}，类：{}", 名, 类);
  编译调试打印行(境, "env_add", "添加声明{}，类：{}", 名, 类);
  return {新名, 环境.前加(本地条目(新名, 类))};
}

命名环境 添加声明不改变名(上下文& 境, std::string_view 前缀, const 命名环境& 环境, 名称 名,
                          const 表达式& 类) {
  已添声明 果 = 添加声明(境, 环境, 名, 类);
  if (果.名 != 名) 发生事故("{}重复的名称：{}", 前缀, 名);
  return std::move(果.环境);
}

命名环境 添加模式匹配声明(上下文& 境, 命名环境 环境, const 表达式& 模式) {
  for (名称 名 : 读取模式匹配新变量(模式))
    环境 = 添加声明不改变名(境, "119", 环境, 名, 式节点(节点::待定节点));
  return 环境;
}

}  // namespace 琪
