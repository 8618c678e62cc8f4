/*
 * Turns the JSON form of a node kind into a `节点名称`, guided by the field descriptions in `节点表`. A
 * bare string names a kind without fields, while an object gives the name and then the fields in
 * table order. Field values gather in a `字段值`, from which the kind is built once the object is
 * closed. The two lookup tables are made on first use and kept.
 */
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "基础/散列表.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/抽象语法树/序列化/抽象语法树反序列化工具.h"

namespace 琪 {
namespace {

/// The kinds that have a JSON form, by name.
std::optional<节点> 可写节点种类(std::string_view 名) {
  static const 散列表<std::string_view, 节点> 按名 = [] {
    散列表<std::string_view, 节点> 表;
    for (size_t 序 = 0; 序 < 节点种类数; ++序) {
      if (节点表[序].可写) 表.emplace(节点表[序].名, 节点(序));
    }
    return 表;
  }();
  const auto 处 = 按名.find(名);
  if (处 == 按名.end()) return std::nullopt;
  return 处->second;
}

/// `,"键":` for each field of each kind, as the writer puts it before the field's value.
std::string_view 紧凑键(节点 种, size_t 序) {
  // A row has room for three fields, which is the most a kind in the table may have.
  static const std::vector<std::array<std::string, 3>> 表 = [] {
    std::vector<std::array<std::string, 3>> 表(节点种类数);
    for (size_t 种 = 0; 种 < 节点种类数; ++种) {
      const auto 字段们 = 节点表[种].字段们();
      for (size_t 序 = 0; 序 < 字段们.size(); ++序) 表[种][序] = ",\"" + std::string(字段们[序].键) + "\":";
    }
    return 表;
  }();
  return 表[size_t(种)][序];
}

/// The fields of a kind as they are read, before the kind is built from them.
struct 字段值 {
  // Fields that a kind lacks keep these defaults, and the general constructor call at the end of
  // `构造节点名称` passes them on.
  名称 串, 次串;
  int64_t 数 = 0, 元组长 = 0;
  double 小数 = 0;
  参数形式 参式 = 显式;
  内建常量 常量 = 内建类型字符串;
  定义透明性 透明性 = 定义透明;
  结构名称操作 作 = 结构寻;
  std::vector<名称> 串列;
};

节点名称 构造节点名称(上下文& 境, 节点 种, std::span<const 节点字段> 字段们, 字段值& 值) {
  // The first field's slot picks the constructor, so the caller must have ruled out kinds without
  // fields.
  switch (字段们[0].槽) {
    case 字段槽::参式: return {种, 值.参式};
    case 字段槽::常量: return {种, 值.常量};
    case 字段槽::透明性: return {种, 值.透明性};
    case 字段槽::作: return {种, 值.作};
    case 字段槽::串列: return {种, 境.保管(std::move(值.串列))};
    case 字段槽::小数: return 节点名称::小数节点(值.小数, 值.串, 值.次串);
    default: break;
  }
  // Must come before the general case, which would drop the tuple length.
  if (字段们.size() == 2 && 字段们[1].槽 == 字段槽::元组长) return {种, 值.数, 值.元组长};
  return {种, 值.串, 值.次串, 值.数};
}

/// Reads one field's value, or returns false for a value of the wrong form.
bool 读字段(抽象语法读者& 读, 字段槽 槽, 字段值& 值) {
  癸象读者& 读者 = 读.读者();
  const auto 取名 = [&](名称& 处) {
    const auto 串 = 读者.取字符串();
    if (串) 处 = 读.境().名(*串);
    return bool(串);
  };
  const auto 取数 = [&](int64_t& 处) {
    const auto 数 = 读.取整数();
    if (数) 处 = *数;
    return bool(数);
  };
  switch (槽) {
    case 字段槽::串: return 取名(值.串);
    case 字段槽::次串: return 取名(值.次串);
    case 字段槽::数: return 取数(值.数);
    case 字段槽::元组长: return 取数(值.元组长);
    case 字段槽::小数: {
      const auto 数 = 读.取小数();
      if (数) 值.小数 = *数;
      return bool(数);
    }
    case 字段槽::参式: 值.参式 = 参式反序列化(读); return true;
    case 字段槽::常量: 值.常量 = 内建常量反序列化(读); return true;
    case 字段槽::透明性: 值.透明性 = 定义透明性反序列化(读); return true;
    case 字段槽::作: 值.作 = 结构名称操作反序列化(读); return true;
    case 字段槽::串列:
      if (!读者.取("[")) return false;
      if (读者.取("]")) return true;
      do {
        值.串列.emplace_back();
        // A bad element raises its own message here, whereas a missing bracket returns false and
        // is reported by the caller as an unrecognised kind.
        if (!取名(值.串列.back())) 读.失败("对象格式不正确232");
      } while (读者.取(","));
      return 读者.取("]");
    case 字段槽::方向:
    case 字段槽::范围:
    case 字段槽::前注释列:
    case 字段槽::后注释列: break;
  }
  return false;
}

}  // namespace

节点名称 节点名称反序列化(抽象语法读者& 读) {
  癸象读者& 读者 = 读.读者();
  const size_t 起点 = 读.位置();
  const auto 不识别 = [&]() -> void { 读.失败("不识别的癸象表达式：", 起点); };
  if (const auto 串 = 读者.取字符串()) {
    const std::optional<节点> 种 = 可写节点种类(*串);
    // The bare name of this kind stands for the value 1. The test comes first because the next
    // line refuses a bare name whose kind has fields.
    if (种 == 节点::隐式派类型节点) return {节点::隐式派类型节点, 1};
    // `不识别` does not return, since `失败` raises, so `种` holds a value from here on.
    if (!种 || !描述(*种).字段们().empty()) 不识别();
    return *种;
  }
  if (!读者.取(R"({"名称":)") && (!读者.取("{") || !读者.取键("名称"))) 不识别();
  const auto 串 = 读者.取字符串();
  const std::optional<节点> 种 = 串 ? 可写节点种类(*串) : std::nullopt;
  if (!种) 不识别();
  const auto 字段们 = 描述(*种).字段们();
  if (字段们.empty()) 不识别();
  字段值 值;
  for (size_t 序 = 0; 序 < 字段们.size(); ++序) {
    const bool 有键 = 读者.取(紧凑键(*种, 序)) || (读者.取(",") && 读者.取键(字段们[序].键));
    if (!有键 || !读字段(读, 字段们[序].槽, 值)) 不识别();
  }
  if (!读者.取("}")) 不识别();
  return 构造节点名称(读.境(), *种, 字段们, 值);
}

}  // namespace 琪
