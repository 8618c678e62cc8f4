#include "编译器核心/编译数据/抽象绑定树结构/绑定操作.h"

#include <algorithm>

#include "基础/散列表.h"
#include "基础/栈.h"
#include "编译器核心/编译数据/抽象绑定树结构/查询.h"

namespace 琪 {
namespace {

constexpr std::string_view 名称重复消息 = "名称重复";

void 须是绑定(int 位置, const 表达式& 式) {
  if (!式.是(节点::绑定)) 发生事故("{}不可解构非绑定式：{}", 位置, 式);
}

[[noreturn]] void 不可替换(const auto& 值, const 表达式& 式) {
  发生事故("不可替换非绑定式：\n试图用{}对{}进行替换", 值, 式);
}

/// Replaces each free variable among `名们` by `替换(position of its last mention, depth)`.
表达式 替换自由变量们(std::span<const 名称> 名们, int64_t 起始深度, const 表达式& 式, const auto& 替换) {
  constexpr size_t 线性查找上限 = 8;
  名称摘要 摘要;
  散列表<名称, size_t> 位置们;
  for (size_t 序 = 0; 序 < 名们.size(); ++序) {
    摘要.并入(名称摘要(名们[序]));
    if (名们.size() > 线性查找上限) 位置们[名们[序]] = 序;
  }
  return 改写(式, 起始深度, [&](const 表达式& 子, int64_t 深度) -> 表达式 {
    if (!子.自由名摘要().可能相交(摘要)) return 子;
    if (!子.是(节点::自由变量)) return {};
    if (!位置们.empty()) {
      auto 处 = 位置们.find(子.变量名());
      return 处 == 位置们.end() ? 子 : 替换(处->second, 深度);
    }
    auto 处 = std::find(名们.rbegin(), 名们.rend(), 子.变量名());
    return 处 == 名们.rend() ? 子 : 替换(名们.rend() - 处 - 1, 深度);
  });
}

/// `改写` for a rule that keeps every hint below a binder that it does not replace itself: a rebuilt binder
/// keeps what it knew of its hint below it.
template <class 函>
表达式 同提示改写(const 表达式& 式, int64_t 深度, const 函& 规则) {
  if (表达式 新式 = 规则(式, 深度)) return 新式;
  if (!式.是(节点::绑定)) return 映射子式(式, [&](const 表达式& 子) { return 同提示改写(子, 深度, 规则); });
  表达式 体 = 同提示改写(式.绑定体(), 深度 + 1, 规则);
  if (体.同一(式.绑定体())) return 式;
  表达式 新式 = 绑定(式.可能名(), std::move(体));
  新式.记同提示事实(式.同提示事实());
  return 新式;
}

/// Opens without looking for a clash. The binders below that are hinted like `变量` get fresh hints, unless
/// `或有同名` is false, which says that there are none.
表达式 以名打开(上下文& 境, int64_t 起始深度, const 表达式& 变量, const 表达式& 式, bool 或有同名) {
  名称 名 = 变量.变量名();
  return 同提示改写(式, 起始深度, [&](const 表达式& 子, int64_t 深度) -> 表达式 {
    if (子.松散上界() < 深度 && !(或有同名 && 子.提示摘要().可能含(名))) return 子;
    if (子.是(节点::绑定变量)) return 子.绑定序数() == 深度 ? 变量 : 子;
    if (!或有同名 || !子.是(节点::绑定) || 子.可能名() != 名) return {};
    名称 新提示 = 境.下个字符序数(名);
    // A fresh hint is nobody else's, and every binder below that shared the old one gets a fresh hint too.
    表达式 新式 = 绑定(新提示, 以名打开(境, 深度 + 1, 变量, 子.绑定体(), true));
    新式.记同提示事实(表达式::同提示::无);
    return 新式;
  });
}

/// Whether opening `绑定式` under `名` may meet a binder below that is hinted `名`. `名` is the binder's hint
/// or a name drawn after its body was made, which no binder can have.
bool 或有同名绑定(const 表达式& 绑定式, 名称 名) { return 名 == 绑定式.可能名() && 体内有同提示绑定(绑定式); }

已开绑定 打开避开自由名(上下文& 境, 名称 名, const 表达式& 绑定式) {
  if (含自由变量(名, 绑定式)) 名 = 境.下个字符序数(名);
  return {名, 以名打开(境, 1, 自由变量(名), 绑定式.绑定体(), 或有同名绑定(绑定式, 名))};
}

// Binds free names to the binders around them, as `闭合延迟抽象` says.
class 定名器 {
 public:
  表达式 定(const 表达式& 式) {
    检查栈深();
    if (式.自由名摘要().为空()) return 式;
    if (式.是(节点::自由变量)) {
      auto 位 = 层们_.find(式.变量名());
      if (位 == 层们_.end() || 位->second.empty()) return 式;
      return 绑定变量(深度_ - 位->second.back() + 1);
    }
    if (!式.是(节点::绑定)) return 映射子式(式, [&](const 表达式& 子) { return 定(子); });
    名称 名 = 式.可能名();
    ++深度_;
    if (名) 层们_[名].push_back(深度_);
    表达式 体 = 定(式.绑定体());
    if (名) 层们_[名].pop_back();
    --深度_;
    return 体.同一(式.绑定体()) ? 式 : 绑定(名, std::move(体));
  }

 private:
  散列表<名称, std::vector<int64_t>> 层们_;
  int64_t 深度_ = 0;
};

/// Finds in one walk, for every binder of a tree, whether its body holds a binder of the same hint.
class 同提示查找器 {
 public:
  void 查找(const 表达式& 式) {
    检查栈深();
    if (式.提示摘要().为空()) return;
    if (!式.是(节点::绑定) || !式.可能名()) {
      for (const 表达式& 子 : 式.子式()) 查找(子);
      return;
    }
    名称 名 = 式.可能名();
    // The nearest one suffices: a binder further out that shares the hint holds that one.
    std::vector<const 表达式*>& 外层 = 路上的_[名];
    if (!外层.empty()) 外层.back()->记同提示事实(表达式::同提示::有);
    式.记同提示事实(表达式::同提示::无);
    外层.push_back(&式);
    查找(式.绑定体());
    路上的_[名].pop_back();
  }

 private:
  散列表<名称, std::vector<const 表达式*>> 路上的_;
};

}  // namespace

bool 体内有同提示绑定(const 表达式& 绑定式) {
  须是绑定(51, 绑定式);
  if (!绑定式.可能名()) return false;
  if (绑定式.同提示事实() == 表达式::同提示::未知) {
    if (绑定式.绑定体().提示摘要().可能含(绑定式.可能名())) {
      同提示查找器().查找(绑定式);
    } else {
      绑定式.记同提示事实(表达式::同提示::无);
    }
  }
  return 绑定式.同提示事实() == 表达式::同提示::有;
}

表达式 抽象替换自由变量(名称 名, int64_t 起始深度, const 表达式& 式) {
  return 同提示改写(式, 起始深度, [名](const 表达式& 子, int64_t 深度) -> 表达式 {
    if (!子.自由名摘要().可能含(名)) return 子;
    return 子.是(节点::自由变量) ? 绑定变量(深度) : 表达式();
  });
}

表达式 进行抽象(名称 名, const 表达式& 体) { return 绑定(名, 抽象替换自由变量(名, 1, 体)); }

表达式 进行多抽象(std::span<const 名称> 名们, const 表达式& 体) {
  表达式 式 = 替换自由变量们(名们, std::ssize(名们), 体,
                             [](int64_t 序, int64_t 深度) { return 绑定变量(深度 - 序); });
  for (auto 名 = 名们.rbegin(); 名 != 名们.rend(); ++名) 式 = 绑定(*名, std::move(式));
  return 式;
}

表达式 构造抽象(上下文& 境, std::string_view 基名, 函数引用<表达式(名称)> 造体) {
  名称 名 = 境.下个字符序数(基名);
  return 进行抽象(名, 造体(名));
}

表达式 延迟抽象(名称 名, 表达式 体) { return 绑定(名, std::move(体)); }

表达式 延迟构造抽象(上下文& 境, std::string_view 基名, 函数引用<表达式(名称)> 造体) {
  名称 名 = 境.下个字符序数(基名);
  return 延迟抽象(名, 造体(名));
}

表达式 闭合延迟抽象(const 表达式& 式) { return 定名器().定(式); }

表达式 解构替换绑定变量(int64_t 起始深度, const 表达式& 值, const 表达式& 式) {
  return 改写(式, 起始深度, [&](const 表达式& 子, int64_t 深度) -> 表达式 {
    if (子.松散上界() < 深度) return 子;
    return 子.是(节点::绑定变量) && 子.绑定序数() == 深度 ? 值 : 表达式();
  });
}

表达式 代入松散变量(const 表达式& 式, 函数引用<表达式(int64_t)> 值) {
  if (式.松散上界() == 0) return 式;
  return 改写(式, 1, [&](const 表达式& 子, int64_t 深度) -> 表达式 {
    if (子.松散上界() < 深度) return 子;
    if (!子.是(节点::绑定变量)) return 表达式();
    return 子.绑定序数() < 深度 ? 子 : 值(子.绑定序数() - 深度 + 1);
  });
}

表达式 绑定变量移入(const 表达式& 式, int64_t 层数) {
  if (层数 == 0 || 式.松散上界() == 0) return 式;
  return 改写(式, 1, [&](const 表达式& 子, int64_t 深度) -> 表达式 {
    if (子.松散上界() < 深度) return 子;
    return 子.是(节点::绑定变量) ? 绑定变量(子.绑定序数() + 层数) : 表达式();
  });
}

表达式 解构替换绑定名非重复(上下文& 境, int64_t 深度, 名称 名, const 表达式& 式) {
  if (含自由变量(名, 式)) throw 名称重复();
  return 以名打开(境, 深度, 自由变量(名), 式, true);
}

名称 获取可能绑定名(上下文& 境, const 表达式& 绑定式) {
  if (!绑定式.是(节点::绑定)) 发生事故("不可读取非绑定式{}", 绑定式);
  return 绑定式.可能名() ? 绑定式.可能名() : 境.下个字符序数("绑");
}

已开绑定 解构抽象(上下文& 境, const 表达式& 绑定式) {
  须是绑定(23, 绑定式);
  return 打开避开自由名(境, 获取可能绑定名(境, 绑定式), 绑定式);
}

已开绑定 解构抽象名称条件(上下文& 境, const 表达式& 绑定式, 函数引用<bool(名称)> 可用) {
  须是绑定(262, 绑定式);
  名称 名 = 获取可能绑定名(境, 绑定式);
  while (!可用(名)) 名 = 境.下个字符序数(名);
  return 打开避开自由名(境, 名, 绑定式);
}

已开绑定 解构抽象不重复名称(上下文& 境, const 表达式& 绑定式, std::span<const 名称> 避免) {
  return 解构抽象名称条件(境, 绑定式,
                          [&](名称 名) { return std::find(避免.begin(), 避免.end(), 名) == 避免.end(); });
}

已开绑定 解构抽象不重复名并继续(上下文& 境, std::span<const 名称> 避免, const 表达式& 绑定式) {
  已开绑定 开 = 解构抽象不重复名称(境, 绑定式, 避免);
  if (std::find(避免.begin(), 避免.end(), 开.名) != 避免.end())
    发生事故("219不重复，名称：【{}】，式：{}", 名称间合("，", 避免), 绑定式);
  return 开;
}

表达式 解构多抽象(上下文& 境, int64_t 个数, std::vector<名称>& 名们, 表达式 式) {
  for (; 个数 > 0; --个数) {
    auto [名, 体] = 解构抽象(境, 式);
    名们.push_back(名);
    式 = std::move(体);
  }
  return 式;
}

const 表达式& 解构无名抽象(const 表达式& 绑定式) {
  须是绑定(206, 绑定式);
  return 绑定式.绑定体();
}

表达式 解构无绑定抽象(std::string_view 场合, const 表达式& 绑定式) {
  须是绑定(267, 绑定式);
  try {
    return 绑定变量少一(1, 绑定式.绑定体());
  } catch (const 事故& 错) {
    发生事故("{}，在解构无绑定抽象时，{}：{}", 错.消息, 场合, 绑定式);
  }
}

表达式 抽象表达式带名操作条件(上下文& 境, 函数引用<bool(名称)> 须避免, const 表达式& 绑定式, 带名操作 操作) {
  须是绑定(43, 绑定式);
  名称 名 = 获取可能绑定名(境, 绑定式);
  if (须避免(名)) 名 = 境.下个字符序数(名);
  const 表达式& 原体 = 绑定式.绑定体();
  auto 以此名操作 = [&](名称 此名) {
    bool 或有同名 = 或有同名绑定(绑定式, 此名);
    表达式 开 = 以名打开(境, 1, 自由变量(此名), 原体, 或有同名);
    表达式 果 = 操作(此名, 开);
    // Closing what the operation left alone gives back the binder, unless opening renamed an inner hint.
    bool 原样 = 果.同一(开) && 此名 == 绑定式.可能名() && !或有同名;
    return 原样 ? 绑定式 : 进行抽象(此名, 果);
  };
  // A clash, be it in the opening or in the operation, earns one more try under a fresh name.
  if (!含自由变量(名, 绑定式)) {
    try {
      return 以此名操作(名);
    } catch (const 事故& 错) {
      if (错.消息 != 名称重复消息) throw;
    }
  }
  return 以此名操作(境.下个字符序数(名));
}

表达式 抽象表达式带名操作条件(上下文& 境, std::span<const 名称> 避免, const 表达式& 绑定式, 带名操作 操作) {
  return 抽象表达式带名操作条件(
      境, [&](名称 名) { return std::find(避免.begin(), 避免.end(), 名) != 避免.end(); }, 绑定式, 操作);
}

表达式 抽象表达式带名操作(上下文& 境, const 表达式& 绑定式, 带名操作 操作) {
  return 抽象表达式带名操作条件(
      境, [](名称) { return false; }, 绑定式, 操作);
}

表达式 抽象表达式操作(上下文& 境, const 表达式& 绑定式, 式操作 操作) {
  return 抽象表达式带名操作(境, 绑定式, [&](名称, const 表达式& 体) { return 操作(体); });
}

表达式 表达式统一操作(上下文& 境, 式操作 操作, const 表达式& 式) {
  if (式.是(节点::绑定变量)) 发生事故("不应出现绑定变量443");
  return 式.是(节点::绑定) ? 抽象表达式操作(境, 式, 操作) : 映射子式(式, 操作);
}

表达式 表达式可选操作(上下文& 境, 式操作 规则, const 表达式& 式) {
  if (表达式 新式 = 规则(式)) return 新式;
  return 表达式统一操作(
      境, [&](const 表达式& 子) { return 表达式可选操作(境, 规则, 子); }, 式);
}

表达式 式替换(const 表达式& 值, const 表达式& 绑定式) {
  if (!绑定式.是(节点::绑定)) 不可替换(值, 绑定式);
  return 解构替换绑定变量(1, 值, 绑定式.绑定体());
}

表达式 式替换不重复名(上下文& 境, 名称 名, const 表达式& 绑定式) {
  if (!绑定式.是(节点::绑定)) 不可替换(名, 绑定式);
  return 解构替换绑定名非重复(境, 1, 名, 绑定式.绑定体());
}

表达式 式有名替换(const 表达式& 值, 名称 名, const 表达式& 式) { return 同时式替换({&值, 1}, {&名, 1}, 式); }

表达式 同时式替换(表达式段 值们, std::span<const 名称> 名们, const 表达式& 式) {
  if (值们.size() != 名们.size()) 发生事故("同时替换，长度不同");
  return 替换自由变量们(名们, 0, 式, [&](size_t 序, int64_t) { return 值们[序]; });
}

}  // namespace 琪
