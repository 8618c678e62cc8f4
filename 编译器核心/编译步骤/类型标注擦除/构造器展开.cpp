#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译步骤/类型标注擦除/类型标注擦除内部.h"

namespace 琪 {
namespace {

表达式 展开(上下文& 境, const 表达式& 类, 函数引用<表达式(表达式列)> 完成, std::vector<名称>& 名们) {
  检查栈深();
  if (类.是(节点::隐式派类型节点, 1)) {
    // The type parameter is no argument of the finisher; its name only has to differ from theirs.
    已开绑定 开 = 打开首隐式派类型(境, 类, 名们);
    表达式 体 = 展开(境, 开.体, 完成, 名们);
    return 式节点({节点::拉姆达抽象, 隐式}, {进行抽象(开.名, 体)});
  }
  if (类.是(节点::箭头类型节点) && 类.子数() >= 2) {
    表达式 其余 = 箭头后段(类, 1);
    名称 参数 = 境.下个字符序数("构造器参数");
    名们.push_back(参数);
    表达式 体 = 展开(境, 其余, 完成, 名们);
    名们.pop_back();
    return 式节点({节点::拉姆达抽象, 显式}, {进行抽象(参数, 体)});
  }
  表达式列 参数们;
  参数们.reserve(名们.size());
  for (名称 名 : 名们) 参数们.push_back(自由变量(名));
  return 完成(std::move(参数们));
}

}  // namespace

表达式 展开构造器节点(上下文& 境, const 表达式& 类, 函数引用<表达式(表达式列)> 完成) {
  std::vector<名称> 名们;
  return 展开(境, 类, 完成, 名们);
}

}  // namespace 琪
