#include <fmt/format.h>

#include "基础/散列表.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译数据/抽象绑定树结构/查询.h"
#include "编译器核心/编译数据/抽象绑定树结构/绑定操作.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译数据/文件管理/输出路径.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"
#include "编译器核心/编译步骤/代码生成/代码生成.h"
#include "编译器核心/编译步骤/代码生成/代码生成内部.h"
#include "编译器核心/编译步骤/代码生成准备变换/代码生成准备变换内部.h"
#include "运行时支持库/原生/值布局.h"

// A file's text is built in memory: what the expressions of a function declare goes before the function,
// whose text is kept apart until all its blocks exist.

namespace 琪::低级虚拟机 {
namespace {

std::string 块标签(std::string_view 标签) { return fmt::format("{}_进入标签", 标签); }

std::string 分段名(std::string_view 函数名, size_t 段) { return fmt::format("{}_分段{}", 函数名, 段); }

// Where the calls of a function return. A call of a split function names the piece that holds the block of
// its continuation, so that its return, and any resumption through the frame it fills, comes back into that
// piece, and no piece dispatches on the labels of another.
struct 返回去处 {
  名称 函数名;
  散列表<int64_t, size_t> 序数段;  ///< The piece of each ordinal; empty when the function stays whole.
};

// The value that `虑` binds. In a call's template the function itself, stored as the function to return to
// just before the ordinal of the continuation, becomes the piece of that continuation.
表达式 绑定值(上下文& 境, const 返回去处& 去处, const 表达式& 虑) {
  const 表达式& 值 = 虑[0];
  if (去处.序数段.empty() || !值.是(节点::函数引用节点, 0) || 值->串() != 去处.函数名 ||
      !虑[1].是(节点::绑定)) {
    return 值;
  }
  const 表达式& 后 = 虑[1].绑定体();
  if (!后.是(节点::顺序执行节点, 2) || !后[0].是(节点::元组更新节点, 2) || 后[0]->数() != 返回函数地址序数 ||
      !后[0][1].是(节点::绑定变量) || 后[0][1].绑定序数() != 1 || !后[1].是(节点::内联虑, 2) ||
      !后[1][0].是(节点::整数节点, 0)) {
    return 值;
  }
  auto 位 = 去处.序数段.find(后[1][0]->数());
  if (位 == 去处.序数段.end() || 位->second == 0) return 值;
  return 式节点({节点::函数引用节点, 境.名(分段名(去处.函数名.文本(), 位->second))});
}

// A block is written without opening its binders: opening a let copies the path to every use of its
// variable, the values of a long expression are used at its end, and the opened bodies of all the enclosing
// lets would live at once. `名们` holds the names of the enclosing binders, the nearest last, and each
// operation is given them where it is written.
class 块代码生成器 {
 public:
  块代码生成器(上下文& 境, const 返回去处& 去处, std::string_view 后缀, 声明接收 写声明, std::string& 文)
      : 境_(境), 去处_(去处), 后缀_(后缀), 写声明_(写声明), 文_(文) {}

  // The statements of a chain are written in a loop; only the arms of a branch recurse.
  void 生成(const 表达式& 起) {
    检查栈深();
    const size_t 起名数 = 名们_.size(), 起层数 = 层们_.size();
    const 表达式* 体 = &起;
    try {
      while (体) {
        层们_.push_back({体, 名们_.size(), 文_.size()});
        const 名称 保留名 = 境_.下个字符序数("_保留_");
        if (调试已启用(境_, "codegen_result_pre")) {
          编译调试打印行(境_, "codegen_result_pre", "代码生成中：");
          编译调试打印行(境_, "codegen_result_pre", "代码生成中：{}", 实化(*体));
        }
        体 = 语句(*体, 保留名.文本());
      }
    } catch (事故& 错) {
      // Each statement of the chain adds its context, the innermost first.
      for (; 层们_.size() > 起层数; 层们_.pop_back()) {
        名们_.resize(层们_.back().名数);
        错.消息 += fmt::format("\n在代码生成{}时", 实化(*层们_.back().体));
      }
      名们_.resize(起名数);
      throw;
    }
    if (调试已启用(境_, "codegen_result_after")) {
      for (size_t 序 = 层们_.size(); 序-- > 起层数;) {
        名们_.resize(层们_[序].名数);
        编译调试打印行(境_, "codegen_result_after", "代码生成完成，长度：{}   {}", 文_.size() - 层们_[序].起,
                       实化(*层们_[序].体));
      }
    }
    名们_.resize(起名数);
    层们_.resize(起层数);
  }

 private:
  表达式 实化(const 表达式& 式) const {
    return 代入松散变量(式, [&](int64_t 序) {
      if (序 < 1 || size_t(序) > 名们_.size()) 发生事故("代码生成中出现了不应该出现的绑定变量：{}", 序);
      return 自由变量(名们_[名们_.size() - size_t(序)]);
    });
  }

  // A block holds a bounded number of operations, but one of them may read or write a tuple of any length
  // (a tuple of the source, the values that a block loads from its frame): every `访存上限` reads and writes
  // since the last call, a call of a function that does nothing keeps LLVM from joining the runs on either
  // side, some of whose passes over a basic block take more than linear time in the loads and stores that
  // they can reorder.
  static constexpr size_t 访存上限 = 128;

  void 计访存(const 表达式& 值) {
    if (值.是(节点::解析后外部调用节点无类型)) 访存数_ = 0;
    if (!值.是(节点::元组解构节点) && !值.是(节点::元组更新节点)) return;
    if (++访存数_ < 访存上限) return;
    访存数_ = 0;
    境_.部件<代码生成登记>().添加外部调用("琪语_访存屏障", 0);
    fmt::format_to(std::back_inserter(文_), "{} = call i128 @\"琪语_访存屏障\"()\n",
                   局部名(境_.下个字符序数("访存屏障").文本()));
  }

  // Writes the statement `体` and gives the rest of its chain, or nothing when it ends there.
  const 表达式* 语句(const 表达式& 体, std::string_view 保留名) {
    if (!体.是式节点()) 发生事故("未有代码生成110:{}", 实化(体));
    if (体.是(节点::空值节点, 0)) {
      文_ += "ret void\n";
    } else if (体.是(节点::函数调用续延无绑定, 0)) {
      fmt::format_to(std::back_inserter(文_), "br label {}\n", 局部名(块标签(体->串().文本())));
    } else if (体.是(节点::顺序执行节点, 2)) {
      表达式 值 = 实化(体[0]);
      计访存(值);
      调试写(境_, 文_, [&] { return 表达式表示(值); });
      文_ += 直接代码生成(境_, 写声明_, 保留名, 值);
      return &体[1];
    } else if (体.是(节点::内联虑, 2)) {
      编译调试打印行(境_, "codegen_perf", "正在解绑");
      // A second child that is no binder is refused with its variables named, as the context lines are.
      const 表达式 绑定式 = 体[1].是(节点::绑定) ? 体[1] : 实化(体[1]);
      名称 名 = 更新可能绑定名特殊变换(
                    境_, [&](std::string_view 提示) { return 标识符转义(fmt::format("{}_{}", 提示, 后缀_)); },
                    绑定式)
                    .可能名();
      编译调试打印行(境_, "codegen_perf", "解绑完成");
      表达式 值 = 实化(绑定值(境_, 去处_, 体));
      计访存(值);
      调试写(境_, 文_, [&] { return fmt::format("{} = {}", 名, 值); });
      文_ += 直接代码生成(境_, 写声明_, 名.文本(), 值);
      名们_.push_back(名);
      return &体[1].绑定体();
    } else if (体.是(节点::爻分支节点, 3)) {
      const std::string 条件 = 局部名(读取直接变量(实化(体[0])).文本());
      const std::string 爻 = 局部名(fmt::format("{}爻", 保留名)),
                        为真 = 局部名(fmt::format("{}爻为真", 保留名));
      const std::string 真 = fmt::format("{}真", 保留名), 假 = fmt::format("{}假", 保留名);
      auto 出 = std::back_inserter(文_);
      fmt::format_to(出, "{} = trunc i128 {} to i1\n", 爻, 条件);
      fmt::format_to(出, "{} = icmp ne i1 {}, 0\n", 为真, 爻);
      fmt::format_to(出, "br i1 {}, label {}, label {}\n", 为真, 局部名(真), 局部名(假));
      fmt::format_to(出, "\"{}\":\n", 转义名(真));
      生成(体[1]);
      fmt::format_to(出, "\n\"{}\":\n", 转义名(假));
      生成(体[2]);
    } else {
      发生事故("未有代码生成110:{}", 实化(体));
    }
    return nullptr;
  }

  上下文& 境_;
  const 返回去处& 去处_;
  std::string_view 后缀_;
  声明接收 写声明_;
  std::string& 文_;
  std::vector<名称> 名们_;
  size_t 访存数_ = 0;
  // The statements of the chains being written, each with the number of names around it and where its text
  // begins.
  struct 层 {
    const 表达式* 体;
    size_t 名数, 起;
  };
  std::vector<层> 层们_;
};

void 单续延代码生成(上下文& 境, const 返回去处& 去处, 声明接收 写声明, const 表达式& 块, std::string& 文) {
  if (!块.是(节点::拉姆达抽象续延无绑定, 1)) 发生事故("期待无绑定续延，得到了{}", 块);
  std::string_view 标签 = 块->串().文本();
  编译调试打印行(境, "codegen_result_cont", "正在进行单续延代码生成：{}", 标签);
  调试写(境, 文, [&] { return fmt::format("拉姆达抽象续延无绑定：{}", 标签); });
  fmt::format_to(std::back_inserter(文), "\"{}\":\n", 转义名(块标签(标签)));
  const std::string 后缀 = fmt::format("{}_{}", 去处.函数名.文本(), 标签);
  块代码生成器(境, 去处, 后缀, 写声明, 文).生成(块[0]);
}

// The blocks of a large function are written as several functions, so that no function grows past what
// LLVM handles in time proportional to it or what a WebAssembly engine accepts. A piece holds at most
// `分段块数` blocks and, as the text of a block grows with its nodes, at most `分段节点数` nodes. Each piece
// dispatches on the ordinal in slot 4 among its own blocks, and calls return into the piece of their
// continuation. The first piece keeps the function's name, so that a call of the function enters there.
// Blocks that jump to one another stay together.
constexpr size_t 分段块数 = 256;
constexpr size_t 分段节点数 = 1 << 15;

// The ordinal of each label that the dispatch block `分派` selects.
散列表<名称, int64_t> 分派序数(const 表达式& 分派) {
  散列表<名称, int64_t> 序数们;
  int64_t 末数 = -1;
  const 表达式* 处 = &分派;
  while (true) {
    if (处->是(节点::内联虑, 2) && (*处)[1].是(节点::绑定)) {
      if ((*处)[0].是(节点::整数节点)) 末数 = (*处)[0]->数();
      处 = &(*处)[1].绑定体();
    } else if (处->是(节点::爻分支节点, 3) && (*处)[1].是(节点::函数调用续延无绑定, 0)) {
      序数们.emplace((*处)[1]->串(), 末数);
      处 = &(*处)[2];
    } else {
      return 序数们;
    }
  }
}

// The piece of each block, or nothing when the function stays whole.
std::vector<size_t> 分段(表达式段 块们) {
  // In one walk of each block: its nodes, which its text grows with, and the labels that it jumps to.
  std::vector<size_t> 节点数(块们.size(), 0);
  std::vector<std::pair<size_t, 名称>> 跳转们;
  size_t 总节点数 = 0;
  for (size_t 序 = 0; 序 < 块们.size(); ++序) {
    遍历(块们[序], [&](const 表达式& 子) {
      ++节点数[序];
      if (序 > 0 && 子.是(节点::函数调用续延无绑定, 0)) 跳转们.emplace_back(序, 子->串());
      return true;
    });
    总节点数 += 节点数[序];
  }
  if (块们.size() <= 分段块数 && 总节点数 <= 分段节点数) return {};
  散列表<名称, size_t> 块序;
  for (size_t 序 = 0; 序 < 块们.size(); ++序) 块序.emplace(块们[序]->串(), 序);
  std::vector<size_t> 根(块们.size());
  for (size_t 序 = 0; 序 < 根.size(); ++序) 根[序] = 序;
  auto 找 = [&](size_t 序) {
    while (根[序] != 序) 序 = 根[序] = 根[根[序]];
    return 序;
  };
  for (const auto& [序, 标签] : 跳转们) {
    auto 位 = 块序.find(标签);
    if (位 != 块序.end()) 根[找(位->second)] = 找(序);
  }
  std::vector<size_t> 组大小(块们.size(), 0), 组节点数(块们.size(), 0);
  for (size_t 序 = 0; 序 < 块们.size(); ++序) {
    ++组大小[找(序)];
    组节点数[找(序)] += 节点数[序];
  }
  std::vector<size_t> 组段(块们.size(), SIZE_MAX), 段们(块们.size());
  // A call of the function enters the first piece at the top block, so its group stays there however large.
  size_t 当前段 = 0, 当前数 = 0, 当前节点数 = 0;
  for (size_t 序 = 0; 序 < 块们.size(); ++序) {
    size_t 组 = 找(序);
    if (组段[组] == SIZE_MAX) {
      const bool 满 = 当前数 + 组大小[组] > 分段块数 || 当前节点数 + 组节点数[组] > 分段节点数;
      if (序 > 1 && 当前数 > 0 && 满) {
        ++当前段;
        当前数 = 当前节点数 = 0;
      }
      组段[组] = 当前段;
      当前数 += 组大小[组];
      当前节点数 += 组节点数[组];
    }
    段们[序] = 组段[组];
  }
  return 段们;
}

// The switch on the ordinal in slot 4 among the blocks `块序们`; any other ordinal goes to `分段外序数`.
std::string 分段分派(const 表达式& 函数, std::span<const size_t> 块序们,
                     const 散列表<名称, int64_t>& 序数们) {
  std::string 文 = fmt::format(
      "%\"分段帧\" = inttoptr i128 %\"栈顶\" to i128*\n"
      "%\"分段序数格\" = getelementptr i128, i128* %\"分段帧\", i128 {}\n"
      "%\"分段序数值\" = load i128, i128* %\"分段序数格\"\n"
      "%\"分段序数\" = trunc i128 %\"分段序数值\" to i64\n"
      "switch i64 %\"分段序数\", label %\"分段外序数\" [\n",
      调用序数栈序数);
  for (size_t 序 : 块序们) {
    名称 标签 = 函数[序]->串();
    if (auto 位 = 序数们.find(标签); 位 != 序数们.end()) {
      fmt::format_to(std::back_inserter(文), "i64 {}, label {}\n", 位->second, 局部名(块标签(标签.文本())));
    }
  }
  文 += "]\n\"分段外序数\":\n";
  return 文;
}

// The head of a piece after the first: its own dispatch, and the first piece for any other ordinal.
std::string 分段头(std::string_view 函数名, size_t 段, const 表达式& 函数, std::span<const size_t> 块序们,
                   const 散列表<名称, int64_t>& 序数们) {
  std::string 文 = fmt::format(
      "define internal {} void {}(i128 %\"栈顶\", i128 %\"当前分配参数\") {{\n"
      "%\"当前分配顶\" = alloca i128\n"
      "store i128 %\"当前分配参数\", i128 * %\"当前分配顶\"\n",
      默认调用规范, 全局名(分段名(函数名, 段)));
  文 += 分段分派(函数, 块序们, 序数们);
  fmt::format_to(std::back_inserter(文),
                 "musttail call {} void {}(i128 %\"栈顶\", i128 %\"当前分配参数\")\nret void\n", 默认调用规范,
                 全局名(函数名));
  return 文;
}

// The entry block of the first piece, in place of the dispatch over every label of the function: its own
// dispatch, which stops the program for any other ordinal as the whole function's dispatch does.
void 首段分派(上下文& 境, const 返回去处& 去处, 声明接收 写声明, const 表达式& 函数,
              std::span<const size_t> 块序们, const 散列表<名称, int64_t>& 序数们, std::string& 文) {
  std::string_view 标签 = 函数[0]->串().文本();
  fmt::format_to(std::back_inserter(文), "\"{}\":\n", 转义名(块标签(标签)));
  文 += 分段分派(函数, 块序们.subspan(1), 序数们);
  表达式 中止 = 内联二式(
      式节点({节点::字符串节点, 境.名("不认识的调用序数")}), 构造抽象(境, "错误信息", [&](名称 信息) {
        表达式 序数 = 自由变量(境.名("分段序数值"));
        return 顺序二式(外部调用式(境, "琪语_运行时报错并中止", {{自由变量(信息), 序数}}), 空值式());
      }));
  块代码生成器(境, 去处, fmt::format("{}_{}", 去处.函数名.文本(), 标签), 写声明, 文).生成(中止);
}

// `件数` counts the pieces of the file's text: each declaration, and the header, each block and the footer of
// each function that is written.
void 单函数代码生成(上下文& 境, std::string& 文件文, const 文件定义& 定义, size_t& 件数) {
  const 表达式& 函数 = 定义.式;
  if (!函数.是(节点::表达式树组节点) || !函数->串列().empty()) 发生事故("期待拉姆达抽象，却得到了{}", 函数);
  auto 写声明 = [&](std::string_view 声明) {
    文件文 += 声明;
    ++件数;
  };
  std::string_view 函数名 = 定义.名.文本();
  std::vector<size_t> 段们 = 分段(函数.子式());
  散列表<名称, int64_t> 序数们;
  if (!段们.empty()) {
    序数们 = 分派序数(函数[0][0]);
    for (size_t 序 = 1; 序 < 函数.子数(); ++序) {
      if (段们[序] != 0 && !序数们.contains(函数[序]->串())) 段们.clear();
    }
  }
  if (段们.empty()) 段们.assign(函数.子数(), 0);
  // A block late in the function may join a group first met early, so the last piece need not be the last
  // block's.
  std::vector<std::vector<size_t>> 段块(1);
  返回去处 去处{定义.名, {}};
  for (size_t 序 = 0; 序 < 函数.子数(); ++序) {
    if (段们[序] >= 段块.size()) 段块.resize(段们[序] + 1);
    段块[段们[序]].push_back(序);
    if (段们[序] != 0) 去处.序数段.emplace(序数们.at(函数[序]->串()), 段们[序]);
  }
  for (size_t 段 = 0; 段 < 段块.size(); ++段) {
    std::string 函数文 =
        段 == 0 ? 包裹函数体前(境, 定义.公开, 函数名) : 分段头(函数名, 段, 函数, 段块[段], 序数们);
    for (size_t 序 : 段块[段]) {
      if (序 == 0 && 段块.size() > 1) {
        首段分派(境, 去处, 写声明, 函数, 段块[0], 序数们, 函数文);
      } else {
        单续延代码生成(境, 去处, 写声明, 函数[序], 函数文);
      }
    }
    函数文 += 包裹函数体后;
    文件文 += 函数文;
  }
  编译调试打印行(境, "codegen_result", "准备合成内部代码！{}", 函数.子数());
  编译调试打印行(境, "codegen_result", "完成合成内部代码！{}", 函数.子数());
  件数 += 函数.子数() + 2 * 段块.size();
}

// Each name once, at its first place.
std::vector<std::string_view> 去重(const std::vector<std::string>& 名们) {
  散列集<std::string_view> 已见;
  std::vector<std::string_view> 结果;
  for (const std::string& 名 : 名们) {
    if (已见.insert(名).second) 结果.push_back(名);
  }
  return 结果;
}

void 写声明们(上下文& 境, const 表达式树组& 定义列, std::string& 文) {
  const 代码生成登记& 登记 = 境.部件<代码生成登记>();
  auto 出 = std::back_inserter(文);
  // The dictionary of runtime functions lists the newest first.
  for (auto 项 = 登记.外部调用.rbegin(); 项 != 登记.外部调用.rend(); ++项) {
    std::string 类型们;
    for (int64_t 序 = 0; 序 < 项->second; ++序) 类型们 += 序 == 0 ? "i128" : " ,i128";
    fmt::format_to(出, "declare i128 {}({})\n", 全局名(项->first), 类型们);
  }
  散列集<名称> 自己的;
  for (const 文件定义& 定义 : 定义列) 自己的.insert(定义.名);
  散列集<名称> 已声明;
  for (const 文件定义& 定义 : 定义列) {
    for (名称 名 : 读取函数引用依赖(定义.式)) {
      if (自己的.contains(名) || !已声明.insert(名).second) continue;
      fmt::format_to(出, "declare {} {}{}\n", 函数返回值类型, 全局名(名.文本()), 函数参数类型);
    }
  }
  // The registries are read newest first. A definition cell must be 16-byte aligned, as the runtime's are.
  std::vector<std::string> 读取(登记.文件定义读取.rbegin(), 登记.文件定义读取.rend());
  std::vector<std::string> 存储(登记.文件定义存储.rbegin(), 登记.文件定义存储.rend());
  const std::vector<std::string_view> 存储们 = 去重(存储);
  const 散列集<std::string_view> 存储集(存储们.begin(), 存储们.end());
  for (std::string_view 名 : 去重(读取)) {
    if (!存储集.contains(名)) fmt::format_to(出, "{} = external global i128, align 16\n", 全局名(名));
  }
  for (std::string_view 名 : 存储们) fmt::format_to(出, "{} = global i128 0, align 16\n", 全局名(名));
}

}  // namespace

}  // namespace 琪::低级虚拟机

namespace 琪 {

std::string 低级虚拟机单个文件代码生成顶层(上下文& 境, const 表达式树组& 定义列) {
  using namespace 低级虚拟机;
  代码生成登记& 登记 = 境.部件<代码生成登记>();
  登记.文件定义读取.clear();
  登记.文件定义存储.clear();
  std::string 文 = 默认编译模块的信息(境) + "\n";
  size_t 件数 = 1;
  for (const 文件定义& 定义 : 定义列) 单函数代码生成(境, 文, 定义, 件数);
  编译调试打印行(境, "codegen_result", "主要代码生成完成！");
  写声明们(境, 定义列, 文);
  编译调试打印行(境, "codegen_result", "准备合成代码！{}", 件数 + 1);
  编译调试打印行(境, "codegen_result", "全部代码生成完成！");
  return 文;
}

}  // namespace 琪
