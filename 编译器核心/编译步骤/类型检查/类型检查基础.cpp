#include "编译器核心/编译数据/抽象绑定树结构/绑定操作.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"
#include "编译器核心/编译步骤/类型检查/类型检查内部.h"

namespace 琪 {

std::optional<类及物> 命名环境查找文件定义(const 命名环境& 环境, 名称 文件名, 名称 定义名) {
  const 条目* 项 = 环境.查找文件定义(文件名, 定义名);
  if (!项) return {};
  return 类及物{项->类, 项->物};
}

类及物 文件定义引用类及物(上下文& 境, const 命名环境& 环境, 名称 文件名, 名称 定义名) {
  if (std::optional<类及物> 果 = 命名环境查找文件定义(环境, 文件名, 定义名)) return *果;
  const 已读树组& 组 = 读检查后定义(境, 文件名);
  std::optional<size_t> 序数 = 组.投影(定义名);
  if (!序数) 发生事故("检查后定义中没有投影：{}，文件：{}", 定义名, 文件名);
  return 检查后定义项类及物(文件名, 定义名, int64_t(*序数), 组.组()[*序数].式);
}

namespace {

bool 是自身引用(const 表达式& 物, 名称 文件名, 名称 定义名) {
  return 物.是(节点::文件定义引用节点, 0) && 物->文件名() == 文件名 && 物->定义名() == 定义名;
}

}  // namespace

表达式 展开透明定义引用(上下文& 境, const 命名环境& 环境, const 表达式& 式) {
  检查栈深();
  switch (式.种类()) {
    case 节点::自由变量:
    case 节点::绑定变量: return 式;
    // Unfolding never captures: a definition's value is closed, so the body need not be opened.
    case 节点::绑定: {
      表达式 体 = 展开透明定义引用(境, 环境, 式.绑定体());
      return 体.同一(式.绑定体()) ? 式 : 绑定(式.可能名(), std::move(体));
    }
    case 节点::文件定义引用节点:
      if (式.子数() == 0) {
        类及物 定义 = 文件定义引用类及物(境, 环境, 式->文件名(), 式->定义名());
        if (定义.物.是(节点::文件引用节点, 0) || 是自身引用(定义.物, 式->文件名(), 式->定义名())) return 式;
        return 展开透明定义引用(境, 环境, 定义.物);
      }
      break;
    default: break;
  }
  return 映射子式(式, [&](const 表达式& 子) { return 展开透明定义引用(境, 环境, 子); });
}

std::optional<类及物> 解析单个名称及物(const 命名环境& 环境, 名称 名) {
  const 条目* 项 = 环境.查找本地(名);
  if (!项) return {};
  return 类及物{项->类, 自由变量(名)};
}

std::string 环境名称表示(const 命名环境& 环境) { return 名称间合("，", 命名环境获取所有名称(环境)); }

void 追加检查上下文(事故& 错, 函数引用<std::string()> 文) {
  // Each context shows the expression around the last, so the texts of a deep failure add up quadratically.
  constexpr size_t 上限 = size_t{1} << 20;
  constexpr std::string_view 从略 = "\n……更外层的检查上下文从略";
  if (错.消息.size() <= 上限) {
    错.消息 += 文();
  } else if (!错.消息.ends_with(从略)) {
    错.消息 += 从略;
  }
}

}  // namespace 琪
