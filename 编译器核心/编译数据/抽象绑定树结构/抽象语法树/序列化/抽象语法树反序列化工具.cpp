/*
 * Decodes the leaf values inside JSON trees and decides which error a bad text reports. The leaf
 * readers take tokens from the one shared reader and end in `失败` when no known form matches. `失败`
 * then goes over the text again with readers of its own, using the stack of open objects to find
 * the failure that outranks the one just met.
 */
#include "编译器核心/编译数据/抽象绑定树结构/抽象语法树/序列化/抽象语法树反序列化工具.h"

#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/抽象语法树/序列化/抽象语法树序列化工具.h"

namespace 琪 {
namespace {

// Expects the opening bracket to be taken already; a closing one straight away is the empty list.
bool 跳过元素(癸象读者& 读) {
  if (读.取("]")) return true;
  do {
    if (!读.跳过值()) return false;
  } while (读.取(","));
  return 读.取("]");
}

bool 取串值(癸象读者& 读, std::string_view 串) { return 读.取字符串() == std::optional(串); }

}  // namespace

void 抽象语法读者::失败(std::string_view 消息, size_t 起点) {
  // The shapes below are checked by skipping values, which needs well-formed text.
  癸象规范文本(全文_);
  size_t 子止 = 无起点;
  // Goes from the innermost object outwards, and each bad shape overwrites the message found
  // before it, so the outermost one is reported.
  for (size_t 序 = 层们_.size(); 序-- > 0;) {
    const 层& 此 = 层们_[序];
    std::optional<size_t> 止;
    if (此.子起点 == 无起点) {
      止 = 全形(此);
    } else {
      // Only the innermost object can get here without an end position, when its child opened no
      // layer of its own.
      if (子止 == 无起点) 子止 = 跳过(此.子起点);
      止 = 尾形(此, 子止);
    }
    if (!止) {
      消息 = 此.消息;
      起点 = 此.报告起点;
      // A misshapen object is still well-formed JSON, so its end can be found and the objects
      // around it checked in turn.
      止 = 跳过(此.起点);
    }
    子止 = *止;
  }
  if (起点 == 无起点) 读者_.拒绝(消息);
  读者_.拒绝(消息, 起点);
}

void 抽象语法读者::读完() {
  if (!读者_.已结束()) 读者_.拒绝("");
}

std::optional<int64_t> 抽象语法读者::取整数() {
  // The sign is a token of its own: -5 is read as 5 and then negated.
  const bool 负 = 读者_.取("-");
  const std::optional<int64_t> 数 = 读者_.取整数();
  return 负 && 数 ? -*数 : 数;
}

std::optional<double> 抽象语法读者::取小数() {
  const bool 负 = 读者_.取("-");
  const std::optional<double> 数 = 读者_.取小数();
  return 负 && 数 ? -*数 : 数;
}

size_t 抽象语法读者::跳过(size_t 起点) const {
  癸象读者 读(全文_.substr(起点));
  读.跳过值();
  return 起点 + 读.位置();
}

std::optional<size_t> 抽象语法读者::全形(const 层& 此) const {
  癸象读者 读(全文_.substr(此.起点));
  bool 完好 = false;
  switch (此.种) {
    case 层种::式节点:
      完好 = 读.取("{") && 读.取键("类型") && 取串值(读, "式节点") && 读.取(",") && 读.取键("节点名称") &&
             读.跳过值() && 读.取(",") && 读.取键("参数") && 读.取("[") && 跳过元素(读) && 读.取("}");
      break;
    case 层种::绑定:
      完好 = 读.取("{") && 读.取键("类型") && 取串值(读, "绑定") && 读.取(",") && 读.取键("可能名") &&
             读.跳过值() && 读.取(",") && 读.取键("绑定体") && 读.跳过值() && 读.取("}");
      break;
    case 层种::树组条目:
      完好 = 读.取("{") && 读.取键("公开性") && 读.取爻() && 读.取(",") && 读.取键("内容") && 读.跳过值() &&
             读.取("}");
      break;
  }
  if (!完好) return std::nullopt;
  return 此.起点 + 读.位置();
}

std::optional<size_t> 抽象语法读者::尾形(const 层& 此, size_t 子止) const {
  癸象读者 读(全文_.substr(子止));
  // Only this kind holds its child in a list, so siblings and a closing bracket may follow before
  // the brace.
  if (此.种 == 层种::式节点) {
    while (读.取(",")) 读.跳过值();
    if (!读.取("]")) return std::nullopt;
  }
  if (!读.取("}")) return std::nullopt;
  return 子止 + 读.位置();
}

名称 可能字符串反序列化(抽象语法读者& 读) {
  if (读.读者().取("null")) return {};
  if (const auto 串 = 读.读者().取字符串()) return 读.境().名(*串);
  读.失败("期待可能字符串");
}

内建常量 内建常量反序列化(抽象语法读者& 读) {
  if (const auto 串 = 读.读者().取字符串()) {
    for (内建常量 常量 : 所有内建常量) {
      if (*串 == 内建常量文字(常量)) return 常量;
    }
  }
  读.失败("未有80");
}

参数形式 参式反序列化(抽象语法读者& 读) {
  癸象读者& 读者 = 读.读者();
  // A string other than these three words goes straight to the failure. The object form needs its
  // members in order: 名称 as 多参数形, then 个数 as 2, gives `多参数形(2)`.
  if (const auto 串 = 读者.取字符串()) {
    if (*串 == "显式") return 显式;
    if (*串 == "隐式") return 隐式;
    if (*串 == "合并") return 合并式;
  } else if (读者.取("{") && 读者.取键("名称")) {
    const auto 串 = 读者.取字符串();
    const bool 多 = 串 == std::optional<std::string_view>("多参数形");
    const bool 尾多 = 串 == std::optional<std::string_view>("尾多参数形");
    if ((多 || 尾多) && 读者.取(",") && 读者.取键("个数")) {
      const auto 个数 = 读.取整数();
      if (个数 && 读者.取("}")) return 多 ? 多参数形(*个数) : 尾多参数形(*个数);
    }
  }
  读.失败("未有97");
}

定义透明性 定义透明性反序列化(抽象语法读者& 读) {
  if (const auto 串 = 读.读者().取字符串()) {
    if (*串 == "透明") return 定义透明;
    if (*串 == "不透明") return 定义不透明;
  }
  读.失败("未有110");
}

结构名称操作 结构名称操作反序列化(抽象语法读者& 读) {
  if (const auto 串 = 读.读者().取字符串()) {
    for (const 结构名称操作 作 : {结构寻, 结构寻观, 结构寻观诵, 结构寻诵, 结构观, 结构观诵, 结构诵}) {
      if (*串 == 结构名称操作表示(作)) return 作;
    }
  }
  读.失败("未有111：结构名称操作反序列化失败");
}

}  // namespace 琪
