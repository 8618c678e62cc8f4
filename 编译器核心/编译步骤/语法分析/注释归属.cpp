/*
 * Moves comment tokens out of a statement's token row and into wrapper nodes around expressions.
 * 分离语句注释 cuts the comments off both ends, then attaches the inner ones in two passes, trailing
 * before leading. Once the body has been parsed, 包装语句注释 puts the comments without a carrier and
 * those of the two ends around the result. The cutting functions return views into the caller's
 * tokens, which must outlive them.
 */
#include "编译器核心/编译步骤/语法分析/注释归属.h"

#include <algorithm>
#include <optional>

#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/注释附加.h"

namespace 琪 {
namespace {

void 追加(std::vector<名称>& 列, const std::vector<名称>& 后) { 列.insert(列.end(), 后.begin(), 后.end()); }

// The comments that wait for a carrier, and the carrier's place once it is known.
struct 待附注释 {
  void 附于(上下文& 境, 表达式列& 式们, 注释方向 方向) {
    if (文字们.empty()) return;
    表达式& 式 = 式们[处];
    式 = 方向 == 前置注释 ? 添加注释列到表达式(境, 式, std::move(文字们), {})
                          : 添加注释列到表达式(境, 式, {}, std::move(文字们));
    // A moved-from vector has no specified content, and the leading pass fills this one again for
    // its next carrier.
    文字们.clear();
  }

  size_t 处 = 0;
  std::vector<名称> 文字们;
};

}  // namespace

bool 表达式是词法注释(const 表达式& 式) { return 式.是(节点::词法注释节点, 0); }

名称 词法注释文字(const 表达式& 式) {
  if (!表达式是词法注释(式)) 发生事故("期待词法注释节点");
  return 式->串();
}

注释方向 词法注释方向(const 表达式& 式) {
  if (!表达式是词法注释(式)) 发生事故("期待词法注释节点");
  return 式->方向();
}

bool 表达式可承载词法注释(const 表达式& 式) {
  // Looking under the wrappers lets a name that was wrapped by the trailing pass still take a
  // leading comment in the next one.
  const 表达式& 面 = 去除表达式表层注释(式);
  return 面.是(节点::自由变量) || 面.是(节点::字符串节点, 0);
}

表达式 添加单个注释到表达式(上下文& 境, const 表达式& 式, 名称 文字, 注释方向 方向) {
  if (方向 == 前置注释) return 添加注释列到表达式(境, 式, {文字}, {});
  return 添加注释列到表达式(境, 式, {}, {文字});
}

表达式 添加顶层注释到表达式(上下文& 境, const 表达式& 式, std::vector<名称> 开头列,
                            std::vector<名称> 末尾列) {
  if (开头列.empty() && 末尾列.empty()) return 式;
  if (!式.是(节点::顶层注释节点, 1)) {
    const 注释组* 组 = 境.保管(注释组{std::move(开头列), std::move(末尾列)});
    return 式节点({节点::顶层注释节点, 组}, {式});
  }
  // An existing wrapper is rebuilt around its own child instead of being nested. Adding 甲 in front
  // and 丁 behind to a wrapper with 乙 and 丙 gives 甲, 乙 before and 丙, 丁 after.
  追加(开头列, 式->注释().前注释列);
  注释组 合并{std::move(开头列), 式->注释().后注释列};
  追加(合并.后注释列, 末尾列);
  return 式节点({节点::顶层注释节点, 境.保管(std::move(合并))}, {式[0]});
}

void 带注释编译单元添加待定顶层注释(上下文& 境, 带注释编译单元& 单元, std::vector<名称> 注释们) {
  if (!单元.声明列.empty()) {
    单元.声明列[0] = 添加顶层注释到表达式(境, 单元.声明列[0], std::move(注释们), {});
    return;
  }
  追加(注释们, 单元.文件尾注释);
  单元.文件尾注释 = std::move(注释们);
}

表达式 去除表达式注释(const 表达式& 式) {
  const 表达式* 内 = &式;
  while (内->是(节点::带注释节点, 1) || 内->是(节点::顶层注释节点, 1)) 内 = &(*内)[0];
  // The check follows the unwrapping, so a comment token hidden under wrappers is found too; the
  // recursion repeats it for every child.
  if (表达式是词法注释(*内)) 发生事故("词法注释尚未归属表达式");
  return 映射子式(*内, 去除表达式注释);
}

表达式列 去除词法注释列(表达式段 式们) {
  表达式列 余;
  余.reserve(式们.size());
  std::copy_if(式们.begin(), 式们.end(), std::back_inserter(余),
               [](const 表达式& 式) { return !表达式是词法注释(式); });
  return 余;
}

std::pair<bool, 表达式列> 向词法列最近承载元素添加注释(上下文& 境, 表达式段 式们, 名称 文字, 注释方向 方向) {
  表达式列 新列(式们.begin(), 式们.end());
  auto 承载者 = std::find_if(新列.begin(), 新列.end(), 表达式可承载词法注释);
  if (承载者 == 新列.end()) return {false, std::move(新列)};
  *承载者 = 添加单个注释到表达式(境, *承载者, 文字, 方向);
  return {true, std::move(新列)};
}

// Both passes gather the comments of one carrier before they wrap it, which gives the wrapper that adding
// them one by one would give.

std::pair<表达式列, std::vector<名称>> 附着后置词法注释(上下文& 境, 表达式段 式们) {
  表达式列 余;
  余.reserve(式们.size());
  std::vector<名称> 无归属;
  // Empty until the first carrier is met, which is how a comment with no carrier before it is
  // recognised.
  std::optional<待附注释> 待附;
  for (const 表达式& 式 : 式们) {
    if (表达式是词法注释(式) && 式->方向() == 后置注释) {
      if (待附) {
        // Tokens that are no carriers do not end the wait: in 甲, comment, +, comment, 乙 both
        // comments go to 甲.
        待附->文字们.push_back(式->串());
      } else {
        无归属.push_back(式->串());
      }
      continue;
    }
    if (表达式可承载词法注释(式)) {
      // The previous carrier must be wrapped before emplace discards its comments. The new place
      // is the index that the push_back below will fill.
      if (待附) 待附->附于(境, 余, 后置注释);
      待附.emplace().处 = 余.size();
    }
    余.push_back(式);
  }
  // No later carrier flushes the last one.
  if (待附) 待附->附于(境, 余, 后置注释);
  return {std::move(余), std::move(无归属)};
}

std::pair<表达式列, std::vector<名称>> 附着前置词法注释(上下文& 境, 表达式段 式们) {
  表达式列 余;
  余.reserve(式们.size());
  待附注释 待附;
  for (const 表达式& 式 : 式们) {
    if (表达式是词法注释(式)) {
      if (式->方向() == 后置注释) 发生事故("后置词法注释未在前一步处理");
      待附.文字们.push_back(式->串());
      continue;
    }
    余.push_back(式);
    if (表达式可承载词法注释(式)) {
      待附.处 = 余.size() - 1;
      待附.附于(境, 余, 前置注释);
    }
  }
  // What still waits here came after the last carrier.
  return {std::move(余), std::move(待附.文字们)};
}

附着结果 附着语句内部注释(上下文& 境, 表达式段 式们) {
  // The order is fixed: the leading pass raises on any trailing comment token that is still in the
  // row.
  auto [后附, 无归属后置] = 附着后置词法注释(境, 式们);
  auto [元素, 无归属前置] = 附着前置词法注释(境, 后附);
  return {std::move(元素), std::move(无归属前置), std::move(无归属后置)};
}

std::pair<std::vector<名称>, 表达式段> 分离语句开头注释(表达式段 式们) {
  std::vector<名称> 文字们;
  size_t 序 = 0;
  for (; 序 < 式们.size() && 表达式是词法注释(式们[序]); ++序) 文字们.push_back(式们[序]->串());
  return {std::move(文字们), 式们.subspan(序)};
}

std::pair<表达式段, std::vector<名称>> 分离语句末尾注释(表达式段 式们) {
  size_t 尾 = 式们.size();
  while (尾 > 0 && 表达式是词法注释(式们[尾 - 1])) --尾;
  std::vector<名称> 文字们;
  for (size_t 序 = 尾; 序 < 式们.size(); ++序) 文字们.push_back(式们[序]->串());
  return {式们.subspan(0, 尾), std::move(文字们)};
}

分离后语句 分离语句注释(上下文& 境, 表达式段 语句) {
  auto [开头, 剩余] = 分离语句开头注释(语句);
  auto [主体, 末尾] = 分离语句末尾注释(剩余);
  return {std::move(开头), std::move(末尾), 附着语句内部注释(境, 主体)};
}

表达式 包装语句注释(上下文& 境, const 表达式& 式, const 分离后语句& 语句) {
  // The top-level wrapper goes outermost, where a later 添加顶层注释到表达式 finds it and merges into it
  // instead of adding a second one.
  return 添加顶层注释到表达式(境, 添加注释列到表达式(境, 式, 语句.主体.无归属前置, 语句.主体.无归属后置),
                              语句.开头, 语句.末尾);
}

}  // namespace 琪
