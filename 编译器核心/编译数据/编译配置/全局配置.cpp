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
  if (错 != std::errc() || 止 != 尾) 发生事故("设置{}的值须为整数：{}", 名, 值);
}

void 赋值(std::string& 项, std::string_view, std::string_view 值) { 项 = 值; }
void 赋值(全局配置::可无文本& 项, std::string_view, std::string_view 值) { 项.emplace(值); }
void 赋值(全局配置::文本列& 项, std::string_view, std::string_view 值) { 项.emplace_back(值); }

}  // namespace

void 全局配置::按名设置(std::string_view 名, std::string_view 值) {
#define 设置(类, 项, 默认值) \
  if (名 == #项) return 赋值(项, 名, 值);
#include "编译器核心/编译数据/编译配置/配置表.inc"
  发生事故("没有这个设置：{}", 名);
}

}  // namespace 琪
