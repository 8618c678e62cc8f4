/*
 * Compiles rows of patterns against a list of scrutinees into nested one-level matches, one column
 * at a time. 展开 groups the rows by the head of their first pattern, 选行 narrows them to one head,
 * 头分支 recurses on the head's fields and the remaining scrutinees, and 组合 joins the branches with a
 * default built from the variable rows. A row must keep as many patterns as there are scrutinees,
 * and rows stay in order, because the first one left when the scrutinees run out wins.
 */
#include <optional>

#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"
#include "编译器核心/编译步骤/类型标注擦除/类型标注擦除内部.h"

namespace 琪 {
namespace {

bool 是新变量(const 表达式& 模式) { return 模式.是(节点::模式匹配新变量); }

bool 是爻常量分支(const 表达式& 分支) {
  if (!分支.是(节点::常量模式匹配分支, 2) || !分支[0].是(节点::内建节点, 0)) return false;
  内建常量 常量 = 分支[0]->常量();
  return 常量 == 内建爻阳 || 常量 == 内建爻阴;
}

表达式列 其余(表达式段 式们) { return {式们.begin() + 1, 式们.end()}; }

std::string 间合表示(表达式段 式们) {
  std::string 文;
  for (size_t 序 = 0; 序 < 式们.size(); ++序) {
    if (序 > 0) 文 += "||||";
    追加表达式表示(文, 式们[序]);
  }
  return 文;
}

struct 展开器 {
  void 跟踪开始(表达式段 待匹配, const std::vector<匹配行>& 行们) const {
    编译调试打印行(境, "pattern_expand", [&] {
      std::string 文 = fmt::format("正在展开模式匹配：{}\n可能分支：共{}个：", 间合表示(待匹配), 行们.size());
      for (size_t 序 = 0; 序 < 行们.size(); ++序) {
        if (序 > 0) 文 += "*********";
        文 += 间合表示(行们[序].模式们);
      }
      return 文;
    });
  }

  /// The value that a variable row stands for under `头`, rebuilt from the fresh variables of its fields.
  表达式 重建值(const 模式头& 头, 表达式列 字段们) const {
    switch (头.名.种类()) {
      case 节点::展开后唯一构造器节点: return 展开展开后唯一构造器节点(式节点(头.名, 字段们));
      // The value of a boolean pattern is the lowered builtin, as in any other expression.
      case 节点::内建节点: return 式节点({节点::展开后内建节点, 头.名.常量()});
      default: return 式节点(头.名, 字段们);
    }
  }

  /// The rows that go on under `头`, those at `行序们`: those of that head with its sub-patterns in front,
  /// and every variable row with fresh variables for the head's fields.
  std::vector<匹配行> 选行(const 模式头& 头, const std::vector<匹配行>& 行们,
                           const std::vector<size_t>& 行序们) const {
    std::vector<匹配行> 选;
    for (size_t 行 : 行序们) {
      const 表达式& 首 = 行们[行].模式们[0];
      if (是新变量(首)) {
        // For a head with 2 fields, the row [x, p] with body b becomes [f0, f1, p] with body "let
        // x = head(f0, f1) in b", so b still sees the whole value.
        表达式列 模式们, 字段们;
        for (size_t 序 = 0; 序 < 头.参数长; ++序) {
          名称 新名 = 境.下个字符序数(fmt::format("新参数{}_", 序));
          模式们.push_back(式节点({节点::模式匹配新变量, 新名}, {式节点(节点::待定节点)}));
          字段们.push_back(自由变量(新名));
        }
        模式们.insert(模式们.end(), 行们[行].模式们.begin() + 1, 行们[行].模式们.end());
        表达式 值 = 重建值(头, std::move(字段们));
        表达式 体 = 式节点(节点::内联虑, {值, 进行抽象(首->串(), 行们[行].体)});
        选.push_back({std::move(模式们), std::move(体)});
      } else {
        表达式列 模式们(首.子式().begin(), 首.子式().end());
        模式们.insert(模式们.end(), 行们[行].模式们.begin() + 1, 行们[行].模式们.end());
        选.push_back({std::move(模式们), 行们[行].体});
      }
    }
    return 选;
  }

  表达式 头分支(const 模式头& 头, 表达式段 待匹配, std::vector<匹配行> 行们) const {
    // Moves `行们` out, so it may run only once. With 2 fields, the scrutinees [s, t] become [元组.0,
    // 元组.1, t], the same width as the rows from 选行.
    auto 拆开展开 = [&](名称 元组) {
      表达式列 新待匹配;
      for (size_t 序 = 0; 序 < 头.参数长; ++序)
        新待匹配.push_back(式节点({节点::元组解构节点, int64_t(序)}, {自由变量(元组)}));
      新待匹配.insert(新待匹配.end(), 待匹配.begin() + 1, 待匹配.end());
      return 展开(新待匹配, std::move(行们));
    };
    switch (头.名.种类()) {
      case 节点::展开后唯一构造器节点:
        return 式节点({节点::唯一构造器模式匹配分支, 头.名.数()}, {构造抽象(境, "构造式元组", 拆开展开)});
      case 节点::元组构造节点: return 式节点(节点::变量模式匹配分支, {构造抽象(境, "构造式元组", 拆开展开)});
      case 节点::字符串节点:
      case 节点::整数节点:
      case 节点::内建节点: {
        // A boolean stays a plain 内建节点 here, which 是爻常量分支 looks for later. Only the first
        // scrutinee is dropped, so these heads must have no fields.
        表达式 常量 = 式节点(头.名);
        return 式节点(节点::常量模式匹配分支, {常量, 展开(其余(待匹配), std::move(行们))});
      }
      default: 发生事故("模式匹配展开不认识的模式头：{}", 头.名);
    }
  }

  表达式 组合爻(const 表达式& 待测, const 表达式列& 分支们, const std::optional<表达式>& 默认) const {
    const 表达式& 首 = 分支们[0];
    const bool 首为阳 = 首[0]->常量() == 内建爻阳;
    // With both constants present the default is left out: 选行 has already put the variable rows
    // into each arm.
    if (分支们.size() == 2 && 是爻常量分支(分支们[1]) && 分支们[1][0]->常量() != 首[0]->常量()) {
      const 表达式& 阳 = 首为阳 ? 首 : 分支们[1];
      const 表达式& 阴 = 首为阳 ? 分支们[1] : 首;
      return 式节点(节点::爻分支节点, {待测, 阳[1], 阴[1]});
    }
    if (分支们.size() != 1) 发生事故("常量匹配分支如果是爻，不应该有超过两个分支");
    if (默认 && !默认->是(节点::变量模式匹配分支, 1)) 发生事故("默认分支格式不正确");
    // A lone 阴 branch gives {爻, 另, 首[1]}, where the missing arm is the default's body or 报错式. The
    // let keeps the scrutinee from being computed again when the default uses its value.
    return 式节点(
        节点::内联虑,
        {待测, 构造抽象(境, "爻式", [&](名称 爻) {
           表达式 另 = 默认 ? 式替换(自由变量(爻), (*默认)[0]) : 报错式;
           return 式节点(节点::爻分支节点, {自由变量(爻), 首为阳 ? 首[1] : 另, 首为阳 ? 另 : 首[1]});
         })});
  }

  表达式 组合(const 表达式& 待测, 表达式列 分支们, std::optional<表达式> 默认) const {
    // Of the branches 头分支 builds, only a tuple's has this kind; it takes every value, so the
    // default is not needed.
    if (!分支们.empty() && 分支们[0].是(节点::变量模式匹配分支)) {
      if (分支们.size() > 1) 发生事故("只可以有一个变量模式匹配分支");
      return 式节点(节点::模式匹配, {待测, 分支们[0]});
    }
    if (!分支们.empty() && 是爻常量分支(分支们[0])) return 组合爻(待测, 分支们, 默认);
    if (分支们.empty() && !默认)
      发生事故("229不应当为零，因为待匹配分支不为零，其必属于匹配分支，或必属于默认分支");
    分支们.insert(分支们.begin(), 待测);
    分支们.push_back(默认 ? *默认 : 式节点(节点::变量模式匹配分支, {进行无名抽象(报错式)}));
    return 式节点(节点::模式匹配, 分支们);
  }

  表达式 展开(表达式段 待匹配, std::vector<匹配行> 行们) const {
    检查栈深();
    跟踪开始(待匹配, 行们);
    if (待匹配.empty()) return 行们.empty() ? 报错式 : 行们[0].体;
    表达式列 首列;
    首列.reserve(行们.size());
    for (const 匹配行& 行 : 行们) 首列.push_back(行.模式们[0]);
    std::vector<int64_t> 各行头序;
    std::vector<模式头> 头们 = 收集模式头(首列, &各行头序);

    // The rows of each head in order, a variable row among those of every head, sorted out in one pass
    // rather than by a pass over all rows for each head.
    std::vector<std::vector<size_t>> 各头行序(头们.size());
    // With `各行头序` = [0, -1, 1, 0], head 0 gets rows 0, 1, 3 and head 1 gets rows 1, 2; a negative
    // entry marks a variable row.
    for (size_t 行 = 0; 行 < 行们.size(); ++行) {
      if (各行头序[行] >= 0) {
        各头行序[size_t(各行头序[行])].push_back(行);
      } else {
        for (std::vector<size_t>& 行序们 : 各头行序) 行序们.push_back(行);
      }
    }
    表达式列 分支们;
    for (size_t 头序 = 0; 头序 < 头们.size(); ++头序) {
      const 模式头& 头 = 头们[头序];
      std::vector<匹配行> 头行们 = 选行(头, 行们, 各头行序[头序]);
      编译调试打印行(境, "pattern_expand", "递归匹配模式头：{}。。。参数长：{}", 头.名, 头.参数长);
      分支们.push_back(头分支(头, 待匹配, std::move(头行们)));
    }

    名称 默认名 = 境.下个字符序数("模式匹配默认变量名");
    std::vector<匹配行> 默认行们;
    for (const 匹配行& 行 : 行们) {
      const 表达式& 首 = 行.模式们[0];
      // Each row has its own variable name but the default branch has one binder, so all are
      // renamed to `默认名`, which is abstracted once the body is built.
      if (是新变量(首)) 默认行们.push_back({其余(行.模式们), 式有名替换(自由变量(默认名), 首->串(), 行.体)});
    }
    std::optional<表达式> 默认;
    if (!默认行们.empty()) {
      编译调试打印行(境, "pattern_expand", [&] {
        return fmt::format("递归默认模式匹配：{}（可能分支：共{}个）", 间合表示(待匹配), 行们.size());
      });
      表达式 体 = 展开(其余(待匹配), std::move(默认行们));
      默认 = 式节点(节点::变量模式匹配分支, {进行抽象(默认名, 体)});
    }
    return 组合(待匹配[0], std::move(分支们), std::move(默认));
  }

  上下文& 境;
  // Held by reference, so it must outlive the expander; it can end up at several leaves of the
  // result.
  const 表达式& 报错式;
};

}  // namespace

表达式 展开模式匹配(上下文& 境, const 表达式& 报错式, 表达式段 待匹配, std::vector<匹配行> 行们) {
  return 展开器{境, 报错式}.展开(待匹配, std::move(行们));
}

}  // namespace 琪
