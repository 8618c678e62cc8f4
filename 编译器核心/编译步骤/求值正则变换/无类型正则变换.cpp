#include <algorithm>

#include "基础/散列表.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/总集.h"
#include "编译器核心/编译步骤/求值正则变换/求值正则变换内部.h"

namespace 琪 {
namespace {

表达式 正则变换(上下文& 境, const 表达式& 式, 可有元续延 继续);
/// Where a construct with several exits meets: under `继续`, a labelled continuation that the exits of
/// `后续` jump to; with no meta-continuation, `后续` itself, whose exits return.
表达式 创建合并点(上下文& 境, 可有元续延 继续, 函数引用<表达式(可有元续延)> 后续);

// The lets of the normal form are built from the inside out, each body before its binder, with their names
// still free (`延迟抽象`), and closed in one walk once the tree is whole.

/// Whether `值`, bound by a let, is a call whose result goes on to the rest: there a block of its own begins.
bool 是多参数调用(const 表达式& 值) {
  if (!值.是(节点::函数调用, 2) || !值[1].是(节点::参数节点)) return false;
  return 值[1]->参式().有个数();
}

/// The operations of the block that `式` begins, up to where the blocks after calls and the bodies of join
/// points begin: along its longest path, and in all its arms; known for each node once. Any other node is
/// one operation of its children's count: the lets in the body of a capture are cut where they stand.
块长度 块长(长块切分& 切分, const 表达式& 式) {
  auto 位 = 切分.长们.find(式.地址());
  if (位 != 切分.长们.end()) return 位->second.second;
  检查栈深();
  const uint32_t 本长 = 1 + uint32_t(式.子数());
  块长度 长{本长, 本长};
  if (式.是(节点::内联虑, 2) && 式[1].是(节点::绑定)) {
    const 表达式& 值 = 式[0];
    const 表达式& 体 = 式[1].绑定体();
    if (值.是(节点::拉姆达抽象续延, 1)) {
      长 = 块长(切分, 体);
    } else if (是多参数调用(值)) {
      长.路 = 长.总 = 1 + uint32_t(值[1].子数());
    } else {
      const 块长度 后 = 块长(切分, 体);
      长.路 = 1 + uint32_t(值.子数()) + 后.路;
      长.总 = 1 + uint32_t(值.子数()) + 后.总;
    }
  } else if (式.是(节点::爻分支节点, 3)) {
    const 块长度 真 = 块长(切分, 式[1]), 假 = 块长(切分, 式[2]);
    长.路 = 1 + std::max(真.路, 假.路);
    长.总 = 1 + 真.总 + 假.总;
  }
  切分.长们.emplace(式.地址(), std::pair{式, 长});
  return 长;
}

// LLVM takes more than linear time in the size of one basic block, and several of its passes in that of one
// function, so a block that grows with one construct of the source (a long list, a chain of lets whose values
// are used at its end, a match nested deep, many branches) is cut: past `路长上限` operations along one path,
// or `总长上限` in all its arms, the rest of the block goes on after a call of a function that does nothing.
// The rest then becomes a block of its own, which a return enters through the frame, so that LLVM never
// joins the two again, and a large function has blocks to be split by. The bounds leave the blocks of
// ordinary functions whole, for a cut costs a call each time the code runs.
constexpr uint32_t 路长上限 = 200;
constexpr uint32_t 总长上限 = 2000;

表达式 切分长块(上下文& 境, 表达式 体) {
  长块切分& 切分 = 境.部件<长块切分>();
  const 块长度 长 = 块长(切分, 体);
  if (长.路 <= 路长上限 && 长.总 <= 总长上限) return 体;
  切分.用过 = true;
  return 式节点(节点::内联虑,
                {式节点({节点::函数引用节点, 切分.函数名}), 延迟构造抽象(境, "切分_", [&](名称 头) {
                   return 式节点(节点::内联虑, {分组函数调用式(多参数形(0), 自由变量(头), {}),
                                                延迟构造抽象(境, "切分_", [&](名称) { return 体; })});
                 })});
}

表达式 绑定值(上下文& 境, const 表达式& 值, 可有元续延 继续) {
  if (!继续) return 简单内联虑变换(境, 值);
  return 式节点(节点::内联虑,
                {值, 延迟构造抽象(境, "变_", [&](名称 名) { return 切分长块(境, (*继续)(名)); })});
}

/// Converts `式们` from `起` on, each under a continuation that notes its name, and hands the names to
/// `后续`. A continuation may be built more than once, so each takes its name off again.
表达式 依次求值正则变换(上下文& 境, 表达式段 式们, size_t 起, std::vector<名称>& 名们,
                        函数引用<表达式(std::span<const 名称>)> 后续) {
  if (起 == 式们.size()) return 后续(名们);
  return 正则变换(境, 式们[起], 元续延([&](名称 名) {
                    名们.push_back(名);
                    表达式 果 = 依次求值正则变换(境, 式们, 起 + 1, 名们, 后续);
                    名们.pop_back();
                    return 果;
                  }));
}

表达式 依次求值正则变换(上下文& 境, 表达式段 式们, 函数引用<表达式(std::span<const 名称>)> 后续) {
  std::vector<名称> 名们;
  return 依次求值正则变换(境, 式们, 0, 名们, 后续);
}

表达式列 变量列(std::span<const 名称> 名们) {
  表达式列 列;
  for (名称 名 : 名们) 列.push_back(自由变量(名));
  return 列;
}

/// The node with its children named; a stack tuple is built as a heap tuple, for it may outlive the frame.
表达式 命名子式(上下文& 境, const 表达式& 式, 可有元续延 继续) {
  节点名称 名 = 式.是(节点::栈元组构造节点) ? 节点名称(节点::元组构造节点) : 式.节点名();
  return 依次求值正则变换(
      境, 式.子式(), [&](std::span<const 名称> 名们) { return 绑定值(境, 式节点(名, 变量列(名们)), 继续); });
}

表达式 函数调用正则变换(上下文& 境, const 表达式& 式, 可有元续延 继续) {
  const 表达式& 参数 = 式[1];
  表达式列 头与参数{式[0]};
  头与参数.insert(头与参数.end(), 参数.子式().begin(), 参数.子式().end());
  return 依次求值正则变换(境, 头与参数, [&](std::span<const 名称> 名们) {
    表达式列 变量们 = 变量列(名们);
    return 绑定值(境, 分组函数调用式(参数->参式(), 变量们[0], 表达式段(变量们).subspan(1)), 继续);
  });
}

表达式 拉姆达正则变换(上下文& 境, const 表达式& 式, 可有元续延 继续) {
  std::vector<名称> 参数名;
  表达式 体 = 解构多抽象(境, 式->参式().个数, 参数名, 式[0]);
  表达式 新式 = 式节点(式.节点名(), {进行多抽象(参数名, 正则变换(境, 体, std::nullopt))});
  return 绑定值(境, 新式, 继续);
}

表达式 内联虑正则变换(上下文& 境, const 表达式& 式, 可有元续延 继续) {
  return 正则变换(境, 式[0], 元续延([&](名称 值名) {
                    return 解构抽象并继续(境, 式[1], [&](名称 名, const 表达式& 体) {
                      return 式节点(节点::内联虑, {自由变量(值名), 延迟抽象(名, 正则变换(境, 体, 继续))});
                    });
                  }));
}

// A continuation defined by a sequence becomes the value of a let whose binder nothing uses.
表达式 续延定义正则变换(上下文& 境, const 表达式& 式, 可有元续延 继续) {
  const 表达式& 续延 = 式[0];
  表达式 新续延 = 解构抽象并继续(境, 续延[0], [&](名称 名, const 表达式& 体) {
    return 式节点(续延.节点名(), {延迟抽象(名, 正则变换(境, 体, std::nullopt))});
  });
  return 式节点(节点::内联虑, {新续延, 进行无名抽象(正则变换(境, 式[1], 继续))});
}

表达式 顺序执行正则变换(上下文& 境, const 表达式& 式, 可有元续延 继续) {
  if (式[0].是(节点::拉姆达抽象续延, 1)) return 续延定义正则变换(境, 式, 继续);
  return 正则变换(境, 式[0], 元续延([&](名称) { return 正则变换(境, 式[1], 继续); }));
}

表达式 爻分支正则变换(上下文& 境, const 表达式& 式, 可有元续延 继续) {
  return 创建合并点(境, 继续, [&](可有元续延 分支续延) {
    return 正则变换(境, 式[0], 元续延([&](名称 条件) {
                      表达式 真支 = 正则变换(境, 式[1], 分支续延);
                      表达式 假支 = 正则变换(境, 式[2], 分支续延);
                      return 式节点(节点::爻分支节点, {自由变量(条件), 真支, 假支});
                    }));
  });
}

/// `式` where the rest of the tree would only return its value; anywhere else a capture or a jump is wrong.
表达式 必须直接返回(上下文& 境, const 表达式& 式, 可有元续延 继续) {
  if (!继续) return 式;
  if (是直接返回自由变量绑定(境, 构造抽象(境, "无类型辅助名", *继续))) return 式;
  表达式 示例 = 构造抽象(境, "无类型辅助名", *继续);
  发生事故("期待直接返回170，却得到了{}", 示例);
}

表达式 续延调用正则变换(上下文& 境, const 表达式& 式, 可有元续延 继续) {
  表达式 捕获 = 解构抽象并继续(境, 式[0], [&](名称 名, const 表达式& 体) {
    return 式节点(节点::续延调用节点, {延迟抽象(名, 正则变换(境, 体, std::nullopt))});
  });
  return 必须直接返回(境, 捕获, 继续);
}

表达式 函数调用续延正则变换(上下文& 境, const 表达式& 式, 可有元续延 继续) {
  表达式 跳转 = 正则变换(
      境, 式[0], 元续延([&](名称 名) { return 绑定值(境, 式节点(式.节点名(), {自由变量(名)}), 继续); }));
  return 必须直接返回(境, 跳转, 继续);
}

表达式 转换规则(上下文& 境, const 表达式& 式, 可有元续延 继续) {
  switch (式.种类()) {
    case 节点::自由变量: return 绑定值(境, 式, 继续);
    case 节点::字符串节点:
    case 节点::整数节点:
    case 节点::小数节点:
    case 节点::擦除后类型节点:
    case 节点::文件引用节点:
    case 节点::文件定义引用节点:
    case 节点::文件定义内存引用节点:
    case 节点::空值节点:
    case 节点::函数引用节点:
      if (式.子数() == 0) return 绑定值(境, 式, 继续);
      break;
    case 节点::展开后内建节点:
    case 节点::解析后外部调用节点无类型:
    case 节点::元组构造节点:
    case 节点::栈元组构造节点:
    case 节点::展开后唯一构造器节点: return 命名子式(境, 式, 继续);
    case 节点::自由变量标注节点:
    case 节点::元组解构节点:
    case 节点::唯一构造器序数元组节点:
    case 节点::唯一构造器序数元组投影序数节点:
    case 节点::唯一构造器序数元组投影元组节点:
    case 节点::文件定义存储节点:
      if (式.子数() == 1) return 命名子式(境, 式, 继续);
      break;
    case 节点::元组更新节点:
    case 节点::续延调用返回节点:
      if (式.子数() == 2) return 命名子式(境, 式, 继续);
      break;
    case 节点::函数调用:
      if (是多参数调用(式)) return 函数调用正则变换(境, 式, 继续);
      break;
    case 节点::拉姆达抽象:
      if (式.子数() == 1 && 式->参式().是多参数()) return 拉姆达正则变换(境, 式, 继续);
      break;
    case 节点::内联虑:
      if (式.子数() == 2) return 内联虑正则变换(境, 式, 继续);
      break;
    case 节点::顺序执行节点:
      if (式.子数() == 2) return 顺序执行正则变换(境, 式, 继续);
      break;
    case 节点::爻分支节点:
      if (式.子数() == 3) return 爻分支正则变换(境, 式, 继续);
      break;
    case 节点::续延调用节点:
      if (式.子数() == 1) return 续延调用正则变换(境, 式, 继续);
      break;
    case 节点::函数调用续延:
      if (式.子数() == 1) return 函数调用续延正则变换(境, 式, 继续);
      break;
    case 节点::拉姆达抽象续延:
      if (式.子数() == 1)
        发生事故("拉姆达抽象续延不可单独出现，必须出现在内联虑（或顺序执行节点中），或者后续必须存在：{}",
                 式);
      break;
    default: break;
  }
  发生事故("未有8：{}", 式);
}

表达式 创建合并点(上下文& 境, 可有元续延 继续, 函数引用<表达式(可有元续延)> 后续) {
  if (!继续) return 后续(std::nullopt);
  名称 续延变量 = 新名(境);
  名称 标签 = 境.下个字符序数("合并点");
  名称 参数 = 新名(境);
  表达式 合并点 = 式节点({节点::拉姆达抽象续延, 标签}, {延迟抽象(参数, (*继续)(参数))});
  auto 跳转 = [&](名称 值) {
    return 式节点(节点::内联虑, {式节点({节点::函数调用续延, 标签}, {自由变量(值)}),
                                 构造抽象(境, "合并点最终结果无返回", [](名称 果) { return 自由变量(果); })});
  };
  表达式 其余 = 后续(元续延(跳转));
  return 式节点(节点::内联虑, {合并点, 延迟抽象(续延变量, 其余)});
}

表达式 正则变换(上下文& 境, const 表达式& 式, 可有元续延 继续) {
  检查栈深();
  详细调试打印行(境, "[D]正在求值正则变换：{}", 式);
  表达式 果;
  try {
    果 = 转换规则(境, 式, 继续);
  } catch (const 事故& 错) {
    发生事故("{}\n在正则变换时：式：{}", 错.消息, 式);
  }
  详细调试打印行(境, "[D]完成求值正则变换：{}结果：{}", 式, 果);
  return 果;
}

}  // namespace

名称 新名(上下文& 境) { return 境.下个字符序数("变B"); }

表达式 求值正则变换(上下文& 境, const 表达式& 式, 可有元续延 继续) {
  表达式 果 = 闭合延迟抽象(正则变换(境, 式, 继续));
  境.部件<长块切分>().长们.clear();
  return 果;
}

}  // namespace 琪
