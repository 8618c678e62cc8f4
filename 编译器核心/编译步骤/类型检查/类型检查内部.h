#pragma once

// The judgements of the checker and the tools they share. They call each other freely; each lives in the file
// of its construct.

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "基础/函数引用.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/命名环境.h"
#include "编译器核心/编译数据/抽象绑定树结构/文件定义.h"

namespace 琪 {

// Definitions and names in the environment.

/// The type and value of the newest entry for that definition of the file being checked.
std::optional<类及物> 命名环境查找文件定义(const 命名环境& 环境, 名称 文件名, 名称 定义名);
/// The same, falling back to the checked definitions of `文件名`; raises when it is nowhere.
类及物 文件定义引用类及物(上下文& 境, const 命名环境& 环境, 名称 文件名, 名称 定义名);
/// `式` with every reference to a transparent definition or a constructor replaced by its value.
表达式 展开透明定义引用(上下文& 境, const 命名环境& 环境, const 表达式& 式);
/// A local name's type, with the name itself as its value.
std::optional<类及物> 解析单个名称及物(const 命名环境& 环境, 名称 名);
/// The local names joined by "，", as error contexts show the environment.
std::string 环境名称表示(const 命名环境& 环境);
/// Appends the context text that `文` makes to the raised message; past a megabyte of message, the contexts
/// further out are left out instead, which the message says once.
void 追加检查上下文(事故& 错, 函数引用<std::string()> 文);

// Unification.

/// The implicit variables of one argument group and what each is solved to so far. Tiny: a group has a few.
class 匹配合一上下文 {
 public:
  /// Adds `名` unsolved, or makes it unsolved again where it stands.
  void 添加变量(名称 名);
  /// The solution slot of `名` (no tree while unsolved), or null when `名` is no variable of this context.
  表达式* 查找(名称 名);
  const 表达式* 查找(名称 名) const { return const_cast<匹配合一上下文*>(this)->查找(名); }
  bool 为空() const { return 项们_.empty(); }
  /// The unsolved names, newest first.
  std::vector<名称> 未解名() const;
  /// "名=解" or "名=?" for each, newest first, joined by "；".
  std::string 表示() const;

 private:
  // Oldest first.
  std::vector<std::pair<名称, 表达式>> 项们_;
};

/// Where two types differ: the two subtrees, or only the message when `带式` is false.
struct 不相等 {
  表达式 左, 右;
  bool 带式 = true;

  std::string 消息() const;
};

/// Compares `左` with `右` up to binder hints and η, solving the unsolved variables of `合一` that stand on
/// the left. On a difference `合一` may hold partial solutions; callers that care pass a copy.
std::optional<不相等> 结构比较携上下文(上下文& 境, 匹配合一上下文& 合一, const 表达式& 左, const 表达式& 右);
/// The comparison in which no name is a variable.
std::optional<不相等> 结构比较(上下文& 境, const 表达式& 左, const 表达式& 右);

/// Solves what it can of `合一` so that `含变量类` equals `类`; leaves `合一` as it was when they differ.
void 尝试匹配合一(上下文& 境, 匹配合一上下文& 合一, const 表达式& 含变量类, const 表达式& 类);
/// Raises with both types when they differ.
void 断言类型相等(上下文& 境, const 表达式& 甲, const 表达式& 乙);
/// What `进行对象类型检查` does around the check itself, which `检查` does: the depth check, the trace and
/// the context of a failure, which show the type that `类` builds; a check that needs no whole type builds it
/// only for them.
表达式 在对象检查上下文中(上下文& 境, const 命名环境& 环境, const 表达式& 式, 函数引用<表达式()> 类,
                          函数引用<表达式()> 检查);
/// `对象` once its synthesised type equals the type it is checked against.
表达式 对象子类型检查(上下文& 境, const 表达式& 对象, const 表达式& 合成类型, const 表达式& 检查类型);

// Binders.

struct 已开声明 {
  名称 名;
  命名环境 环境;
  /// Without its binder-range annotation.
  表达式 体;
};

/// Declares the variable of `绑定式` with type `类`, opens it and records the hover of the binder's range.
已开声明 打开声明绑定(上下文& 境, const 命名环境& 环境, const 表达式& 绑定式, const 表达式& 类);
/// The body of `式` without its binder-range annotation, and the range, if it has one.
std::pair<表达式, const 源码范围*> 解开源码绑定范围标注(const 表达式& 式);
void 记录源码绑定悬停(上下文& 境, const 源码范围* 范围, const 表达式& 类);
/// `个数` nested binders opened as type variables, `检查` applied to the body, and closed again.
表达式 多个隐式抽象参数类型类型检查(上下文& 境, const 命名环境& 环境, int64_t 个数, const 表达式& 式,
                                    函数引用<表达式(const 命名环境&, const 表达式&)> 检查);
/// The body of `项绑定` checked against `类绑定` opened with the same variable of type `参数类`.
表达式 进行绑定对象类型检查(上下文& 境, const 命名环境& 环境, const 表达式& 项绑定, const 表达式& 类绑定,
                            const 表达式& 参数类);
/// The body's type and term, each closed over the variable of type `参数类`.
类及物 进行绑定对象类型合成(上下文& 境, const 命名环境& 环境, const 表达式& 项绑定, const 表达式& 参数类);

// The judgements.

/// The elaborated form of a type.
表达式 进行类型类型检查(上下文& 境, const 命名环境& 环境, const 表达式& 类型);
/// Whether `式` is the type of types or a variable of it; nothing is unfolded.
bool 类型式是元类型(const 命名环境& 环境, const 表达式& 式);
表达式 进行类型构造器应用检查(上下文& 境, const 命名环境& 环境, const 表达式& 调用);

类及物 进行对象类型合成(上下文& 境, const 命名环境& 环境, const 表达式& 式);
/// The type of component `序数` of a tuple type, which must be a tuple type node as it stands.
表达式 元组分量类型(const 表达式& 元组类, int64_t 序数);
表达式 进行对象类型检查(上下文& 境, const 命名环境& 环境, const 表达式& 式, const 表达式& 类);
/// A head whose type is implicitly polymorphic gets its implicit arguments when `类` is not.
表达式 检查隐式头或子类型(上下文& 境, const 命名环境& 环境, const 表达式& 名物, const 表达式& 名类,
                          const 表达式& 类);
/// A λ (with one child) or a typed λ (with two) checked against `类`.
表达式 进行拉姆达检查(上下文& 境, const 命名环境& 环境, const 表达式& 式, const 表达式& 类);

/// The type and checked tree of the value an inline let binds; a recursive value is checked against its
/// stated type.
类及物 内联虑值类及物(上下文& 境, const 命名环境& 环境, const 表达式& 值);

// The compound forms checked against `类`; each takes a node of the shape its kind requires.
表达式 检查内联虑(上下文& 境, const 命名环境& 环境, const 表达式& 式, const 表达式& 类);
表达式 检查内联虑带类型(上下文& 境, const 命名环境& 环境, const 表达式& 式, const 表达式& 类);
表达式 检查递归(上下文& 境, const 命名环境& 环境, const 表达式& 式, const 表达式& 类);
表达式 检查顺序执行(上下文& 境, const 命名环境& 环境, const 表达式& 式, const 表达式& 类);
表达式 检查类型判断(上下文& 境, const 命名环境& 环境, const 表达式& 式, const 表达式& 类);
表达式 检查爻分支(上下文& 境, const 命名环境& 环境, const 表达式& 式, const 表达式& 类);
表达式 检查模式匹配(上下文& 境, const 命名环境& 环境, const 表达式& 式, const 表达式& 类);
表达式 检查元组构造(上下文& 境, const 命名环境& 环境, const 表达式& 式, const 表达式& 类);
表达式 检查元组解构(上下文& 境, const 命名环境& 环境, const 表达式& 式, const 表达式& 类);
表达式 检查外部调用(上下文& 境, const 命名环境& 环境, const 表达式& 式, const 表达式& 类);
表达式 检查解析后外部调用(上下文& 境, const 命名环境& 环境, const 表达式& 式, const 表达式& 类);

// Applications.

struct 脊项 {
  参数形式 形;
  表达式 参数;
};
using 脊段 = std::span<const 脊项>;

struct 头与脊 {
  表达式 头;
  std::vector<脊项> 脊;
};

/// The head of a call and its arguments with their forms; anything else is a head with no arguments.
头与脊 收集函数调用头脊(const 表达式& 式);

struct 函数应用类型骨架 {
  匹配合一上下文 合一;
  /// The fresh variables of the outermost implicit binders, in binder order.
  std::vector<名称> 隐式名们;
  表达式列 参数类型们;
  表达式 返回类型;
};

/// The outermost implicit binders of `类` opened as fresh variables that `已占用` does not claim, and the
/// first arrow layer under them.
函数应用类型骨架 读取函数应用类型骨架(上下文& 境, const 表达式& 类, 函数引用<bool(名称)> 已占用);
/// Whether `名` is a local of `环境` or a free name of `头物` or of `期望类` (which may be no tree).
bool 函数应用已占用名(const 命名环境& 环境, const 表达式& 头物, const 表达式& 期望类, 名称 名);

struct 函数应用参数组 {
  表达式列 隐式参数们;
  表达式列 显式参数们;
  脊段 剩余脊;
};

函数应用参数组 拆分函数应用参数组(size_t 隐式个数, size_t 显式个数, bool 要求饱和, 脊段 脊);

/// The solutions of the implicit variables that `已给隐式参数们` (checked already) leave open, in binder
/// order, found from the types of plain-name arguments and then from `期望类` (no tree for none).
表达式列 求解函数应用隐式参数(上下文& 境, const 命名环境& 环境, const 函数应用类型骨架& 骨架,
                              表达式段 已给隐式参数们, 表达式段 显式参数们, const 表达式& 期望类);

/// The call node grown by one argument: a new node when `已经开始` is false.
表达式 添加当前函数应用组参数(bool 已经开始, const 表达式& 当前物, 参数形式 形, const 表达式& 参数);

struct 隐式参数检查结果 {
  表达式 类;
  表达式 物;
  bool 已经开始;
};

/// Instantiates `类` with the checked `隐式参数们` in order and adds each to a new call of `物`.
隐式参数检查结果 应用已检查隐式参数们(表达式 类, 表达式 物, 表达式段 隐式参数们);
/// Kind-checks `隐式参数们` in order, instantiating `类` with each and adding each to the call `物`.
隐式参数检查结果 检查隐式参数们(上下文& 境, const 命名环境& 环境, 表达式 类, 表达式 物, bool 已经开始,
                                表达式段 隐式参数们);
/// Kind-checks the arguments that the user wrote, which solving and the call then take as checked.
表达式列 检查已给隐式参数们(上下文& 境, const 命名环境& 环境, 表达式段 隐式参数们);

/// The type and call node of one group; `已给隐式参数们` are checked already and `解们` are not.
类及物 检查函数应用参数组(上下文& 境, const 命名环境& 环境, const 表达式& 头类, const 表达式& 头物,
                          表达式段 已给隐式参数们, 表达式段 显式参数们, 表达式段 解们);

类及物 进行函数应用头脊类型合成(上下文& 境, const 命名环境& 环境, const 表达式& 式);
表达式 进行函数应用头脊类型检查(上下文& 境, const 命名环境& 环境, const 表达式& 式, const 表达式& 期望类);

// Patterns.

struct 模式检查结果 {
  表达式 模式;
  命名环境 环境;
};

模式检查结果 检查模式类型并更新环境(上下文& 境, const 命名环境& 环境, const 表达式& 模式, const 表达式& 类);
模式检查结果 检查模式函数应用(上下文& 境, const 命名环境& 环境, const 表达式& 模式, const 表达式& 类);
表达式 检查模式匹配分支(上下文& 境, const 命名环境& 环境, const 表达式& 分支, const 表达式& 期望类,
                        const 表达式& 分析类);
类及物 模式匹配分支类型合成(上下文& 境, const 命名环境& 环境, const 表达式& 分支, const 表达式& 分析类);

// Small shapes.

inline bool 是隐式派类型(const 表达式& 类) { return 类.是(节点::隐式派类型节点, 1); }
inline bool 是元类型式(const 表达式& 类) { return 类.是(节点::内建节点, 0) && 类->常量() == 内建类型元类型; }

}  // namespace 琪
