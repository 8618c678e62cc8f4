// The binder operations skip subtrees by the facts that each node caches. Here they are compared, on many
// random trees, with plain walks that visit every node as the operations are defined.

#include <functional>
#include <random>

#include "tests/抽象绑定树结构/辅助.h"

namespace 琪::测试 {
namespace {

class AgainstPlainWalks : public 树测试 {
 protected:
  表达式 随机树(int 深) {
    int 选 = std::uniform_int_distribution<int>(0, 深 > 0 ? 9 : 3)(随机_);
    auto 子们 = [&](int 最多) {
      表达式列 子;
      for (int 个 = std::uniform_int_distribution<int>(0, 最多)(随机_); 个 > 0; --个)
        子.push_back(随机树(深 - 1));
      return 子;
    };
    switch (选) {
      case 0:
      case 1: return 自由变量(名_[std::uniform_int_distribution<size_t>(0, 名_.size() - 1)(随机_)]);
      case 2: return 绑定变量(std::uniform_int_distribution<int>(1, 3)(随机_));
      case 3: return 整(选);
      case 4:
      case 5: {
        size_t 序 = std::uniform_int_distribution<size_t>(0, 名_.size())(随机_);
        return 绑定(序 < 名_.size() ? 名_[序] : 名称(), 随机树(深 - 1));
      }
      case 6: return 式节点({节点::模式匹配新变量, 名_[选 % 名_.size()]}, 子们(1));
      case 7: return 式节点(节点::模式匹配分支, 子们(3));
      case 8: return 式节点({节点::拉姆达抽象, 显式}, 子们(1));
      default: return 式节点(节点::元组构造节点, 子们(3));
    }
  }

  static 表达式 重建(const 表达式& 式, const std::function<表达式(const 表达式&)>& 子变换) {
    if (式.是(节点::自由变量) || 式.是(节点::绑定变量)) return 式节点(式.节点名());
    if (式.是(节点::绑定)) return 绑定(式.可能名(), 子变换(式.绑定体()));
    表达式列 子;
    for (const 表达式& 一 : 式.子式()) 子.push_back(子变换(一));
    return 式节点(式.节点名(), 子);
  }

  static 表达式 朴素抽象(名称 名, int64_t 深, const 表达式& 式) {
    if (式.是(节点::自由变量) && 式.变量名() == 名) return 绑定变量(深);
    return 重建(式, [&](const 表达式& 子) { return 朴素抽象(名, 深 + 式.是(节点::绑定), 子); });
  }

  /// Opens with `值`, or with the free variable `名` and its renaming of hints and refusal of clashes.
  表达式 朴素打开(int64_t 深, const 表达式& 值, 名称 名, const 表达式& 式) {
    if (式.是(节点::绑定变量) && 式.绑定序数() == 深) return 名 ? 自由变量(名) : 值;
    if (名 && 式.是(节点::自由变量) && 式.变量名() == 名) throw 名称重复();
    if (名 && 式.是(节点::绑定) && 式.可能名() == 名) {
      名称 新 = 境.下个字符序数(名);
      return 绑定(新, 朴素打开(深 + 1, 值, 名, 式.绑定体()));
    }
    return 重建(式, [&](const 表达式& 子) { return 朴素打开(深 + 式.是(节点::绑定), 值, 名, 子); });
  }

  static void 朴素自由变量(const 表达式& 式, std::vector<名称>& 名们) {
    if (式.是(节点::自由变量)) 名们.push_back(式.变量名());
    size_t 起 = 名们.size();
    for (const 表达式& 子 : 式.子式()) 朴素自由变量(子, 名们);
    if (!式.是(节点::模式匹配分支, 2)) return;
    for (名称 名 : 读取模式匹配新变量(式[0]))
      名们.erase(std::remove(名们.begin() + 起, 名们.end(), 名), 名们.end());
  }

  static bool 朴素顶层出现(const 表达式& 式, 名称 名) {
    if (式.是(节点::拉姆达抽象)) return false;
    if (式.是(节点::自由变量)) return 式.变量名() == 名;
    bool 有 = false;
    for (const 表达式& 子 : 式.子式()) 有 = 朴素顶层出现(子, 名) || 有;
    return 有;
  }

  static bool 朴素包括(int64_t 深, const 表达式& 式) {
    if (式.是(节点::绑定变量)) return 式.绑定序数() == 深;
    bool 有 = false;
    for (const 表达式& 子 : 式.子式()) 有 = 朴素包括(深 + 式.是(节点::绑定), 子) || 有;
    return 有;
  }

  static bool 朴素越界(int64_t 深, const 表达式& 式) {
    if (式.是(节点::绑定变量)) return 式.绑定序数() >= 深;
    bool 有 = false;
    for (const 表达式& 子 : 式.子式()) 有 = 朴素越界(深 + 式.是(节点::绑定), 子) || 有;
    return 有;
  }

  static int64_t 朴素次数(名称 名, const 表达式& 式) {
    int64_t 次 = 式.是(节点::自由变量) && 式.变量名() == 名;
    for (const 表达式& 子 : 式.子式()) 次 += 朴素次数(名, 子);
    return 次;
  }

  static bool 朴素含提示(名称 名, const 表达式& 式) {
    if (式.是(节点::绑定) && 式.可能名() == 名) return true;
    bool 有 = false;
    for (const 表达式& 子 : 式.子式()) 有 = 朴素含提示(名, 子) || 有;
    return 有;
  }

  /// Whether every binder of `式` knows rightly whether its body holds one of the same hint.
  static bool 同提示皆对(const 表达式& 式) {
    bool 对 = true;
    遍历(式, [&](const 表达式& 子) {
      if (子.是(节点::绑定) && 体内有同提示绑定(子) != (子.可能名() && 朴素含提示(子.可能名(), 子.绑定体())))
        对 = false;
      return true;
    });
    return 对;
  }

  static int64_t 朴素复杂度(const 表达式& 式) {
    int64_t 度 = 式.是式节点();
    for (const 表达式& 子 : 式.子式()) 度 += 朴素复杂度(子);
    return 度;
  }

  std::string 打开结果(const std::function<表达式()>& 打开) {
    std::string 果;
    std::string 错 = 事故消息([&] { 果 = 遮蔽序数(示(打开())); });
    return 果.empty() ? 错 : 果;
  }

  std::mt19937 随机_{20261228};
  std::vector<名称> 名_ = 名们({"a", "b", "x"});
};

TEST_F(AgainstPlainWalks, BinderOperationsAgreeOnRandomTrees) {
  for (int 次 = 0; 次 < 3000; ++次) {
    表达式 式 = 随机树(5);
    SCOPED_TRACE(示(式));
    名称 此名 = 名_[次 % 名_.size()];
    表达式 值 = 次 % 2 ? 自由变量(名_[(次 + 1) % 名_.size()]) : 元组({整(7)});
    ASSERT_EQ(示(进行抽象(此名, 式)), 示(绑定(此名, 朴素抽象(此名, 1, 式))));
    ASSERT_EQ(示(进行多抽象(std::vector{名_[0], 名_[2]}, 式)),
              示(绑定(名_[0], 绑定(名_[2], 朴素抽象(名_[2], 1, 朴素抽象(名_[0], 2, 式))))));
    for (int64_t 深 = 1; 深 <= 3; ++深) {
      ASSERT_EQ(示(解构替换绑定变量(深, 值, 式)), 示(朴素打开(深, 值, {}, 式)));
      ASSERT_EQ(打开结果([&] { return 解构替换绑定名非重复(境, 深, 此名, 式); }),
                打开结果([&] { return 朴素打开(深, {}, 此名, 式); }));
      ASSERT_EQ(绑定变量包括(境, 深, 式), 朴素包括(深, 式));
      ASSERT_EQ(事故消息([&] { 绑定变量少一(深, 式); }) == "（没有事故）", !朴素越界(深, 式));
    }
    std::vector<名称> 朴素;
    朴素自由变量(式, 朴素);
    ASSERT_EQ(读取式自由变量(式), 朴素);
    ASSERT_EQ(自由变量在式出现(此名, 式), std::find(朴素.begin(), 朴素.end(), 此名) != 朴素.end());
    ASSERT_EQ(含自由变量(此名, 式), 朴素次数(此名, 式) > 0);
    ASSERT_EQ(自由变量在式出现次数(此名, 式), 朴素次数(此名, 式));
    ASSERT_EQ(自由变量在式顶层出现(式, 此名), 朴素顶层出现(式, 此名));
    ASSERT_EQ(计算表达式复杂度(式), 朴素复杂度(式));
    // A binder over the tree twice, once under another binder: what it and every binder below know of their
    // hints, and what the binders know that opening, closing, substitution and shifting rebuilt.
    表达式 包 = 绑定(此名, 元组({式, 绑定(名_[(次 + 1) % 名_.size()], 式)}));
    ASSERT_EQ(体内有同提示绑定(包), 朴素含提示(此名, 包.绑定体()));
    ASSERT_TRUE(同提示皆对(包));
    已开绑定 开 = 解构抽象(境, 包);
    ASSERT_EQ(遮蔽序数(示(开.体)), 打开结果([&] { return 朴素打开(1, {}, 开.名, 包.绑定体()); }));
    ASSERT_TRUE(同提示皆对(开.体));
    ASSERT_TRUE(同提示皆对(进行抽象(开.名, 开.体)));
    ASSERT_TRUE(同提示皆对(式替换(值, 包)));
    ASSERT_TRUE(同提示皆对(绑定变量移入(包, 2)));
    ASSERT_TRUE(同提示皆对(同时式替换({&值, 1}, {&此名, 1}, 开.体)));
    if (式.松散上界() == 0) {
      // Substitution as defined: close over every name, the first outermost, then open one binder at a time.
      表达式列 值们{元组({自由变量(名_[1])}), 自由变量(名_[0])};
      表达式 闭 = 式;
      for (名称 一 : {名_[1], 名_[0]}) 闭 = 绑定(一, 朴素抽象(一, 1, 闭));
      for (const 表达式& 一 : 值们) 闭 = 朴素打开(1, 一, {}, 闭.绑定体());
      ASSERT_EQ(示(同时式替换(值们, std::vector{名_[0], 名_[1]}, 式)), 示(闭));
      ASSERT_EQ(示(式有名替换(值, 此名, 式)), 示(朴素打开(1, 值, {}, 朴素抽象(此名, 1, 式))));
    }
  }
}

}  // namespace
}  // namespace 琪::测试
