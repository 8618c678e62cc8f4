#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "基础/名称.h"
#include "编译器核心/编译数据/抽象绑定树结构/内建常量.h"

namespace 琪 {

/// The node kinds, then the three forms of tree that are no node, so that one `switch` tells any tree apart.
enum class 节点 : uint8_t {
#define 节点种类(名, ...) 名,
#include "编译器核心/编译数据/抽象绑定树结构/节点表.inc"
  绑定,
  绑定变量,
  自由变量,
};

struct 参数形式 {
  enum class 形 : uint8_t { 隐式, 显式, 合并式, 多参数形, 尾多参数形 };

  bool operator==(const 参数形式&) const = default;
  bool 是多参数() const { return 种类 == 形::多参数形; }
  bool 是尾多参数() const { return 种类 == 形::尾多参数形; }
  bool 有个数() const { return 是多参数() || 是尾多参数(); }

  形 种类;
  int64_t 个数 = 0;
};

inline constexpr 参数形式 隐式{参数形式::形::隐式};
inline constexpr 参数形式 显式{参数形式::形::显式};
inline constexpr 参数形式 合并式{参数形式::形::合并式};
constexpr 参数形式 多参数形(int64_t 个数) { return {参数形式::形::多参数形, 个数}; }
constexpr 参数形式 尾多参数形(int64_t 个数) { return {参数形式::形::尾多参数形, 个数}; }

/// Equality as unification sees it: a form with a count equals nothing, not even itself.
inline bool 参式相等(参数形式 甲, 参数形式 乙) { return 甲.种类 == 乙.种类 && !甲.有个数(); }

enum class 定义透明性 : uint8_t { 定义透明, 定义不透明 };
using enum 定义透明性;

/// The builtin that a definition of the old prelude name `名` with `透明性` stands for: only a transparent
/// one still means it, and the checker drops such a definition.
inline std::optional<内建常量> 兼容旧内建常量(定义透明性 透明性, 名称 名) {
  if (透明性 != 定义透明) return {};
  return 旧内建常量名(名.文本());
}

enum class 注释方向 : uint8_t { 前置注释, 后置注释 };
using enum 注释方向;

/// Lines and columns count characters from 0.
struct 源码范围 {
  bool operator==(const 源码范围&) const = default;

  名称 文件;
  int32_t 起始行 = 0, 起始列 = 0, 结束行 = 0, 结束列 = 0;
};

/// The comments before and after a tree.
struct 注释组 {
  bool operator==(const 注释组&) const = default;

  std::vector<名称> 前注释列, 后注释列;
};

/// A node kind with its fields, given in the order of 节点表.inc: `{节点::整数节点, 3}`, `{节点::参数节点,
/// 显式}`. Fields that are too large to copy are borrowed; `上下文::保管` keeps them for the run.
class 节点名称 {
 public:
  节点名称(节点 种类) : 种类_(种类) {}
  节点名称(节点 种类, int64_t 数) : 种类_(种类), 数_(数) {}
  // A literal 0 would otherwise convert to any of the pointer fields as well.
  节点名称(节点 种类, int 数) : 种类_(种类), 数_(数) {}
  节点名称(节点 种类, int64_t 序数, int64_t 元组长) : 种类_(种类), 元组长_(int32_t(元组长)), 数_(序数) {}
  节点名称(节点 种类, 名称 串, int64_t 数 = 0) : 种类_(种类), 串_(串), 数_(数) {}
  节点名称(节点 种类, 名称 串, 名称 次串, int64_t 数 = 0) : 种类_(种类), 串_(串), 次串_(次串), 数_(数) {}
  节点名称(节点 种类, 参数形式 参式) : 种类_(种类), 选项_(uint8_t(参式.种类)), 数_(参式.个数) {}
  节点名称(节点 种类, 内建常量 常量) : 种类_(种类), 选项_(uint8_t(常量)) {}
  节点名称(节点 种类, 定义透明性 透明性) : 种类_(种类), 选项_(uint8_t(透明性)) {}
  节点名称(节点 种类, 结构名称操作 作) : 种类_(种类), 选项_(uint8_t(作)) {}
  节点名称(节点 种类, 名称 文字, 注释方向 方向) : 种类_(种类), 选项_(uint8_t(方向)), 串_(文字) {}
  节点名称(节点 种类, const 源码范围* 范围) : 种类_(种类), 范围_(范围) {}
  节点名称(节点 种类, const 注释组* 注释) : 种类_(种类), 注释_(注释) {}
  节点名称(节点 种类, const std::vector<名称>* 串列) : 种类_(种类), 串列_(串列) {}

  static 节点名称 小数节点(double 值, 名称 整部, 名称 小部) {
    节点名称 名(节点::小数节点, 整部, 小部);
    名.小数_ = 值;
    return 名;
  }

  static 节点名称 唯一构造器节点(int64_t 数, 名称 文件路径, 名称 构造器名) {
    return {节点::唯一构造器节点, 文件路径, 构造器名, 数};
  }

  节点 种类() const { return 种类_; }

  /// The first text field and the second.
  名称 串() const { return 串_; }
  名称 次串() const { return 次串_; }
  /// The same two, for the kinds that name a definition or a constructor.
  名称 文件名() const { return 串_; }
  名称 定义名() const { return 次串_; }

  /// The (first) integer field, be it a value, a count or an ordinal.
  int64_t 数() const { return 数_; }
  int64_t 元组长() const { return 元组长_; }
  double 小数() const { return 小数_; }
  参数形式 参式() const { return {参数形式::形(选项_), 数_}; }
  内建常量 常量() const { return 内建常量(选项_); }
  定义透明性 透明性() const { return 定义透明性(选项_); }
  结构名称操作 作() const { return 结构名称操作(选项_); }
  注释方向 方向() const { return 注释方向(选项_); }
  const 源码范围& 范围() const { return *范围_; }
  const 注释组& 注释() const { return *注释_; }
  const std::vector<名称>& 串列() const { return *串列_; }

  /// The same kind with the same fields.
  bool operator==(const 节点名称& 另) const;

 private:
  节点 种类_;
  uint8_t 选项_ = 0;
  int32_t 元组长_ = 0;
  名称 串_, 次串_;
  union {
    int64_t 数_ = 0;
    double 小数_;
    const 源码范围* 范围_;
    const 注释组* 注释_;
    const std::vector<名称>* 串列_;
  };
};

/// The accessor of `节点名称` that gives a field.
enum class 字段槽 : uint8_t {
  串,
  次串,
  数,
  元组长,
  小数,
  参式,
  常量,
  透明性,
  作,
  方向,
  范围,
  前注释列,
  后注释列,
  串列
};

struct 节点字段 {
  std::string_view 键;
  字段槽 槽;
};

/// A row of 节点表.inc.
struct 节点描述 {
  std::span<const 节点字段> 字段们() const {
    return {字段表, size_t{!字段表[0].键.empty()} + !字段表[1].键.empty() + !字段表[2].键.empty()};
  }

  std::string_view 名;
  std::string_view 记法;
  bool 可写;
  节点字段 字段表[3];
};

inline constexpr size_t 节点种类数 = static_cast<size_t>(节点::绑定);

extern const 节点描述 节点表[节点种类数];

inline const 节点描述& 描述(节点 种类) { return 节点表[static_cast<size_t>(种类)]; }

}  // namespace 琪
