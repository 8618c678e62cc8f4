#include "工具/文档网站生成器/类型表示.h"

#include <string_view>
#include <vector>

#include "基础/错误.h"
#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"
#include "编译器核心/编译数据/语言服务信息/悬停类型文字.h"

namespace 琪 {
namespace {

constexpr std::string_view 未知类型 = "「未知类型」";

// Writes into one buffer; the binder names stand innermost last.
class 类型书写 {
 public:
  std::string 文;

  void 写(const 表达式& 类) {
    检查栈深();
    switch (类.种类()) {
      case 节点::内建节点: return 类.子数() == 0 ? 写括名(内建常量悬停表示(类->常量())) : 写未知();
      case 节点::箭头类型节点: return 写箭头(类.子式());
      case 节点::隐式派类型节点: return 类.子数() == 1 ? 写(类[0]) : 写未知();
      case 节点::函数调用: return 写列(类.子式(), "于", true);
      case 节点::元组类型节点: return 写列(类.子式(), "合", false);
      case 节点::文件引用节点: return 类.子数() == 0 ? 写括名("模块") : 写未知();
      case 节点::文件定义引用节点: return 类.子数() == 0 ? 写括名(类->定义名().文本()) : 写未知();
      case 节点::源码范围标注节点:
      case 节点::源码绑定范围标注节点: return 类.子数() == 1 ? 写(类[0]) : 写未知();
      case 节点::唯一构造器节点: return 写括名(类->定义名().文本());
      case 节点::绑定: return 写绑定(类);
      case 节点::绑定变量: return 写绑定变量(类.绑定序数());
      case 节点::自由变量: return 写括名(类.变量名().文本());
      default: return 写未知();
    }
  }

 private:
  std::vector<std::string_view> 绑定名们_;

  void 写未知() { 文 += 未知类型; }

  void 写括名(std::string_view 名) {
    文 += "「";
    文 += 名;
    文 += "」";
  }

  // Every parameter type is introduced by 化 and followed by 而; the result stands last, unmarked.
  void 写箭头(表达式段 余下) {
    if (余下.empty()) return 写未知();
    for (size_t 序 = 0; 序 + 1 < 余下.size(); ++序) {
      文 += "化";
      写(余下[序]);
      文 += "而";
    }
    写(余下.back());
  }

  void 写列(表达式段 子们, std::string_view 分隔, bool 是调用) {
    文 += "（";
    for (size_t 序 = 0; 序 < 子们.size(); ++序) {
      if (序 > 0) 文 += 分隔;
      const 表达式& 子 = 是调用 && 子们[序].是(节点::参数节点, 1) ? 子们[序][0] : 子们[序];
      // A tuple element or an argument whose text begins with 化 or 承 would run on into the 合 or 于 that
      // follows it, and read back as another type; the call's head is not an argument.
      if ((!是调用 || 序 > 0) && 以化或承开头(子)) {
        文 += "（";
        写(子);
        文 += "）";
      } else {
        写(子);
      }
    }
    文 += "）";
  }

  /// Whether the text of `类` begins with 化 or 承: a function type of two or more children, or a binder,
  /// seen through what renders as its only child.
  static bool 以化或承开头(const 表达式& 类) {
    const 表达式* 式 = &类;
    while (式->是(节点::隐式派类型节点, 1) || 式->是(节点::源码范围标注节点, 1) ||
           式->是(节点::源码绑定范围标注节点, 1) || 式->是(节点::箭头类型节点, 1))
      式 = &(*式)[0];
    return 式->是(节点::绑定) || (式->是(节点::箭头类型节点) && 式->子数() >= 2);
  }

  void 写绑定(const 表达式& 类) {
    名称 提示 = 类.可能名();
    if (提示) {
      文 += "承「";
      文 += 提示.文本();
      文 += "」而";
    } else {
      文 += "承一类型而";
    }
    绑定名们_.push_back(提示 ? 提示.文本() : std::string_view("所承类型"));
    写(类.绑定体());
    绑定名们_.pop_back();
  }

  void 写绑定变量(int64_t 序数) {
    if (序数 < 1 || 序数 > int64_t(绑定名们_.size())) 发生事故("索引异常");
    写括名(绑定名们_[绑定名们_.size() - size_t(序数)]);
  }
};

}  // namespace

std::string 文档类型表示(const 表达式& 类型) {
  类型书写 书写;
  书写.写(类型);
  return std::move(书写.文);
}

}  // namespace 琪
