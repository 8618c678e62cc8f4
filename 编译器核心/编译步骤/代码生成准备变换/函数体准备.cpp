#include <algorithm>
#include <optional>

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

/// What the continuations of a function read from outside them, found in one walk of its body in pre-order.
/// A continuation saves in slots what it reads from outside and finds unknown, and a continuation inside
/// another's body finds known whatever it reads from outside that body, for the other saved it. So each keeps
/// only its reads of the binders entered since the continuation around it began (of every binder and free
/// name, when none is around it), each once and in the order of its first leaf: listing all the reads of each
/// would cost the values live across each call, summed over the calls. The leaves of each binder's variable
/// and of each free name are numbered, which places any read among the reads of a continuation.
class 外来索引 {
 public:
  /// A free name, or the binder at depth `深` from the top of the body (0 is the outermost).
  struct 项 {
    名称 名;
    int64_t 深 = -1;
  };
  struct 续延 {
    uint32_t 起 = 0, 止 = 0;  ///< The numbers of its leaves.
    std::vector<项> 新读;
  };

  explicit 外来索引(const 表达式& 全体) { 走(全体); }

  const 续延& 查(const 表达式& 绑定式) const {
    auto 位 = 续延位_.find(绑定式.地址());
    if (位 == 续延位_.end()) 发生事故("未登记的续延：{}", 绑定式);
    return 续延们_[位->second];
  }

  /// The number of the first leaf within `续` of the binder `结点`, or of the free name `名`.
  std::optional<uint32_t> 首位(const void* 结点, const 续延& 续) const { return 首位于(结点叶们_, 结点, 续); }
  std::optional<uint32_t> 首位(名称 名, const 续延& 续) const { return 首位于(名叶们_, 名, 续); }

 private:
  struct 开续延 {
    size_t 续;
    散列集<uint64_t> 见过;
  };

  template <class 表, class 键>
  static std::optional<uint32_t> 首位于(const 表& 叶们, const 键& 键值, const 续延& 续) {
    auto 位 = 叶们.find(键值);
    if (位 == 叶们.end()) return std::nullopt;
    auto 处 = std::lower_bound(位->second.begin(), 位->second.end(), 续.起);
    if (处 == 位->second.end() || *处 >= 续.止) return std::nullopt;
    return *处;
  }

  // A read of what was bound while `区` continuations were open is new to the next one opened after it.
  void 读(项 项, size_t 区) {
    ++叶数_;
    if (开们_.size() <= 区) return;
    开续延& 开 = 开们_[区];
    uint64_t 键 = 项.深 < 0 ? uint64_t(项.名.编号()) << 1 : uint64_t(项.深) << 1 | 1;
    if (开.见过.insert(键).second) 续延们_[开.续].新读.push_back(项);
  }

  void 走(const 表达式& 式) {
    检查栈深();
    if (式.是(节点::自由变量)) return 读名(式.变量名());
    if (式.是(节点::绑定变量)) {
      int64_t 序 = 式.绑定序数();
      if (序 < 1 || size_t(序) > 绑定们_.size()) return;
      size_t 深 = 绑定们_.size() - size_t(序);
      结点叶们_[绑定们_[深].first].push_back(叶数_);
      return 读({名称(), int64_t(深)}, 绑定们_[深].second);
    }
    if (式.是(节点::模式匹配分支)) {
      // A branch leaves out the names that its pattern binds.
      for (名称 名 : 读取式自由变量(式)) 读名(名);
      return;
    }
    if (式.是(节点::拉姆达抽象续延, 1) && 式[0].是(节点::绑定)) {
      size_t 序 = 续延们_.size();
      续延位_.emplace(式[0].地址(), 序);
      续延们_.push_back({叶数_, 0, {}});
      开们_.push_back({序, {}});
      走(式[0]);
      开们_.pop_back();
      续延们_[序].止 = 叶数_;
      return;
    }
    if (式.是(节点::绑定)) {
      绑定们_.emplace_back(式.地址(), 开们_.size());
      走(式.绑定体());
      绑定们_.pop_back();
      return;
    }
    for (const 表达式& 子 : 式.子式()) 走(子);
  }
  void 读名(名称 名) {
    名叶们_[名].push_back(叶数_);
    读({名}, 0);
  }

  // Continuations are keyed by their binders; a label occurs once in a function, so each is met once.
  std::vector<续延> 续延们_;
  散列表<const void*, size_t> 续延位_;
  散列表<const void*, std::vector<uint32_t>> 结点叶们_;
  散列表<名称, std::vector<uint32_t>> 名叶们_;
  // The binders around the walk, each with the number of continuations open where it was entered.
  std::vector<std::pair<const void*, size_t>> 绑定们_;
  std::vector<开续延> 开们_;
  uint32_t 叶数_ = 0;
};

/// Whether each binder of a tree is used, found in one walk.
class 用否表 {
 public:
  explicit 用否表(const 表达式& 式) { 走(式); }

  bool 有名(const 表达式& 绑定式) const {
    auto 位 = 表_.find(绑定式.地址());
    if (位 == 表_.end()) 发生事故("不可解构非抽象式：{}", 绑定式);
    return 位->second;
  }

 private:
  void 走(const 表达式& 式) {
    检查栈深();
    if (式.是(节点::绑定变量)) {
      if (size_t 序 = size_t(式.绑定序数()); 序 <= 用们_.size()) 用们_[用们_.size() - 序] = true;
      return;
    }
    if (式.是(节点::绑定)) {
      用们_.push_back(false);
      走(式.绑定体());
      bool 用 = 用们_.back();
      用们_.pop_back();
      表_[式.地址()] = 用;
      return;
    }
    for (const 表达式& 子 : 式.子式()) 走(子);
  }

  散列表<const void*, bool> 表_;
  std::vector<bool> 用们_;
};

class 准备器 {
 public:
  准备器(上下文& 境, 名称 函数名, 函数引用<void(const 表达式&)> 块收集, std::span<const 名称> 所有续延名,
         std::span<const 已知变量> 已知变量们, const 表达式& 全体)
      : 境_(境),
        函数名_(函数名),
        块收集_(块收集),
        所有续延名_(所有续延名),
        已知_(已知变量们),
        用否_(全体),
        外来们_(全体),
        栈开始_(栈开始(境)) {
    for (名称 名 : 读取式自由变量(全体)) 外名_.insert(名);
  }

  表达式 递归(int64_t 占用, const 表达式& 式) {
    检查栈深();
    编译调试打印行(境_, "codegen_prepare", "代码生成准备：{}", 式);
    表达式 果 = 按形式准备(占用, 式);
    // The result's own binders are shown closed, as they will be; those around it are not built yet.
    编译调试打印行(境_, "codegen_prepare",
                   [&] { return fmt::format("代码生成完成：{}，结果：{}", 式, 闭合延迟抽象(果)); });
    return 果;
  }

 private:
  // The input is entered without being opened: opening a binder would copy the path to every use of its
  // variable, and a long expression's values are used at its end, so each let would cost the rest of the
  // function, and the copies of all enclosing lets would live at once. The names of the enclosing binders
  // are kept here instead, the nearest last, and each piece that goes into the result is given them where it
  // is taken. The binders of the result are made with their names still free, and each block is closed in
  // one walk when it is whole, for closing a name at once would walk the rest of the block to its uses.
  名称 环境名(int64_t 序数) const {
    if (序数 < 1 || size_t(序数) > 环境_.size() || !环境_[环境_.size() - size_t(序数)]) {
      发生事故("代码生成准备变换中出现了不应该出现的绑定变量：{}", 序数);
    }
    return 环境_[环境_.size() - size_t(序数)];
  }

  表达式 实化(const 表达式& 式) const {
    return 代入松散变量(式, [&](int64_t 序) { return 自由变量(环境名(序)); });
  }

  表达式列 实化列(表达式段 式们) const {
    表达式列 列;
    列.reserve(式们.size());
    for (const 表达式& 式 : 式们) 列.push_back(实化(式));
    return 列;
  }

  // A name that no enclosing binder, known variable or free name of the function has, so that nothing is
  // captured when the result closes it.
  名称 进入(const 表达式& 绑定式) {
    名称 名 = 获取可能绑定名(境_, 绑定式);
    while (已知_.含(名) || 环境名数_.contains(名) || 外名_.contains(名)) 名 = 境_.下个字符序数(名);
    进入名(名, 绑定式);
    return 名;
  }
  void 进入名(名称 名, const 表达式& 绑定式) {
    环境_.push_back(名);
    ++环境名数_[名];
    环境结点_[名] = 绑定式.地址();
  }
  void 进入无名() { 环境_.push_back(名称()); }
  void 离开() {
    名称 名 = 环境_.back();
    环境_.pop_back();
    if (名 && --环境名数_[名] == 0) {
      环境名数_.erase(名);
      环境结点_.erase(名);
    }
  }

  /// `递归` on the body of `绑定式`, whose binder is entered already, and then leaves it.
  表达式 入体(int64_t 占用, const 表达式& 绑定式) {
    表达式 果 = 递归(占用, 绑定式.绑定体());
    离开();
    return 果;
  }

  表达式 按形式准备(int64_t 占用, const 表达式& 式) {
    if (式.是(节点::自由变量)) return 返回(式.变量名());
    if (式.是(节点::绑定变量)) return 返回(环境名(式.绑定序数()));
    if (式.是(节点::爻分支节点, 3)) {
      表达式 条件 = 实化(式[0]);
      表达式 真支 = 递归(占用, 式[1]);
      表达式 假支 = 递归(占用, 式[2]);
      return 式节点(节点::爻分支节点, {条件, 真支, 假支});
    }
    if (式.是(节点::续延调用节点, 1) && 式[0].是(节点::绑定)) return 捕获续延(占用, 式[0]);
    if (式.是(节点::内联虑, 2) && 式[1].是(节点::绑定)) return 准备内联虑(占用, 式);
    发生事故("模式匹配错误，缺少分支：代码生成准备变换 {}", 式);
  }

  bool 直接返回(const 表达式& 绑定式) { return 是直接返回自由变量绑定(境_, 绑定式); }

  表达式 返回(名称 结果) {
    return 内联二式(栈槽读取(栈开始_, 上个栈序数),
                    构造抽象(境_, "上个栈", [&](名称 上个栈) { return 标准返回代码(境_, 上个栈, 结果); }));
  }

  表达式 准备内联虑(int64_t 占用, const 表达式& 式) {
    const 表达式& 值 = 式[0];
    const 表达式& 体 = 式[1];
    if (值.是(节点::续延调用返回节点, 2)) {
      if (!直接返回(体)) 发生事故("期待续延调用返回，却得到了{}", 式);
      return 经续延返回(实化(值[0]), 实化(值[1]));
    }
    if (值.是(节点::函数调用续延, 1)) {
      if (!直接返回(体)) 发生事故("期待直接返回，却得到了{}", 式);
      return 顺序二式(栈槽写入(栈开始_, 返回参数存储序数, 实化(值[0])),
                      式节点({节点::函数调用续延无绑定, 值->串()}));
    }
    if (是参数调用(值, true)) {
      if (!直接返回(体)) 发生事故("期待尾函数调用直接返回，却得到了{}", 式);
      表达式列 参数们 = 实化列(值[1].子式());
      return 带参数函数调用代码(境_, 栈开始_, 实化(值[0]), 参数们);
    }
    if (是参数调用(值, false)) return 非尾调用(占用, 式);
    if (值.是(节点::元组构造节点) || 值.是(节点::栈元组构造节点)) return 元组(占用, 值, 体);
    if (值.是(节点::拉姆达抽象续延, 1)) return 续延定义(占用, 式);
    表达式 新值 = 实化(值);
    if (用否_.有名(体)) {
      名称 名 = 进入(体);
      return 内联二式(新值, 延迟抽象(名, 入体(占用, 体)));
    }
    进入无名();
    return 顺序二式(新值, 入体(占用, 体));
  }

  // The callee returns into slot 3 and resumes this function at the continuation's block.
  表达式 非尾调用(int64_t 占用, const 表达式& 式) {
    const 表达式& 调用 = 式[0];
    表达式 函数 = 实化(调用[0]);
    表达式列 参数们 = 实化列(调用[1].子式());
    名称 结果 = 进入(式[1]);
    const 表达式& 后续 = 式[1].绑定体();
    bool 是跳转 = 后续.是(节点::内联虑, 2) && 后续[0].是(节点::函数调用续延, 1) && 直接返回(后续[1]);
    if (是跳转) {
      表达式 跳值 = 实化(后续[0][0]);
      是跳转 = 是直接变量(跳值) && 读取直接变量(跳值) == 结果;
    }
    离开();
    if (!是跳转) 发生事故("期待函数调用续延，却得到了{}", 式);
    return 标准函数调用代码(境_, 函数名_, 所有续延名_, 后续[0]->串(), 占用, 函数, 参数们);
  }

  // An empty tuple is the unit value wherever it would have been built.
  表达式 元组(int64_t 占用, const 表达式& 值, const 表达式& 体) {
    表达式列 场们 = 实化列(值.子式());
    名称 元组名 = 进入(体);
    if (场们.empty()) return 内联二式(空值式(), 延迟抽象(元组名, 入体(占用, 体)));
    if (值.是(节点::元组构造节点)) return 堆元组(占用, 场们, 元组名, 体);
    return 栈元组(占用, 场们, 元组名, 体);
  }

  表达式 堆元组(int64_t 占用, const 表达式列& 场们, 名称 元组名, const 表达式& 体) {
    int64_t 长 = int64_t(场们.size());
    return 内联二式(
        读分配堆开始(境_), 延迟构造抽象(境_, "当前分配堆指针名", [&](名称 堆指针) {
          表达式 元组 = 自由变量(元组名);
          表达式 推进 = 内联二式(
              式节点({节点::指针偏移节点, 长}, {元组}), 延迟构造抽象(境_, "下个分配堆指针", [&](名称 下个) {
                return 顺序二式(式节点({节点::局部指针更新节点, 境_.名(分配堆名)}, {自由变量(下个)}),
                                入体(占用, 体));
              }));
          for (size_t 序 = 场们.size(); 序-- > 0;)
            推进 = 顺序二式(栈槽写入(元组, int64_t(序), 场们[序]), 推进);
          表达式 转换 = 式节点({节点::运行时元组构造转换节点, 长}, {自由变量(堆指针)});
          return 内联二式(转换, 延迟抽象(元组名, 推进));
        }));
  }

  表达式 栈元组(int64_t 占用, const 表达式列& 场们, 名称 元组名, const 表达式& 体) {
    int64_t 长 = int64_t(场们.size());
    表达式 果 =
        内联二式(式节点({节点::指针偏移节点, 占用}, {栈开始_}), 延迟抽象(元组名, 入体(占用 + 长, 体)));
    for (size_t 序 = 场们.size(); 序-- > 0;)
      果 = 顺序二式(栈槽写入(栈开始_, 占用 + int64_t(序), 场们[序]), 果);
    return 果;
  }

  表达式 续延定义(int64_t 占用, const 表达式& 式) {
    const 表达式& 续延 = 式[0];
    const 外来索引::续延& 读们 = 外来们_.查(续延[0]);
    std::vector<名称> 新存;
    for (const 外来索引::项& 项 : 读们.新读) {
      名称 名 = 项.深 < 0 ? 项.名 : 环境_[size_t(项.深)];
      if (!已知_.含(名)) 新存.push_back(名);
    }
    名称 参数 = 进入(续延[0]);
    for (size_t 序 = 0; 序 < 新存.size(); ++序) 已知_.加入(新存[序], 占用 + int64_t(序));
    int64_t 新占用 = 占用 + int64_t(新存.size());
    表达式 块体 = 闭合延迟抽象(
        内联二式(栈槽读取(栈开始_, 返回参数存储序数), 延迟抽象(参数, 载入(读们, 入体(新占用, 续延[0])))));
    检查续延封闭(块体);
    块收集_(式节点({节点::拉姆达抽象续延无绑定, 续延->串()}, {块体}));
    if (用否_.有名(式[1])) 发生事故("续延节点不应该有名，{}", 式);
    进入无名();
    表达式 果 = 入体(新占用, 式[1]);
    for (size_t 序 = 0; 序 < 新存.size(); ++序) {
      果 = 顺序二式(栈槽写入(栈开始_, 占用 + int64_t(序), 自由变量(新存[序])), 果);
    }
    已知_.退回(新存.size());
    return 果;
  }

  // Each free variable that the block itself uses is read from its slot at the block's start, the first one
  // innermost. The others stay in their slots for the blocks that need them, so that a block costs what it
  // uses rather than every value live across it. One substitution renames them all.
  // The reads are taken in the order of their first leaves in the continuation. The body is prepared and
  // left by now, so neither the continuation's own variable nor the names of the lets inside it belong to
  // the environment or are free in the function, and none of them is taken for a read.
  表达式 载入(const 外来索引::续延& 读们, const 表达式& 体) {
    std::vector<std::pair<uint32_t, 名称>> 位们;
    if (!体.自由名摘要().为空()) {
      for (名称 名 : 读取式自由变量(体)) {
        auto 结点 = 环境结点_.find(名);
        std::optional<uint32_t> 位 =
            结点 == 环境结点_.end() ? 外来们_.首位(名, 读们) : 外来们_.首位(结点->second, 读们);
        if (位) 位们.emplace_back(*位, 名);
      }
    }
    std::sort(位们.begin(), 位们.end(), [](const auto& 甲, const auto& 乙) { return 甲.first < 乙.first; });
    std::vector<名称> 自由名;
    for (const auto& [位, 名] : 位们) {
      if (自由名.empty() || 自由名.back() != 名) 自由名.push_back(名);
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
      果 = 内联二式(栈槽读取(帧, 槽们[序]), 延迟抽象(新名们[序], 果));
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
    进入名(编号, 绑定式);
    表达式 体 = 顺序二式(记录, 入体(占用, 绑定式));
    return 内联二式(外部调用式(境_, "琪语_获取下个续延异常编号"), 延迟抽象(编号, 体));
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
  用否表 用否_;
  外来索引 外来们_;
  表达式 栈开始_;
  std::vector<名称> 环境_;
  散列表<名称, int64_t> 环境名数_;
  // The binder of each name of the walk's environment.
  散列表<名称, const void*> 环境结点_;
  散列集<名称> 外名_;
};

}  // namespace

std::string 名称列表示(std::span<const 名称> 名们) {
  return 多态列表示([](名称 名) { return std::string(名.文本()); }, 名们);
}

表达式 代码生成准备变换(上下文& 境, 名称 函数名, 函数引用<void(const 表达式&)> 块收集,
                        std::span<const 名称> 所有续延名, int64_t 当前栈占用,
                        std::span<const 已知变量> 已知变量们, const 表达式& 式) {
  准备器 器(境, 函数名, 块收集, 所有续延名, 已知变量们, 式);
  return 闭合延迟抽象(器.递归(当前栈占用, 式));
}

}  // namespace 琪
