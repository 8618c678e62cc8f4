#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译数据/抽象绑定树结构/查询.h"
#include "编译器核心/编译步骤/类型检查/类型检查内部.h"

namespace 琪 {
namespace {

bool 是箭头类型(const 表达式& 类) { return 类.是(节点::箭头类型节点) && 类.子数() >= 2; }

// An untyped explicit λ against the arrow `类` from item `起` on, which still has a parameter and a result. A
// body that is again an untyped λ is checked against the rest of the same arrow, which is built only for a
// trace or a message: building it at every λ of a chain would take time and memory in the square of the
// chain's length. Any other body is checked against the rest as `进行绑定对象类型检查` would.
表达式 检查无类型拉姆达链(上下文& 境, const 命名环境& 环境, const 表达式& 式, const 表达式& 类, size_t 起) {
  参数形式 形 = 式->参式();
  if (形 == 隐式) 发生事故("隐式拉姆达不能检查为箭头类型");
  if (形 != 显式) 发生事故("拉姆达参数形式不匹配");
  已开声明 开 = 打开声明绑定(境, 环境, 式[0], 类[起]);
  表达式 体;
  if (起 + 2 < 类.子数() && 开.体.是(节点::拉姆达抽象, 1)) {
    体 = 在对象检查上下文中(
        境, 开.环境, 开.体, [&] { return 箭头后段(类, 起 + 1); },
        [&] { return 检查无类型拉姆达链(境, 开.环境, 开.体, 类, 起 + 1); });
  } else {
    体 = 进行对象类型检查(境, 开.环境, 开.体, 式替换(自由变量(开.名), 进行无名抽象(箭头后段(类, 起 + 1))));
  }
  return 式节点({节点::拉姆达抽象带类型, 显式}, {类[起], 进行抽象(开.名, 体)});
}

// The implicit parameter is introduced under a name that no local, no free name of the λ and not "" takes.
表达式 引入隐式参数(上下文& 境, const 命名环境& 环境, const 表达式& 式, const 表达式& 类) {
  已开绑定 开 = 打开首隐式派类型(
      境, 类, [&](名称 名) { return !名.文本().empty() && !环境.含名称(名) && !自由变量在式出现(名, 式); });
  命名环境 内环境 = 添加声明不改变名(境, "隐式参数", 环境, 开.名, 内建元类型式());
  表达式 体;
  参数形式 形 = 式->参式();
  if (形 == 显式) {
    体 = 进行对象类型检查(境, 内环境, 式, 开.体);
  } else if (形 == 隐式) {
    auto [内体, 范围] = 解开源码绑定范围标注(式替换(自由变量(开.名), 式[0]));
    记录源码绑定悬停(境, 范围, 内建元类型式());
    体 = 进行对象类型检查(境, 内环境, 内体, 开.体);
  } else {
    发生事故("拉姆达参数形式不匹配");
  }
  return 式节点({节点::拉姆达抽象带类型, 隐式}, {内建元类型式(), 进行抽象(开.名, 体)});
}

表达式 检查无类型拉姆达(上下文& 境, const 命名环境& 环境, const 表达式& 式, const 表达式& 类) {
  if (是隐式派类型(类)) return 引入隐式参数(境, 环境, 式, 类);
  if (!是箭头类型(类)) 发生事故("拉姆达只能检查为明确的函数类型：{}", 类);
  return 检查无类型拉姆达链(境, 环境, 式, 类, 0);
}

表达式 检查带类型拉姆达(上下文& 境, const 命名环境& 环境, const 表达式& 式, const 表达式& 类) {
  表达式 参数类 = 进行类型类型检查(境, 环境, 式[0]);
  if (!是箭头类型(类)) 发生事故("未有173");
  断言类型相等(境, 类[0], 参数类);
  if (式->参式() != 显式) 发生事故("带类型拉姆达只能检查为显式箭头");
  表达式 体 = 进行绑定对象类型检查(境, 环境, 式[1], 进行无名抽象(箭头后段(类, 1)), 参数类);
  return 式节点({节点::拉姆达抽象带类型, 显式}, {类[0], 体});
}

}  // namespace

表达式 进行拉姆达检查(上下文& 境, const 命名环境& 环境, const 表达式& 式, const 表达式& 类) {
  if (式.是(节点::拉姆达抽象)) return 检查无类型拉姆达(境, 环境, 式, 类);
  return 检查带类型拉姆达(境, 环境, 式, 类);
}

}  // namespace 琪
