#include "基础/散列表.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译步骤/类型标注擦除/类型标注擦除内部.h"

namespace 琪 {
namespace {

bool 是爻(const 节点名称& 名) {
  return 名.种类() == 节点::内建节点 && (名.常量() == 内建爻阳 || 名.常量() == 内建爻阴);
}

/// What tells heads of one kind apart: the ordinal, the number, the constant or the text.
struct 头键 {
  bool operator==(const 头键&) const = default;

  int64_t 数;
  名称 串;
};

struct 头键散列 {
  size_t operator()(const 头键& 键) const noexcept {
    return std::hash<int64_t>()(键.数) * 31 + std::hash<名称>()(键.串);
  }
};

头键 键(const 节点名称& 名) {
  switch (名.种类()) {
    case 节点::内建节点: return {int64_t(名.常量()), {}};
    case 节点::字符串节点: return {0, 名.串()};
    case 节点::元组构造节点: return {0, {}};
    default: return {名.数(), {}};
  }
}

}  // namespace

bool 检查模式头一致(std::string_view 标签, const 节点名称& 甲, const 节点名称& 乙) {
  if (甲.种类() == 乙.种类()) {
    switch (甲.种类()) {
      case 节点::内建节点:
        if (是爻(甲) && 是爻(乙)) return 甲.常量() == 乙.常量();
        break;
      case 节点::字符串节点: return 甲.串() == 乙.串();
      case 节点::整数节点:
      case 节点::展开后唯一构造器节点: return 甲.数() == 乙.数();
      case 节点::元组构造节点: return true;
      default: break;
    }
  }
  发生事故("{}，67，模式不一致，检查类型检查：{}，{}", 标签, 甲, 乙);
}

// Every head found so far agrees in kind with the first, so comparing a pattern with the first decides
// whether it can be compared with them all; a hash of the fields then finds its own.
std::vector<模式头> 收集模式头(表达式段 列, std::vector<int64_t>* 各行头序) {
  std::vector<模式头> 头们;
  散列表<头键, size_t, 头键散列> 位置们;
  if (各行头序) 各行头序->assign(列.size(), -1);
  for (size_t 行 = 0; 行 < 列.size(); ++行) {
    const 表达式& 模式 = 列[行];
    if (!模式.是式节点()) 发生事故("50不支持的模式匹配项{}", 模式);
    if (模式.是(节点::模式匹配新变量)) continue;
    if (!头们.empty()) 检查模式头一致("59", 模式.节点名(), 头们.front().名);
    auto [处, 新] = 位置们.emplace(键(模式.节点名()), 头们.size());
    if (新) {
      头们.push_back({模式.节点名(), 模式.子数()});
    } else if (头们[处->second].参数长 != 模式.子数()) {
      发生事故("参数长度不匹配62");
    }
    if (各行头序) (*各行头序)[行] = int64_t(处->second);
  }
  return 头们;
}

}  // namespace 琪
