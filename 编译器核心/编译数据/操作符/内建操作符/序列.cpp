// Tuples, element access, comma sequences and the bracketed sequences 列【…】, 典【…】 and external calls.
//
// A list of n items has n - 1 commas, which group to the right: each comma copying the items of its operands
// would make the list quadratic. The comma builds a draft of its two operands instead, and the parser turns
// drafts into the one sequence node where a tree leaves the comma, which takes linear time. Chains of 〇与〇,
// 〇合〇 and 化〇而〇, whose nodes hold the items of the right operand, are drafted the same way.

#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译数据/抽象绑定树结构/注释附加.h"
#include "编译器核心/编译数据/操作符/内建操作符/内建操作符定义.h"

namespace 琪 {
namespace {

/// The chains that group to the right, by draft: each node takes the items of its right operand when that is
/// a node of its own kind, so a tuple or function type on the left stays one element.
struct 右链 {
  节点 草稿;
  节点 种类;
};
constexpr 右链 右链们[] = {
    {节点::元组构造草稿节点, 节点::元组构造节点},
    {节点::元组类型草稿节点, 节点::元组类型节点},
    {节点::箭头类型草稿节点, 节点::箭头类型节点},
};

表达式 定形右链(const 表达式& 式, 右链 链) {
  表达式列 项们;
  const 表达式* 处 = &式;
  for (; 处->是(链.草稿); 处 = &(*处)[1]) 项们.push_back((*处)[0]);
  表达式段 末 = 处->是(链.种类) ? 处->子式() : 表达式段(处, 1);
  return 式节点(链.种类, 项们, 末);
}

表达式段 读取逗号序列项(const 表达式& 式) { return 式.是(节点::逗号序列节点) ? 式.子式() : 表达式段(&式, 1); }

// A draft stands for the items of both its operands, so a list of pending trees walks drafts as deep as the
// list is long; a sequence node is opened one level, like any operand of a comma.
void 收集逗号序列项(const 表达式& 式, 表达式列& 项们) {
  std::vector<const 表达式*> 待办{&式};
  while (!待办.empty()) {
    const 表达式& 当前 = *待办.back();
    待办.pop_back();
    if (当前.是(节点::逗号序列草稿节点)) {
      待办.push_back(&当前[1]);
      待办.push_back(&当前[0]);
    } else {
      表达式段 项 = 读取逗号序列项(当前);
      项们.insert(项们.end(), 项.begin(), 项.end());
    }
  }
}

/// 缀 and 罄 are left for name resolution to find.
表达式 构造多态列表达式(上下文& 境, 表达式段 项们) {
  表达式 缀 = 自由变量(境.名("缀"));
  表达式 列 = 自由变量(境.名("罄"));
  for (auto 项 = 项们.rbegin(); 项 != 项们.rend(); ++项) {
    列 = 添加函数调用参数(添加函数调用参数(缀, 显式, *项), 显式, 列);
  }
  return 列;
}

表达式 构造外部调用参数容器(上下文& 境, 表达式段 项们) {
  if (项们.empty()) return 自由变量(境.名("元"));
  if (项们.size() == 1) return 项们[0];
  return 式节点(节点::元组构造节点, 项们);
}

// The head decides what the sequence means, and a head that comments wrap decides the same: its comments
// go onto the result.
表达式 阐述通用序列(上下文& 境, const 表达式& 头, 表达式段 项们) {
  const 表达式& 裸头 = 去除表达式表层注释(头);
  表达式 果;
  if (裸头.是(节点::自由变量) && 裸头.变量名() == "列") {
    果 = 构造多态列表达式(境, 项们);
  } else if (裸头.是(节点::自由变量) && 裸头.变量名() == "典") {
    果 = 式节点(节点::通用序列节点, {&裸头, 1}, 项们);
  } else if (裸头.是(节点::外部调用头节点, 1)) {
    果 = 式节点(节点::外部调用节点, {裸头[0], 构造外部调用参数容器(境, 项们)});
  } else {
    return {};
  }
  return 转移表达式表层注释(境, 头, 果);
}

}  // namespace

表达式 阐述对子构造(上下文&, const 操作符& 符, 名称, 表达式段 操作数) {
  须有操作数(符, 操作数);
  return 式节点(节点::元组构造草稿节点, 操作数);
}

表达式 阐述对子类型(上下文&, const 操作符& 符, 名称, 表达式段 操作数) {
  须有操作数(符, 操作数);
  return 式节点(节点::元组类型草稿节点, 操作数);
}

表达式 阐述逗号序列(上下文&, const 操作符& 符, 名称, 表达式段 操作数) {
  须有操作数(符, 操作数, "通用序列逗号的参数个数必须是二");
  return 式节点(节点::逗号序列草稿节点, 操作数);
}

表达式 定形草稿(const 表达式& 式) {
  if (!式) return 式;
  switch (式.种类()) {
    case 节点::逗号序列草稿节点: {
      表达式列 项们;
      收集逗号序列项(式, 项们);
      return 式节点(节点::逗号序列节点, 项们);
    }
    case 节点::元组构造草稿节点: return 定形右链(式, 右链们[0]);
    case 节点::元组类型草稿节点: return 定形右链(式, 右链们[1]);
    case 节点::箭头类型草稿节点: return 定形右链(式, 右链们[2]);
    default: return 式;
  }
}

std::optional<节点> 收取草稿(const 操作符& 符, size_t 序) {
  if (符.阐述 == 阐述逗号序列) return 节点::逗号序列草稿节点;
  if (序 != 1) return {};
  if (符.阐述 == 阐述对子构造) return 节点::元组构造草稿节点;
  if (符.阐述 == 阐述对子类型) return 节点::元组类型草稿节点;
  if (符.阐述 == 阐述普通函数类型) return 节点::箭头类型草稿节点;
  return {};
}

表达式 阐述非空通用序列(上下文& 境, const 操作符& 符, 名称, 表达式段 操作数) {
  须有操作数(符, 操作数, "非空通用序列必须有头和体");
  return 阐述通用序列(境, 操作数[0], 读取逗号序列项(操作数[1]));
}

表达式 阐述尾逗号通用序列(上下文& 境, const 操作符& 符, 名称, 表达式段 操作数) {
  须有操作数(符, 操作数, "尾逗号通用序列必须有头和体");
  return 阐述通用序列(境, 操作数[0], 读取逗号序列项(操作数[1]));
}

表达式 阐述空通用序列(上下文& 境, const 操作符& 符, 名称, 表达式段 操作数) {
  须有操作数(符, 操作数, "空通用序列必须有一个头");
  return 阐述通用序列(境, 操作数[0], {});
}

// The index operand is dropped, and its comments move onto the new node.
表达式 阐述对子解构(上下文& 境, const 操作符& 符, 名称, 表达式段 操作数) {
  须有操作数(符, 操作数);
  int64_t 序 = 解析元组解构序数(境, 操作数[1]);
  return 转移表达式表层注释(境, 操作数[1], 式节点({节点::元组解构节点, 序}, {操作数[0]}));
}

}  // namespace 琪
