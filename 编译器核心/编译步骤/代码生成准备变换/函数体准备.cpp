#include "基础/散列表.h"
#include "基础/文本.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/总集.h"
#include "编译器核心/编译步骤/代码生成准备变换/代码生成准备变换内部.h"

namespace 琪 {
namespace {

bool 是参数调用(const 表达式& 值, bool 尾调用) {
  if (!值.是(节点::函数调用, 2) || !值[1].是(节点::参数节点)) return false;
  参数形式 参式 = 值[1]->参式();
  return 尾调用 ? 参式.是尾多参数() : 参式.是多参数();
}

/// The variables that live in frame slots. They are passed down the tree: what a subtree adds is taken off
/// again before its siblings are prepared, so each sees only what its enclosing lets saved.
class 已知变量表 {
 public:
  explicit 已知变量表(std::span<const 已知变量> 初始) {
    for (const auto& [名, 槽] : 初始) 加入(名, 槽);
  }

  void 加入(名称 名, int64_t 槽) {
    列_.emplace_back(名, 槽);
    表_.emplace(名, 槽);
  }

  void 退回(size_t 个数) {
    for (; 个数 > 0; --个数) {
      // A name given twice keeps the slot of its first entry, which stays.
      auto 位 = 表_.find(列_.back().first);
      if (位 != 表_.end() && 位->second == 列_.back().second) 表_.erase(位);
      列_.pop_back();
    }
  }

  /// The slot of `名`, or -1.
  int64_t 槽(名称 名) const {
    auto 位 = 表_.find(名);
    return 位 == 表_.end() ? -1 : 位->second;
  }
  bool 含(名称 名) const { return 表_.contains(名); }

  std::string 表示() const {
    return 多态列表示(
        [](const 已知变量& 项) { return fmt::format("（{}与{}）", 项.first.文本(), 项.second); }, 列_);
  }

 private:
  std::vector<已知变量> 列_;
  散列表<名称, int64_t> 表_;
};

/// The free names of subtrees, each once and in the order of their first leaf. A continuation's tree is
/// mostly made of those of the continuations inside it, so lists are kept per node and merged: the whole
/// function costs a visit per node, not one per enclosing continuation.
class 自由名表 {
 public:
  const std::vector<名称>& 求(const 表达式& 式) {
    static const std::vector<名称> 无;
    if (式.自由名摘要().为空()) return 无;
    if (auto 位 = 表_.find(式.地址()); 位 != 表_.end()) return 位->second.second;
    检查栈深();
    std::vector<名称> 名们;
    if (式.是(节点::自由变量)) {
      名们.push_back(式.变量名());
    } else if (式.是(节点::模式匹配分支)) {
      // A branch leaves out the names that its pattern binds, which no merge of its children knows.
      名们 = 读取式自由变量(式);
      散列集<名称> 见过;
      std::erase_if(名们, [&](名称 名) { return !见过.insert(名).second; });
    } else {
      散列集<名称> 见过;
      for (const 表达式& 子 : 式.子式()) {
        for (名称 名 : 求(子)) {
          if (见过.insert(名).second) 名们.push_back(名);
        }
      }
    }
    return 表_.emplace(式.地址(), std::pair(式, std::move(名们))).first->second.second;
  }

 private:
  // The node is held so that its address names it for as long as the entry lives.
  散列表<const void*, std::pair<表达式, std::vector<名称>>> 表_;
};

class 准备器 {
 public:
  准备器(上下文& 境, 名称 函数名, 函数引用<void(const 表达式&)> 块收集, std::span<const 名称> 所有续延名,
         std::span<const 已知变量> 已知变量们)
      : 境_(境),
        函数名_(函数名),
        块收集_(块收集),
        所有续延名_(所有续延名),
        已知_(已知变量们),
        栈开始_(栈开始(境)) {}

  表达式 递归(int64_t 占用, const 表达式& 式) {
    检查栈深();
    编译调试打印行(境_, "codegen_prepare", "代码生成准备：{}", 式);
    表达式 果 = 按形式准备(占用, 式);
    编译调试打印行(境_, "codegen_prepare", "代码生成完成：{}，结果：{}", 式, 果);
    return 果;
  }

 private:
  表达式 按形式准备(int64_t 占用, const 表达式& 式) {
    if (式.是(节点::自由变量)) return 返回(式.变量名());
    if (式.是(节点::爻分支节点, 3)) {
      表达式 真支 = 递归(占用, 式[1]);
      表达式 假支 = 递归(占用, 式[2]);
      return 式节点(节点::爻分支节点, {式[0], 真支, 假支});
    }
    if (式.是(节点::续延调用节点, 1) && 式[0].是(节点::绑定)) return 捕获续延(占用, 式[0]);
    if (式.是(节点::内联虑, 2) && 式[1].是(节点::绑定)) return 准备内联虑(占用, 式);
    发生事故("模式匹配错误，缺少分支：代码生成准备变换 {}", 式);
  }

  bool 直接返回(const 表达式& 绑定式) { return 是直接返回自由变量绑定(境_, 绑定式); }

  // Opened under a name that is neither known nor free in the body, the inner binders keep their hints:
  // renaming them would visit the whole rest of the function at every let. Each inner binder is opened in
  // its turn under a name that is not free below it, so nothing is captured.
  已开绑定 打开(const 表达式& 绑定式) {
    名称 名 = 获取可能绑定名(境_, 绑定式);
    while (已知_.含(名) || 含自由变量(名, 绑定式)) 名 = 境_.下个字符序数(名);
    return {名, 解构替换绑定变量(1, 自由变量(名), 绑定式.绑定体())};
  }

  表达式 返回(名称 结果) {
    return 内联二式(栈槽读取(栈开始_, 上个栈序数),
                    构造抽象(境_, "上个栈", [&](名称 上个栈) { return 标准返回代码(境_, 上个栈, 结果); }));
  }

  表达式 准备内联虑(int64_t 占用, const 表达式& 式) {
    const 表达式& 值 = 式[0];
    const 表达式& 体 = 式[1];
    if (值.是(节点::续延调用返回节点, 2)) {
      if (!直接返回(体)) 发生事故("期待续延调用返回，却得到了{}", 式);
      return 经续延返回(值[0], 值[1]);
    }
    if (值.是(节点::函数调用续延, 1)) {
      if (!直接返回(体)) 发生事故("期待直接返回，却得到了{}", 式);
      return 顺序二式(栈槽写入(栈开始_, 返回参数存储序数, 值[0]),
                      式节点({节点::函数调用续延无绑定, 值->串()}));
    }
    if (是参数调用(值, true)) {
      if (!直接返回(体)) 发生事故("期待尾函数调用直接返回，却得到了{}", 式);
      return 带参数函数调用代码(境_, 栈开始_, 值[0], 值[1].子式());
    }
    if (是参数调用(值, false)) return 非尾调用(占用, 式);
    if (值.是(节点::元组构造节点) || 值.是(节点::栈元组构造节点)) return 元组(占用, 值, 体);
    if (值.是(节点::拉姆达抽象续延, 1)) return 续延定义(占用, 式);
    if (抽象是有名的(境_, 体)) {
      auto [名, 开体] = 打开(体);
      return 内联二式(值, 进行抽象(名, 递归(占用, 开体)));
    }
    return 顺序二式(值, 递归(占用, 解构无名抽象(体)));
  }

  // The callee returns into slot 3 and resumes this function at the continuation's block.
  表达式 非尾调用(int64_t 占用, const 表达式& 式) {
    auto [结果, 后续] = 打开(式[1]);
    bool 是跳转 = 后续.是(节点::内联虑, 2) && 后续[0].是(节点::函数调用续延, 1) && 是直接变量(后续[0][0]) &&
                  读取直接变量(后续[0][0]) == 结果 && 直接返回(后续[1]);
    if (!是跳转) 发生事故("期待函数调用续延，却得到了{}", 式);
    const 表达式& 调用 = 式[0];
    return 标准函数调用代码(境_, 函数名_, 所有续延名_, 后续[0]->串(), 占用, 调用[0], 调用[1].子式());
  }

  // An empty tuple is the unit value wherever it would have been built.
  表达式 元组(int64_t 占用, const 表达式& 值, const 表达式& 体) {
    auto [元组名, 开体] = 打开(体);
    if (值.子数() == 0) return 内联二式(空值式(), 进行抽象(元组名, 递归(占用, 开体)));
    if (值.是(节点::元组构造节点)) return 堆元组(占用, 值, 元组名, 开体);
    return 栈元组(占用, 值, 元组名, 开体);
  }

  表达式 堆元组(int64_t 占用, const 表达式& 值, 名称 元组名, const 表达式& 开体) {
    int64_t 长 = int64_t(值.子数());
    return 内联二式(
        读分配堆开始(境_), 构造抽象(境_, "当前分配堆指针名", [&](名称 堆指针) {
          表达式 元组 = 自由变量(元组名);
          表达式 推进 = 内联二式(
              式节点({节点::指针偏移节点, 长}, {元组}), 构造抽象(境_, "下个分配堆指针", [&](名称 下个) {
                return 顺序二式(式节点({节点::局部指针更新节点, 境_.名(分配堆名)}, {自由变量(下个)}),
                                递归(占用, 开体));
              }));
          for (size_t 序 = 值.子数(); 序-- > 0;) 推进 = 顺序二式(栈槽写入(元组, int64_t(序), 值[序]), 推进);
          表达式 转换 = 式节点({节点::运行时元组构造转换节点, 长}, {自由变量(堆指针)});
          return 内联二式(转换, 进行抽象(元组名, 推进));
        }));
  }

  表达式 栈元组(int64_t 占用, const 表达式& 值, 名称 元组名, const 表达式& 开体) {
    int64_t 长 = int64_t(值.子数());
    表达式 果 =
        内联二式(式节点({节点::指针偏移节点, 占用}, {栈开始_}), 进行抽象(元组名, 递归(占用 + 长, 开体)));
    for (size_t 序 = 值.子数(); 序-- > 0;) 果 = 顺序二式(栈槽写入(栈开始_, 占用 + int64_t(序), 值[序]), 果);
    return 果;
  }

  表达式 续延定义(int64_t 占用, const 表达式& 式) {
    const 表达式& 续延 = 式[0];
    std::vector<名称> 自由名 = 自由名们_.求(续延[0]);
    auto [参数, 续延体] = 打开(续延[0]);
    std::vector<名称> 新存 = 未知名(自由名);
    for (size_t 序 = 0; 序 < 新存.size(); ++序) 已知_.加入(新存[序], 占用 + int64_t(序));
    int64_t 新占用 = 占用 + int64_t(新存.size());
    表达式 块体 =
        内联二式(栈槽读取(栈开始_, 返回参数存储序数), 进行抽象(参数, 载入(自由名, 递归(新占用, 续延体))));
    检查续延封闭(块体);
    块收集_(式节点({节点::拉姆达抽象续延无绑定, 续延->串()}, {块体}));
    if (抽象是有名的(境_, 式[1])) 发生事故("续延节点不应该有名，{}", 式);
    表达式 果 = 递归(新占用, 解构无名抽象(式[1]));
    for (size_t 序 = 0; 序 < 新存.size(); ++序) {
      果 = 顺序二式(栈槽写入(栈开始_, 占用 + int64_t(序), 自由变量(新存[序])), 果);
    }
    已知_.退回(新存.size());
    return 果;
  }

  std::vector<名称> 未知名(std::span<const 名称> 名们) const {
    std::vector<名称> 新;
    for (名称 名 : 名们) {
      if (!已知_.含(名)) 新.push_back(名);
    }
    return 新;
  }

  // Each free variable that the block itself uses is read from its slot at the block's start, the first one
  // innermost. The others stay in their slots for the blocks that need them, so that a block costs what it
  // uses rather than every value live across it. One substitution renames them all.
  表达式 载入(std::span<const 名称> 续延自由名, const 表达式& 体) {
    std::vector<名称> 自由名;
    if (!体.自由名摘要().为空()) {
      std::vector<名称> 用到 = 读取式自由变量(体);
      散列集<名称> 用到集(用到.begin(), 用到.end());
      for (名称 名 : 续延自由名) {
        if (用到集.contains(名)) 自由名.push_back(名);
      }
    }
    std::vector<名称> 新名们;
    std::vector<int64_t> 槽们;
    for (名称 名 : 自由名) {
      int64_t 槽 = 已知_.槽(名);
      if (槽 < 0) 发生事故("未找到{}，所有已知变量：{}", 名, 已知_.表示());
      槽们.push_back(槽);
      新名们.push_back(境_.下个字符序数("当前变量"));
    }
    表达式列 新变量们;
    for (名称 名 : 新名们) 新变量们.push_back(自由变量(名));
    表达式 果 = 同时式替换(新变量们, 自由名, 体);
    for (size_t 序 = 0; 序 < 自由名.size(); ++序) {
      表达式 帧 = 式节点({节点::自由变量标注节点, 自由名[序]}, {栈开始_});
      果 = 内联二式(栈槽读取(帧, 槽们[序]), 进行抽象(新名们[序], 果));
    }
    return 果;
  }

  static void 检查续延封闭(const 表达式& 块体) {
    if (块体.自由名摘要().为空()) return;
    std::vector<名称> 自由名 = 读取式自由变量(块体);
    if (自由名.empty()) return;
    发生事故("不对续延中不应该存在自由变量：{}，{}", 名称列表示(自由名), 块体);
  }

  表达式 捕获续延(int64_t 占用, const 表达式& 绑定式) {
    名称 编号 = 境_.下个字符序数("新的续延编号");
    if (含自由变量(编号, 绑定式)) 发生事故("206");
    表达式 编号式 = 自由变量(编号);
    表达式 记录 = 外部调用式(境_, "琪语_设置续延异常处理器", {{编号式, 栈开始_}});
    表达式 体 = 顺序二式(记录, 递归(占用, 式替换(编号式, 绑定式)));
    return 内联二式(外部调用式(境_, "琪语_获取下个续延异常编号"), 进行抽象(编号, 体));
  }

  // An escape returns as the recorded activation would: through that frame's own slots 0 to 2, not through
  // those of the frame that escapes.
  表达式 经续延返回(const 表达式& 编号, const 表达式& 值) {
    名称 值名 = 读取直接变量(值);
    return 内联二式(外部调用式(境_, "琪语_获取续延异常处理器", {{编号}}),
                    构造抽象(境_, "续延返回栈开始", [&](名称 帧名) {
                      表达式 帧 = 自由变量(帧名);
                      return 内联二式(栈槽读取(帧, 上个栈序数), 构造抽象(境_, "上个栈", [&](名称 上个栈) {
                                        return 栈帧返回代码(境_, 帧, 上个栈, 值名);
                                      }));
                    }));
  }

  上下文& 境_;
  名称 函数名_;
  函数引用<void(const 表达式&)> 块收集_;
  std::span<const 名称> 所有续延名_;
  已知变量表 已知_;
  自由名表 自由名们_;
  表达式 栈开始_;
};

}  // namespace

std::string 名称列表示(std::span<const 名称> 名们) {
  return 多态列表示([](名称 名) { return std::string(名.文本()); }, 名们);
}

表达式 代码生成准备变换(上下文& 境, 名称 函数名, 函数引用<void(const 表达式&)> 块收集,
                        std::span<const 名称> 所有续延名, int64_t 当前栈占用,
                        std::span<const 已知变量> 已知变量们, const 表达式& 式) {
  准备器 器(境, 函数名, 块收集, 所有续延名, 已知变量们);
  return 器.递归(当前栈占用, 式);
}

}  // namespace 琪
