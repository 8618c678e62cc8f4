/*
 * Turns text into settings and settings into text. `按名设置` finds a field by its name and lets the
 * field's type pick the `赋值` overload; `生成代码设置` goes the other way for a chosen set of fields,
 * through the `值文` overloads.
 */
#include "编译器核心/编译数据/编译配置/全局配置.h"

#include <charconv>

#include "基础/错误.h"

namespace 琪 {
namespace {

void 赋值(bool& 项, std::string_view 名, std::string_view 值) {
  if (值 != "阳" && 值 != "阴") 发生事故("设置{}的值须为阳或阴：{}", 名, 值);
  项 = 值 == "阳";
}

void 赋值(int64_t& 项, std::string_view 名, std::string_view 值) {
  const char* 尾 = 值.data() + 值.size();
  auto [止, 错] = std::from_chars(值.data(), 尾, 项);
  // The number must use up the whole value: "12x" stops at the x and raises, and an empty value
  // raises too.
  if (错 != std::errc() || 止 != 尾) 发生事故("设置{}的值须为整数：{}", 名, 值);
}

void 赋值(std::string& 项, std::string_view, std::string_view 值) { 项 = 值; }
void 赋值(全局配置::可无文本& 项, std::string_view, std::string_view 值) { 项.emplace(值); }
void 赋值(全局配置::文本列& 项, std::string_view, std::string_view 值) { 项.emplace_back(值); }

std::string 值文(bool 值) { return 值 ? "阳" : "阴"; }
std::string 值文(int64_t 值) { return std::to_string(值); }
std::string 值文(const std::string& 值) { return "「" + 值 + "」"; }
// An absent text gives 可无 and an empty one 可有「」, so the two stay distinct.
std::string 值文(const 全局配置::可无文本& 值) { return 值 ? "可有" + 值文(*值) : "可无"; }
std::string 值文(const 全局配置::文本列& 值) {
  std::string 文 = "列";
  for (const std::string& 项 : 值) 文 += 值文(项);
  return 文;
}

}  // namespace

std::vector<std::string> 全局配置::生成代码设置() const {
  std::vector<std::string> 果;
#define 记(项) 果.push_back(#项 "=" + 值文(项))
  记(不进行优化);
  记(执行优化总轮数);
  记(函数内联优化限制);
  记(跨文件内联优化限制);
  记(执行未使用式消除优化);
  记(执行常量展开优化);
  记(执行去柯里化优化);
  记(执行函数内联优化);
  记(执行尾调用优化);
  记(执行栈分配优化);
  记(执行函数参数优化);
  记(优化内联复杂度);
  记(跳过编译优化诸名称);
  记(目标平台);
  记(覆写目标三元组);
  记(不写目标三元组);
  记(字节码打印调试信息);
#undef 记
  return 果;
}

void 全局配置::按名设置(std::string_view 名, std::string_view 值) {
// Each row of the included table becomes one comparison that returns on a match, so the line after
// the table is reached only by an unknown name.
#define 设置(类, 项, 默认值) \
  if (名 == #项) return 赋值(项, 名, 值);
#include "编译器核心/编译数据/编译配置/配置表.inc"
  发生事故("没有这个设置：{}", 名);
}

}  // namespace 琪
