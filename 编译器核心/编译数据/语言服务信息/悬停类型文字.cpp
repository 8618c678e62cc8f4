/*
 * Renders a type tree as one line of text by recursive descent, appending to a single string.
 * Binders, references and builtins give words, while arrows, calls and tuples put their children
 * in brackets with a separator between them. What has no rendering becomes `未识别` in its place, and
 * the rest of the type is still shown.
 */
#include "编译器核心/编译数据/语言服务信息/悬停类型文字.h"

#include <fmt/core.h>

namespace 琪 {
namespace {

constexpr std::string_view 未识别 = "未识别类型";

void 追加(std::string& 文, const 表达式& 式);

/// The head and arguments of a call, each argument shown without its form.
void 追加调用项(std::string& 文, const 表达式& 式) { 追加(文, 式.是(节点::参数节点, 1) ? 式[0] : 式); }

template <class 函>
void 追加子式(std::string& 文, const 表达式& 式, std::string_view 分隔, const 函& 追加子) {
  文 += "（";
  for (size_t 序 = 0; 序 < 式.子数(); ++序) {
    if (序 > 0) 文 += 分隔;
    追加子(文, 式[序]);
  }
  文 += "）";
}

void 追加(std::string& 文, const 表达式& 式) {
  // The recursion goes as deep as the type is nested, so the stack is checked on entry to each
  // level.
  检查栈深();
  switch (式.种类()) {
    case 节点::自由变量: 文 += 式.变量名().文本(); return;
    case 节点::绑定变量: 文 += fmt::format("第{}个绑定类型", 式.绑定序数()); return;
    case 节点::绑定:
      if (式.可能名()) {
        文.append("承「").append(式.可能名().文本()).append("」而");
      } else {
        文 += "承一类型而";
      }
      return 追加(文, 式.绑定体());
    case 节点::内建节点: 文 += 式.子数() == 0 ? 内建常量悬停表示(式->常量()) : 未识别; return;
    // An arrow over the builtins 整数 and 小数 gives "（整数 → 小数）".
    case 节点::箭头类型节点: return 追加子式(文, 式, " → ", 追加);
    case 节点::函数调用: return 追加子式(文, 式, " 于 ", 追加调用项);
    case 节点::元组类型节点: return 追加子式(文, 式, " 合 ", 追加);
    case 节点::隐式派类型节点:
      // An unexpected number of children leaves the switch and ends at `未识别` below.
      if (式.子数() != 1) break;
      文 += "隐式（";
      追加(文, 式[0]);
      文 += "）";
      return;
    case 节点::文件定义引用节点: 文 += 式.子数() == 0 ? 式->定义名().文本() : 未识别; return;
    case 节点::源码范围标注节点:
    case 节点::源码绑定范围标注节点:
      if (式.子数() != 1) break;
      // Source range annotations add no text; the type they wrap is shown directly.
      return 追加(文, 式[0]);
    case 节点::唯一构造器节点: 文 += 式->次串().文本(); return;
    default: break;
  }
  文 += 未识别;
}

}  // namespace

std::string 悬停类型文字(const 表达式& 类型) { return "类型：" + 悬停类型表示(类型); }

std::string 悬停类型表示(const 表达式& 类型) {
  std::string 文;
  追加(文, 类型);
  return 文;
}

std::string_view 内建常量悬停表示(内建常量 常量) {
  // Indexed by the constant's numeric value, so the order must follow the enumeration. Too many
  // words fail to compile, but too few leave empty texts at the end.
  static constexpr std::string_view 表示[所有内建常量.size()]{
      "字符串",       "整数",         "小数",         "动态分类值",
      "有",           "爻",           "元类型",       "阳",
      "阴",           "元",           "抛出异常函数", "尝试运行函数",
      "整数相等函数", "整数大于函数", "整数减法函数", "以当前续延调用函数",
  };
  return 表示[static_cast<size_t>(常量)];
}

}  // namespace 琪
