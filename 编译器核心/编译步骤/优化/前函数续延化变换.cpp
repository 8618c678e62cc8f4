#include <optional>

#include "编译器核心/编译数据/抽象绑定树结构/查询.h"
#include "编译器核心/编译数据/抽象绑定树结构/绑定操作.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"
#include "编译器核心/编译步骤/优化/优化内部.h"

namespace 琪 {
namespace {

using 续延变换 = 函数引用<表达式(const 表达式&)>;

/// `式` with every call of `函数名` rewritten by `变换`, or nothing if some use of the name is not a call of
/// one argument in tail position.
std::optional<表达式> 尝试函数续延化(上下文& 境, 名称 函数名, 续延变换 变换, const 表达式& 式) {
  检查栈深();
  auto 出现 = [&](const 表达式& 子) { return 自由变量在式出现(函数名, 子); };
  // Where the name does not occur, nothing is rewritten: the tree comes back without being opened.
  if (!出现(式)) return 式;
  if (式.是(节点::内联虑, 2)) {
    if (出现(式[0])) return std::nullopt;
    已开绑定 开 = 解构抽象不重复名并继续(境, {&函数名, 1}, 式[1]);
    std::optional<表达式> 体 = 尝试函数续延化(境, 函数名, 变换, 开.体);
    if (!体) return std::nullopt;
    if (体->同一(开.体) && 开.名 == 式[1].可能名() && !体内有同提示绑定(式[1])) return 式;
    return 式节点(节点::内联虑, {式[0], 进行抽象(开.名, *体)});
  }
  if (式.是(节点::爻分支节点, 3)) {
    if (出现(式[0])) return std::nullopt;
    std::optional<表达式> 阳式 = 尝试函数续延化(境, 函数名, 变换, 式[1]);
    if (!阳式) return std::nullopt;
    std::optional<表达式> 阴式 = 尝试函数续延化(境, 函数名, 变换, 式[2]);
    if (!阴式) return std::nullopt;
    if (阳式->同一(式[1]) && 阴式->同一(式[2])) return 式;
    return 式节点(节点::爻分支节点, {式[0], *阳式, *阴式});
  }
  if (式.是(节点::函数调用, 2) && 式[0].是(节点::自由变量) && 式[1].是(节点::参数节点, 1)) {
    if (出现(式[1][0])) return std::nullopt;
    return 式[0].变量名() == 函数名 ? 变换(式[1][0]) : 式;
  }
  if (出现(式)) return std::nullopt;
  return 式;
}

class 续延化器 {
 public:
  续延化器(上下文& 境) : 境_(境) {}

  表达式 变换(bool 可以变换, const 表达式& 式) {
    检查栈深();
    表达式 果 = 分派(可以变换, 式);
    编译调试打印行(境_, "contify_result",
                   [&] { return fmt::format("函数续延化变换，输入：{}。，，，，输出：{}", 式, 果); });
    return 果;
  }

 private:
  表达式 分派(bool 可以变换, const 表达式& 式) {
    auto 下 = [&](bool 标志) { return [this, 标志](const 表达式& 子) { return 变换(标志, 子); }; };
    if (式.是(节点::绑定)) return 抽象表达式操作(境_, 式, 下(可以变换));
    if (式.是(节点::拉姆达抽象, 1)) return 映射子式(式, 下(true));
    if (式.是(节点::爻分支节点, 3))
      return 重建(式, {变换(false, 式[0]), 变换(可以变换, 式[1]), 变换(可以变换, 式[2])});
    if (式.是(节点::内联虑, 2)) {
      const 表达式& 值 = 式[0];
      if (!值.是(节点::拉姆达抽象, 1)) return 重建(式, {变换(false, 值), 变换(可以变换, 式[1])});
      if (可以变换) return 续延化(式);
      return 重建(式, {映射子式(值, 下(true)), 变换(false, 式[1])});
    }
    return 表达式统一操作(境_, 下(false), 式);
  }

  /// The let of a function over its uses, as a sequence of a named continuation and the uses jumping to it.
  表达式 续延化(const 表达式& 式) {
    const 表达式& 函 = 式[0];
    名称 标签 = 境_.下个字符序数("续延化标签");
    已开绑定 开 = 解构抽象(境_, 式[1]);
    auto 跳转 = [&](const 表达式& 实参) { return 式节点({节点::函数调用续延, 标签}, {实参}); };
    std::optional<表达式> 体 = 尝试函数续延化(境_, 开.名, 跳转, 开.体);
    if (!体) {
      表达式 新函 = 映射子式(函, [&](const 表达式& 子) { return 变换(true, 子); });
      return 重建(式, {新函, 变换(true, 式[1])});
    }
    if (自由变量在式出现(开.名, *体)) 发生事故("不应该出现90");
    表达式 续延 = 式节点({节点::拉姆达抽象续延, 标签}, {变换(true, 函[0])});
    return 式节点(节点::顺序执行节点, {续延, 变换(true, *体)});
  }

  表达式 重建(const 表达式& 式, std::initializer_list<表达式> 子们) {
    size_t 序 = 0;
    for (const 表达式& 子 : 子们) {
      if (!子.同一(式[序++])) return 式节点(式.节点名(), 表达式段(子们.begin(), 子们.size()));
    }
    return 式;
  }

  上下文& 境_;
};

}  // namespace

表达式 函数续延化变换顶层(上下文& 境, const 表达式& 式) { return 续延化器(境).变换(false, 式); }

}  // namespace 琪
