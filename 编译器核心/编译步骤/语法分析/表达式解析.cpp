// The reading loop of the all-readings parser: every reading is advanced breadth-first, and exactly one
// must end as one tree.
//
// Followed literally, readings that cannot finish live on until the input proves it: a 〇【〇，】 without
// its close ahead, or a 〇者〇也 begun inside a let, doubles the work with every nesting. Such a reading is
// dropped once the step that made it is over, its precedence lookups included, since an undefined pair in any
// reading ends the parse. When one reading succeeds this changes nothing but the numbers that the dropped
// readings' elaborations would have drawn; when none does, or an error is raised, the parse runs again
// without dropping, within a budget, so that the message names what the literal parser would have named.

#include "编译器核心/编译步骤/语法分析/表达式解析.h"

#include <algorithm>
#include <deque>
#include <exception>

#include "基础/文本.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/操作符/内建操作符/总集.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"
#include "编译器核心/编译步骤/语法分析/表达式解析内部.h"

namespace 琪 {

解析过程::解析过程(上下文& 境, 名称 路径, 表达式段 词元, bool 留草稿)
    : 境(境), 表(境.部件<解析表>()), 路径(路径), 词元(词元), 留草稿(留草稿) {}

namespace {

struct 理解 {
  栈 格;
  size_t 位置;
};

struct 完成 {
  表达式 式;
  草稿串 草稿们;
};

// Thrown when a run has used up its budget of steps.
struct 超出预算 {};

class 引擎 {
 public:
  引擎(解析过程& 过, bool 剪枝, size_t 预算) : 过_(过), 剪枝_(剪枝), 预算_(预算) {}

  void 所有步骤();

  std::vector<完成> 结果们;
  /// Oldest first.
  std::vector<栈> 失败栈们;
  size_t 步数 = 0;

 private:
  void 单一步骤(const 栈& 已有, size_t 位置);
  void 收尾(const 栈& 已有);
  void 移位或规约一步(const 栈& 已有, std::span<const 栈素> 待压, size_t 序, std::vector<栈>& 出);
  void 记录失败(std::string_view 消息, 栈 栈);
  bool 可能完成(const 栈& 栈, size_t 位置);
  size_t 下个出现(符序 候, size_t 起);

  解析过程& 过_;
  bool 剪枝_;
  size_t 预算_;
  std::deque<理解> 待处理_;
  散列表<名称, std::vector<uint32_t>> 出现表_;
};

void 引擎::所有步骤() {
  待处理_.push_back({栈(), 0});
  while (!待处理_.empty()) {
    理解 当前 = std::move(待处理_.front());
    待处理_.pop_front();
    if (当前.位置 < 过_.词元.size())
      单一步骤(当前.格, 当前.位置);
    else
      收尾(当前.格);
  }
}

void 引擎::单一步骤(const 栈& 已有, size_t 位置) {
  if (++步数 > 预算_) throw 超出预算{};
  if (位置 == 过_.词元.size()) 发生事故("输入不可为空105");
  上下文& 境 = 过_.境;
  详细调试打印行(境, [&] {
    return fmt::format("正在执行单一步骤，输入是：{}， 栈是{}", 表达式列表示(过_.词元.subspan(位置)),
                       栈表示(已有));
  });
  std::vector<备选> 备选们;
  过_.分析输入(已有, 位置, 备选们);
  std::vector<栈> 栈们;
  std::vector<理解> 后继们;
  for (备选& 选 : 备选们) {
    栈们.clear();
    移位或规约一步(选.起栈, 选.待压(), 0, 栈们);
    if (栈们.empty()) {
      栈 失败栈 = 已有;
      for (const 栈素& 素 : 选.待压()) 失败栈 = 失败栈.压入(素);
      记录失败("无规约：", std::move(失败栈));
      continue;
    }
    for (栈& 新栈 : 栈们) 后继们.push_back({std::move(新栈), 选.后位置});
  }
  if (!剪枝_ || 后继们.size() < 2) {
    for (理解& 后继 : 后继们) 待处理_.push_back(std::move(后继));
    return;
  }
  std::vector<bool> 无望(后继们.size());
  for (size_t 序 = 0; 序 < 后继们.size(); ++序) 无望[序] = !可能完成(后继们[序].格, 后继们[序].位置);
  for (size_t 序 = 0; 序 < 后继们.size(); ++序) {
    bool 有同伴 = false;
    for (size_t 另 = 0; 另 < 后继们.size() && 无望[序] && !有同伴; ++另)
      有同伴 = !无望[另] && 后继们[另].位置 == 后继们[序].位置;
    if (!有同伴) 待处理_.push_back(std::move(后继们[序]));
  }
}

void 引擎::收尾(const 栈& 已有) {
  std::vector<栈> 栈们;
  const 栈素 结尾[] = {栈素::栈文件结尾()};
  移位或规约一步(已有, 结尾, 0, 栈们);
  for (栈& 终栈 : 栈们) {
    if (终栈.长度() == 2 && 终栈[1].是(栈素::形::栈式))
      结果们.push_back({定形草稿(终栈[1].式), 终栈[1].草稿们});
    else if (终栈.长度() == 1)
      结果们.push_back({式节点(节点::空缺), {}});
    else
      记录失败("全栈非单一表达式：", std::move(终栈));
  }
}

// The pending elements are at most a binder and a keyword before the end marker, so only the end of the
// input, which reduces the whole stack one operator at a time, needs a loop instead of recursion.
void 引擎::移位或规约一步(const 栈& 已有, std::span<const 栈素> 待压, size_t 序, std::vector<栈>& 出) {
  上下文& 境 = 过_.境;
  auto 跟踪 = [&](size_t 从) {
    详细调试打印行(境, [&] { return "移位或规约一步：" + 栈表示(待压.subspan(从)); });
  };
  跟踪(序);
  if (序 == 待压.size()) return 出.push_back(已有);
  const 栈素& 素 = 待压[序];
  switch (素.种类) {
    case 栈素::形::栈绑定:
    case 栈素::形::栈式: return 移位或规约一步(已有.压入(素), 待压, 序 + 1, 出);
    case 栈素::形::栈操作符: {
      std::vector<std::pair<栈, 栈素>> 对们;
      过_.进行操作符规约(已有, 素, 对们);
      std::vector<栈> 规约后;
      for (auto& [规约后栈, 元素] : 对们) {
        非常详细调试打印行(境, [&] { return "进行操作符规约后栈之一：" + 栈表示(规约后栈); });
        符序列 完整, 未完;
        for (符序 候 : 元素.符序们) (size_t(候.序) + 1 == 候.符->组.size() ? 完整 : 未完).push_back(候);
        if (!完整.empty()) {
          规约后.clear();
          过_.进行一次栈尾规约(规约后栈.压入(栈素::栈操作符(std::move(完整), 元素.关键词)), 规约后);
          for (const 栈& 栈 : 规约后) 移位或规约一步(栈, 待压, 序 + 1, 出);
        }
        if (!未完.empty())
          移位或规约一步(规约后栈.压入(栈素::栈操作符(std::move(未完), 元素.关键词)), 待压, 序 + 1, 出);
      }
      return;
    }
    case 栈素::形::栈文件结尾: break;
  }
  if (序 + 1 != 待压.size()) {
    发生事故("库/编译器核心/编译步骤/语法分析/表达式解析:210 表达式解析遇到故障，在输入{}\n当前栈是：{}",
             栈表示(待压.subspan(序)), 栈表示(已有));
  }
  std::vector<栈> 待办{已有};
  std::vector<栈> 规约后;
  for (bool 首次 = true; !待办.empty(); 首次 = false) {
    栈 当前 = std::move(待办.back());
    待办.pop_back();
    if (!首次) 跟踪(序);
    if (当前.长度() <= 1) {
      出.push_back(当前.压入(栈素::栈文件结尾()));
      continue;
    }
    规约后.clear();
    过_.进行一次栈尾规约(当前, 规约后);
    for (size_t 号 = 规约后.size(); 号-- > 0;) 待办.push_back(std::move(规约后[号]));
  }
}

void 引擎::记录失败(std::string_view 消息, 栈 栈) {
  详细调试打印行(过_.境, [&] { return fmt::format("分支解析失败，{}，栈：{}", 消息, 栈表示(栈)); });
  失败栈们.push_back(std::move(栈));
}

// A reading can finish only if the keywords its waiting operators want come in the input, the innermost
// first: an operator cannot take its next keyword while another one waits above it. Only a keyword just
// pushed is judged, and only when a sibling of the same step that took the same input may finish: the
// dropped reading split off from it at that keyword, and whatever it would still look up, the sibling looks
// up too. A reading that went wrong further down is left to die on its own.
bool 引擎::可能完成(const 栈& 栈, size_t 位置) {
  constexpr int 查看层数 = 8;
  if (!栈.顶().是(栈素::形::栈操作符)) return true;
  琪::栈 处 = 栈.最近开放();
  if (!处.同一(栈)) return true;
  size_t 起 = 位置;
  for (int 层 = 0; !处.为空() && 层 < 查看层数; ++层) {
    size_t 最早 = SIZE_MAX;
    for (符序 候 : 处.顶().符序们) 最早 = std::min(最早, 下个出现({候.符, 候.序 + 2}, 起));
    if (最早 == SIZE_MAX) return false;
    起 = 最早 + 1;
    处 = 处.下一开放();
  }
  return true;
}

size_t 引擎::下个出现(符序 候, size_t 起) {
  名称 关键词 = 过_.表.关键词(*候.符, 候.序);
  auto 处 = 出现表_.find(关键词);
  if (处 == 出现表_.end()) {
    std::vector<uint32_t> 位置们;
    for (size_t 位 = 0; 位 < 过_.词元.size(); ++位) {
      if (过_.匹配关键词(位, 候)) 位置们.push_back(uint32_t(位));
    }
    处 = 出现表_.emplace(关键词, std::move(位置们)).first;
  }
  const std::vector<uint32_t>& 位置们 = 处->second;
  auto 下个 = std::lower_bound(位置们.begin(), 位置们.end(), 起);
  return 下个 == 位置们.end() ? SIZE_MAX : *下个;
}

// What a finished run amounts to: its one result, or the message of none or of several.
解析结果 结局(const 引擎& 机, 表达式段 词元) {
  if (机.结果们.size() == 1) return {机.结果们[0].式, 机.结果们[0].草稿们.展开()};
  std::string 文;
  if (机.结果们.empty()) {
    文 = "无法解析，可能的理解：\n";
    for (size_t 序 = 机.失败栈们.size(); 序-- > 0;) {
      文 += 栈表示(机.失败栈们[序]);
      if (序 > 0) 文 += "，\n";
    }
  } else {
    文 = "多于一个解法：\n";
    for (size_t 序 = 0; 序 < 机.结果们.size(); ++序) {
      if (序 > 0) 文 += "\n";
      文 += 表达式表示(机.结果们[序].式);
    }
  }
  发生事故("{}\n输入是：{}", 文, 表达式列表示(词元));
}

// The unpruned run, when it ends within its budget.
std::unique_ptr<引擎> 原样解析(解析过程& 过, size_t 剪枝步数) {
  auto 机 = std::make_unique<引擎>(过, false, 100'000 + 2 * 剪枝步数);
  try {
    机->所有步骤();
  } catch (const 超出预算&) {
    return nullptr;
  }
  return 机;
}

// The drafts change no reading: without them the parse takes the same steps and gives the same tree.
解析结果 解析(上下文& 境, 名称 路径, 表达式段 词元, bool 留草稿) {
  解析过程 过(境, 路径, 词元, 留草稿);
  // A statement takes a few steps per token; one that takes far more has readings without end, which only a
  // wrong statement can have in practice.
  引擎 剪枝(过, true, 100'000 + 64 * 词元.size());
  int64_t 起始序数 = 境.当前序数();
  std::exception_ptr 误;
  try {
    剪枝.所有步骤();
  } catch (const 事故&) {
    误 = std::current_exception();
  } catch (const 超出预算&) {
    剪枝.结果们.clear();
    return 结局(剪枝, 词元);
  }
  if (!误 && 剪枝.结果们.size() == 1) return 结局(剪枝, 词元);
  if (!误 && 剪枝.结果们.size() > 1) return 结局(剪枝, 词元);
  // A dropped reading would have failed on its own way, or raised first. The unpruned run draws the
  // numbers of the elaborations afresh.
  int64_t 剪枝后序数 = 境.当前序数();
  境.恢复序数(起始序数);
  if (std::unique_ptr<引擎> 原样 = 原样解析(过, 剪枝.步数)) return 结局(*原样, 词元);
  境.恢复序数(剪枝后序数);
  if (误) std::rethrow_exception(误);
  return 结局(剪枝, 词元);
}

}  // namespace

解析结果 进行解析及语义标记(上下文& 境, 名称 路径, 表达式段 词元) { return 解析(境, 路径, 词元, true); }

解析结果 进行原样解析(上下文& 境, 名称 路径, 表达式段 词元) {
  解析过程 过(境, 路径, 词元);
  引擎 机(过, false, SIZE_MAX);
  机.所有步骤();
  return 结局(机, 词元);
}

表达式 进行解析(上下文& 境, 名称 路径, 表达式段 词元) { return 解析(境, 路径, 词元, false).式; }

}  // namespace 琪
