#include "基础/路径.h"
#include "编译器核心/编译数据/抽象绑定树结构/查询.h"
#include "编译器核心/编译数据/文件管理/输出路径.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"
#include "编译器核心/编译步骤/闭包转换/闭包转换内部.h"

namespace 琪 {
namespace {

bool 是多参数函数(const 表达式& 式) { return 式.是(节点::拉姆达抽象, 1) && 式->参式().是多参数(); }

class 函数提升器 {
 public:
  函数提升器(上下文& 境) : 境_(境) {}

  表达式 提升(const std::string& 前缀, const 表达式& 式) {
    检查栈深();
    编译调试打印行(境_, "func_hoist", [&] { return fmt::format("函数提升中：{}", 式); });
    if (式.是(节点::自由变量标注节点, 1)) {
      std::string 内前缀 = fmt::format("{}_{}", 前缀, 式->串());
      return 映射子式(式, [&](const 表达式& 子) { return 提升(内前缀, 子); });
    }
    if (是多参数函数(式)) {
      名称 名 = 境_.下个字符序数(前缀 + "_提升函数");
      return 记录函数(名, false, 式, [&](const 表达式& 体) { return 提升(前缀, 体); });
    }
    if (式.是(节点::函数全局声明节点, 1) && 是多参数函数(式[0])) {
      return 记录函数(式->串(), true, 式[0], [&](const 表达式& 体) { return 提升(前缀, 体); });
    }
    // What replaces a literal is closed, so the walk goes under binders without opening them: closure
    // conversion has opened every binder already, and another opening would cost the whole body each time.
    if (式.是(节点::绑定变量)) return 式;
    return 映射子式(式, [&](const 表达式& 子) { return 提升(前缀, 子); });
  }

  表达式树组 取出(表达式树组 组) {
    for (文件定义& 项 : 提升们_) 组.push_back(std::move(项));
    return 组;
  }

 private:
  表达式 记录函数(名称 名, bool 公开, const 表达式& 函数, const auto& 处理体) {
    // Unopened, what the literal would capture shows as an index that reaches past it.
    if (函数[0].松散上界() > 0 || !读取式自由变量(函数[0]).empty()) 发生事故("闭包中不应该存在自由变量");
    表达式 体 = 处理体(函数[0]);
    提升们_.push_back({名, 公开, 体.同一(函数[0]) ? 函数 : 式节点(函数.节点名(), {体})});
    return 式节点({节点::函数引用节点, 名});
  }

  上下文& 境_;
  表达式树组 提升们_;
};

}  // namespace

表达式树组 函数提升顶层(上下文& 境, 名称 文件名, const 表达式& 式) {
  std::string 初始化名 = 当前路径转全局函数名(文件名.文本());
  std::string 前缀(获取文件名(去除路径结尾琪语拓展名(文件名.文本())));
  函数提升器 提升器(境);
  表达式 初始化 = 提升器.提升(前缀, 式);
  表达式树组 组{{境.名(初始化名), true, 式节点({节点::拉姆达抽象, 多参数形(0)}, {初始化})}};
  return 提升器.取出(std::move(组));
}

}  // namespace 琪
