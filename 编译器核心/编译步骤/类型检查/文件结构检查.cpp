/*
 * Checks the definitions of one file in order, each in the environment built from those before it.
 * Definitions, constructors and file references are checked by separate paths that meet in one
 * step, which extends the environment and two parallel lists: the checked items and the terms for
 * erasure. A transparent redefinition of an old builtin skips that step and only records a
 * substitution for later items. Once the items are done, the erasure terms must have no free
 * variables.
 */
#include <fmt/format.h>

#include <algorithm>

#include "基础/散列表.h"
#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译数据/抽象绑定树结构/查询.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"
#include "编译器核心/编译数据/语言服务信息/语言服务信息.h"
#include "编译器核心/编译步骤/类型检查/类型检查.h"
#include "编译器核心/编译步骤/类型检查/类型检查内部.h"

namespace 琪 {
namespace {

// The first occurrence of a name stays in its place: 甲, 乙, 甲 gives 甲, 乙.
std::vector<名称> 移除重复(std::vector<名称> 名们) {
  散列集<名称> 见过;
  std::erase_if(名们, [&](名称 名) { return !见过.insert(名).second; });
  return 名们;
}

/// The builtin that an old transparent redefinition of 阳, 阴 or 元 stood for.
std::optional<内建常量> 兼容旧内建常量重定义(定义透明性 透明性, 名称 名) {
  if (透明性 != 定义透明) return {};
  if (名 == "阳") return 内建爻阳;
  if (名 == "阴") return 内建爻阴;
  if (名 == "元") return 内建有元;
  return {};
}

/// The type a constructor builds, as far as its ordinal goes: a constructor node or a reference.
表达式 构造器所属类型头(const 表达式& 类) {
  检查栈深();
  if (类.是(节点::箭头类型节点)) {
    if (类.子数() == 0) 发生事故("构造器箭头类型缺少值域");
    // The last child is the result, so 甲 → 乙 → 列(甲) leads to 列(甲) and from there to its head 列.
    return 构造器所属类型头(类[类.子数() - 1]);
  }
  if (类.是(节点::隐式派类型节点, 1)) {
    // The head of the body does not depend on the binders' names, so they are not opened.
    const 表达式* 体 = &类[0];
    for (int64_t 层 = 0; 层 < 类->数() && 体->是(节点::绑定); ++层) 体 = &体->绑定体();
    return 构造器所属类型头(*体);
  }
  if (类.是(节点::函数调用) && 类.子数() > 0) return 类[0];
  return 类;
}

/// A constructor head that ordinals are counted by. Opaque definitions stand as references, and a type that
/// is one must tell its constructors apart too.
struct 类型头键 {
  bool operator==(const 类型头键&) const = default;

  节点 种;
  名称 文件;
  名称 名;
};

struct 类型头键散列 {
  size_t operator()(const 类型头键& 键) const noexcept {
    return std::hash<名称>()(键.文件) * 31 + std::hash<名称>()(键.名) * 7 + size_t(键.种);
  }
};

// Without a key the constructor's type has no counter, and the caller leaves the ordinal at 1.
std::optional<类型头键> 构造器类型头键(const 表达式& 类) {
  const 表达式 头 = 构造器所属类型头(类);
  if (头.是(节点::唯一构造器节点)) return 类型头键{节点::唯一构造器节点, 头->文件名(), 头->定义名()};
  if (头.是(节点::文件定义引用节点, 0)) return 类型头键{节点::文件定义引用节点, 头->文件名(), 头->定义名()};
  return {};
}

class 文件结构检查 {
 public:
  文件结构检查(上下文& 境, 名称 文件名) : 境_(境), 文件名_(文件名), 环境_(默认命名环境(境)) {}

  文件结构检查结果 检查(const 文件定义列& 定义列) {
    // Substitution happens item by item, so a recorded redefinition reaches only the items after
    // it.
    for (const 文件定义& 项 : 定义列) 检查项(项.名, 替换旧内建(项.式));
    检查文件定义列无自由变量();
    // The result is moved out, so an object serves for a single call.
    return std::move(果_);
  }

 private:
  表达式 替换旧内建(const 表达式& 式) const {
    表达式 果 = 式;
    for (const auto& [名, 内建式] : 旧内建们_) 果 = 式有名替换(内建式, 名, 果);
    return 果;
  }

  void 检查项(名称 名, const 表达式& 式) {
    if (式.是(节点::定义声明近似类型节点, 2)) return 检查定义(名, 式);
    if (式.是(节点::构造声明近似类型节点, 1)) return 检查构造器(名, 式[0]);
    if (式.是(节点::文件引用节点, 0)) return 添加(名, 式, 内建(内建有元));
    发生事故("文件定义列项不符合规范：{} = {}", 名, 式);
  }

  void 检查定义(名称 名, const 表达式& 式) {
    const 定义透明性 透明性 = 式->透明性();
    if (std::optional<内建常量> 旧 = 兼容旧内建常量重定义(透明性, 名)) {
      非常粗略调试打印行(境_, [&] { return fmt::format("警告：忽略旧内建常量透明重定义：{}", 名); });
      // The redefinition's own value is not checked and gets no entry in either list; later uses
      // of the name become the builtin itself.
      旧内建们_.emplace_back(名, 内建(*旧));
      return;
    }
    const 表达式 &声明类 = 式[0], &新定义 = 式[1];
    表达式 类, 物;
    if (透明性 == 定义透明) {
      // A transparent definition is itself a type: its value is checked as one, and the declared
      // type is not consulted.
      表达式 展开后定义 = 展开透明定义引用(境_, 环境_, 进行类型类型检查(境_, 环境_, 新定义));
      std::vector<名称> 自由变量们 = 移除重复(读取式自由变量(展开后定义));
      // Names that the environment knows are excused here, but the final check over the erasure
      // terms makes no such exception.
      std::erase_if(自由变量们, [&](名称 自由名) { return 环境_.含名称(自由名); });
      if (!自由变量们.empty()) {
        发生事故("透明类型定义含有自由变量：{}；定义：{}；检查后定义：{}", 名称间合("，", 自由变量们), 新定义,
                 展开后定义);
      }
      类 = 式节点(节点::类型定义节点, {展开后定义});
      物 = std::move(展开后定义);
    } else if (声明类.是(节点::近似类型占位节点, 0)) {
      类及物 合成 = 进行对象类型合成(境_, 环境_, 新定义);
      类 = 展开透明定义引用(境_, 环境_, 合成.类);
      物 = std::move(合成.物);
    } else {
      类 = 展开透明定义引用(境_, 环境_, 进行类型类型检查(境_, 环境_, 声明类));
      // A recursive node gets the checked and unfolded declared type as its first child, whatever
      // stood there before, so that both agree when the body is checked.
      表达式 体 = 新定义.是(节点::递归节点, 2) ? 式节点(节点::递归节点, {类, 新定义[1]}) : 新定义;
      物 = 进行对象类型检查(境_, 环境_, 体, 类);
    }
    记录定义悬停(境_, 文件名_, 名, 类);
    // A type definition node is the whole item by itself; otherwise the item pairs the type with
    // the checked value.
    表达式 定义项 = 类.是(节点::类型定义节点, 1) ? 类 : 构造检查后普通定义项(类, 物);
    添加(名, 定义项, 物);
  }

  void 检查构造器(名称 名, const 表达式& 实现) {
    if (!实现.是(节点::唯一构造器节点, 1)) 发生事故("构造器实现节点不符合规范：{}", 实现);
    if (实现->定义名() != 名) 发生事故("构造器实现名称不匹配：{} 与 {}", 名, 实现->定义名());
    表达式 类 = 展开透明定义引用(境_, 环境_, 进行类型类型检查(境_, 环境_, 实现[0]));
    记录定义悬停(境_, 文件名_, 名, 类);
    int64_t 序数 = 1;
    // Ordinals count from 1 separately for each type head. If constructors of 甲, 乙 and 甲 follow
    // one another, they get 1, 1 and 2, so reordering the constructors of a type changes their
    // ordinals.
    if (std::optional<类型头键> 键 = 构造器类型头键(类)) 序数 = ++构造器个数_[*键];
    表达式 定义项 = 式节点(节点名称::唯一构造器节点(序数, 实现->文件名(), 名), {类});
    添加(名, 定义项, 定义项);
  }

  void 添加(名称 名, const 表达式& 定义项, const 表达式& 擦除项) {
    // The index is the list's size before the push, 0 for the first item, so this must run before
    // the lists grow. The environment is extended only now, after the item's own check.
    类及物 条 = 检查后定义项类及物(文件名_, 名, int64_t(果_.检查后定义.size()), 定义项);
    环境_ = 环境_.前加(文件定义条目(文件名_, 名, std::move(条.类), std::move(条.物)));
    果_.检查后定义.push_back({名, true, 定义项});
    果_.擦除输入.push_back({名, true, 擦除项});
  }

  void 检查文件定义列无自由变量() const {
    for (const 文件定义& 项 : 果_.擦除输入) {
      std::vector<名称> 自由变量们 = 移除重复(读取式自由变量(项.式));
      if (自由变量们.empty()) continue;
      发生事故("文件结构检查后定义含有自由变量：{}：{}；自由变量：{}；定义：{}", 文件名_, 项.名,
               名称间合("，", 自由变量们), 项.式);
    }
  }

  上下文& 境_;
  名称 文件名_;
  命名环境 环境_;
  文件结构检查结果 果_;
  散列表<类型头键, int64_t, 类型头键散列> 构造器个数_;
  std::vector<std::pair<名称, 表达式>> 旧内建们_;
};

}  // namespace

文件结构检查结果 进行文件结构检查顶层(上下文& 境, 名称 文件名, const 文件定义列& 定义列) {
  try {
    return 文件结构检查(境, 文件名).检查(定义列);
  } catch (事故& 错) {
    错.消息 += fmt::format("\n在检查文件结构时，文件名： {}", 文件名);
    throw;
  }
}

}  // namespace 琪
