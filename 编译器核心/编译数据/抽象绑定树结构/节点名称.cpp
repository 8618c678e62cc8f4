#include "编译器核心/编译数据/抽象绑定树结构/节点名称.h"

#include <algorithm>

namespace 琪 {

using enum 字段槽;

constexpr 节点描述 节点表[节点种类数]{
#define 节点种类(名, 记法, ...) {#名, 记法, true, {__VA_ARGS__}},
#define 仅内存节点种类(名, 记法, ...) {#名, 记法, false, {__VA_ARGS__}},
#include "编译器核心/编译数据/抽象绑定树结构/节点表.inc"
};

namespace {

bool 字段相等(字段槽 槽, const 节点名称& 甲, const 节点名称& 乙) {
  switch (槽) {
    case 串: return 甲.串() == 乙.串();
    case 次串: return 甲.次串() == 乙.次串();
    case 数: return 甲.数() == 乙.数();
    case 元组长: return 甲.元组长() == 乙.元组长();
    case 小数: return 甲.小数() == 乙.小数();
    case 参式: return 甲.参式() == 乙.参式();
    case 常量: return 甲.常量() == 乙.常量();
    case 透明性: return 甲.透明性() == 乙.透明性();
    case 作: return 甲.作() == 乙.作();
    case 方向: return 甲.方向() == 乙.方向();
    case 范围: return 甲.范围() == 乙.范围();
    case 前注释列: return 甲.注释().前注释列 == 乙.注释().前注释列;
    case 后注释列: return 甲.注释().后注释列 == 乙.注释().后注释列;
    case 串列: return 甲.串列() == 乙.串列();
  }
  return false;
}

}  // namespace

bool 节点名称::operator==(const 节点名称& 另) const {
  if (种类_ != 另.种类_) return false;
  if (种类_ >= 节点::绑定) return 串_ == 另.串_ && 数_ == 另.数_;
  auto 字段们 = 描述(种类_).字段们();
  return std::all_of(字段们.begin(), 字段们.end(),
                     [&](const 节点字段& 字段) { return 字段相等(字段.槽, *this, 另); });
}

}  // namespace 琪
