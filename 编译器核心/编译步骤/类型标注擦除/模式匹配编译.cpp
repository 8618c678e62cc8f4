#include <algorithm>

#include "基础/散列表.h"
#include "基础/文本.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/友好表示.h"
#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译数据/抽象绑定树结构/查询.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"
#include "编译器核心/编译步骤/类型标注擦除/类型标注擦除内部.h"

namespace 琪 {
namespace {

constexpr int64_t 匹配文字上限 = 1000;

/// A branch body taken out of the match, as a function of the tuple of the pattern variables it uses.
struct 分支函数 {
  名称 名;
  表达式 函数;
};

/// The first characters of the match's notation, which its failure message quotes.
std::string 匹配文字(const 表达式& 匹配) {
  std::string 文;
  追加表达式表示(文, 匹配, 4 * 匹配文字上限);
  return std::string(获取子字符串(0, 匹配文字上限, 文));
}

/// Prints the scrutinee's value and raises through the current exception handler.
表达式 失败式(上下文& 境, const 表达式& 待测, std::string_view 文字) {
  表达式 打印 =
      外部调用式(境, "琪语_打印通用值", {{式节点({节点::字符串节点, 境.名("模式匹配失败式")}), 待测}});
  表达式 消息 = 式节点({节点::字符串节点, 境.名(fmt::format("模式匹配错误，缺少分支：{}", 文字))});
  表达式 抛出 = 添加函数调用参数(外部调用式(境, "琪语_获取当前异常处理器"), 显式, 消息);
  return 式节点(节点::顺序执行节点, {打印, 抛出});
}

struct 匹配编译器 {
  表达式 改写分支(const 表达式& 分支) {
    if (!分支.是(节点::模式匹配分支, 2)) 发生事故("期待模式匹配分支");
    const 表达式& 模式 = 分支[0];
    const 表达式& 体 = 分支[1];
    std::vector<名称> 所用;
    for (名称 名 : 读取模式匹配新变量(模式)) {
      if (自由变量在式出现(名, 体)) 所用.push_back(名);
    }
    名称 函数名 = 境.下个字符序数("匹配展开函数");
    if (std::find(所用.begin(), 所用.end(), 函数名) != 所用.end() || 自由变量在式出现(函数名, 体))
      发生事故("148重复名：{}，{}", 函数名, 匹配);
    表达式 函数 = 式节点({节点::拉姆达抽象, 显式}, {构造抽象(境, "所有新变量", [&](名称 元组) {
                           表达式 式 = 体;
                           for (size_t 序 = 0; 序 < 所用.size(); ++序) {
                             表达式 取 = 式节点({节点::元组解构节点, int64_t(序)}, {自由变量(元组)});
                             式 = 式节点(节点::内联虑, {取, 进行抽象(所用[序], 式)});
                           }
                           return 式;
                         })});
    编译调试打印行(境, "pattern_expand_branches", [&] {
      return fmt::format("分支名：{}分支内容：\n{}", 函数名, 抽象语法友好表示顶层(境, 函数));
    });
    分支函数们.push_back({函数名, 函数});
    表达式列 变量们;
    for (名称 名 : 所用) 变量们.push_back(自由变量(名));
    表达式 调用 = 添加函数调用参数(自由变量(函数名), 显式, 式节点(节点::元组构造节点, 变量们));
    return 式节点(节点::模式匹配分支, {模式, 调用});
  }

  /// The calls of every branch function in `式`, counted in one walk.
  散列表<名称, int64_t> 调用次数(const 表达式& 式) const {
    散列表<名称, int64_t> 次数们;
    for (const 分支函数& 项 : 分支函数们) 次数们.emplace(项.名, 0);
    遍历(式, [&](const 表达式& 子) {
      if (!子.是(节点::自由变量)) return true;
      if (auto 处 = 次数们.find(子.变量名()); 处 != 次数们.end()) ++处.value();
      return false;
    });
    return 次数们;
  }

  /// Puts the branch functions back: inlined where called once, bound where more often, else dropped. The
  /// functions never call one another, so one substitution inlines them all and the match stays linear in
  /// its number of branches.
  表达式 放回(表达式 式) const {
    const 散列表<名称, int64_t> 次数们 = 调用次数(式);
    std::vector<名称> 内联名;
    表达式列 内联函数;
    for (auto 项 = 分支函数们.rbegin(); 项 != 分支函数们.rend(); ++项) {
      const int64_t 次数 = 次数们.at(项->名);
      if (次数 == 0) 非常粗略调试打印行(境, "错误警告：未使用的匹配分支式：{}，模式匹配：{}", 项->函数, 匹配);
      if (次数 == 1) {
        内联名.push_back(项->名);
        内联函数.push_back(项->函数);
      }
    }
    if (!内联名.empty()) 式 = 同时式替换(内联函数, 内联名, 式);
    // The first branch's let ends up outermost.
    for (auto 项 = 分支函数们.rbegin(); 项 != 分支函数们.rend(); ++项) {
      if (次数们.at(项->名) > 1) 式 = 式节点(节点::内联虑, {项->函数, 进行抽象(项->名, 式)});
    }
    return 式;
  }

  表达式 编译() {
    if (!匹配.是(节点::模式匹配) || 匹配.子数() < 1) 发生事故("展开模式匹配期待模式匹配");
    表达式列 子式{匹配[0]};
    for (const 表达式& 分支 : 匹配.子式().subspan(1)) 子式.push_back(改写分支(分支));
    return 放回(展开模式匹配内部顶层(匹配文字(匹配), 式节点(节点::模式匹配, 子式)));
  }

  // A scrutinee that is no plain variable is bound once, before any test, so that the failure path
  // prints the value instead of computing it again.
  表达式 展开模式匹配内部顶层(std::string_view 文字, const 表达式& 改写后) const {
    const 表达式& 原待测 = 改写后[0];
    名称 待测名 = 是直接变量(原待测) ? 名称() : 境.下个字符序数("分析式消除");
    表达式 待测 = 待测名 ? 自由变量(待测名) : 原待测;
    表达式 报错 = 失败式(境, 待测, 文字);
    std::vector<匹配行> 行们;
    for (const 表达式& 分支 : 改写后.子式().subspan(1)) {
      if (!分支.是(节点::模式匹配分支, 2)) 发生事故("期待模式匹配分支");
      行们.push_back({{分支[0]}, 分支[1]});
    }
    表达式 展开后 = 展开模式匹配(境, 报错, {&待测, 1}, std::move(行们));
    编译调试打印行(境, "pattern_expand", [&] {
      return fmt::format("展开完成，结果：{}友好表示：\n{}", 展开后, 抽象语法友好表示顶层(境, 展开后));
    });
    表达式 消除后 = 消除展开后匹配(境, 展开后);
    编译调试打印行(境, "pattern_expand", [&] {
      return fmt::format("消除完成，结果：{}友好表示：\n{}", 消除后, 抽象语法友好表示顶层(境, 消除后));
    });
    if (!待测名) return 消除后;
    return 式节点(节点::内联虑, {原待测, 进行抽象(待测名, 消除后)});
  }

  上下文& 境;
  const 表达式& 匹配;
  std::vector<分支函数> 分支函数们;
};

}  // namespace

表达式 展开模式匹配顶层(上下文& 境, const 表达式& 匹配) { return 匹配编译器{境, 匹配, {}}.编译(); }

}  // namespace 琪
