/*
 * Builds the lookup tables that the parser reads. Keywords are interned first, since grouping the
 * start and continuation candidates by first character reads them back. The class lists follow,
 * and the kind of each default operator is derived from them last.
 */
#include <algorithm>

#include "基础/文本.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/操作符/内建操作符/总集.h"
#include "编译器核心/编译数据/操作符/操作符操作.h"
#include "编译器核心/编译步骤/语法分析/表达式解析内部.h"
#include "编译器核心/编译步骤/语法分析/表达式解析操作符分类.h"

namespace 琪 {
namespace {

// The members of the three classes, by template.
constexpr std::string_view 结构符名[] = {"寻〇之书", "寻观〇之书", "寻诵〇之书", "寻观诵〇之书",
                                         "观〇之书", "观诵〇之书", "诵〇之书",   "〇立〇也",
                                         "〇乃〇也", "〇者〇也",   "〇即〇也"};
constexpr std::string_view 类型符名[] = {"化〇而〇", "化〇者□而〇", "承〇者□而〇",
                                         "承□而〇",  "〇合〇",      "〇也〇"};
constexpr std::string_view 控制符名[] = {
    "有〇则〇", "〇或〇",      "鉴〇而〇", "若〇则〇否则〇", "循□以〇", "递归虑□其〇者〇而〇",
    "会□而〇",  "遇〇者□而〇", "受□而〇",  "虑□者〇而〇"};

std::vector<const 操作符*> 按符名取(操作符集 集, std::span<const std::string_view> 符名们) {
  std::vector<const 操作符*> 出;
  for (std::string_view 符名 : 符名们) {
    auto 处 = std::find_if(集.begin(), 集.end(), [&](const 操作符* 符) { return 符->符名 == 符名; });
    // A template missing from 集 is skipped, so the result can be shorter than 符名们.
    if (处 != 集.end()) 出.push_back(*处);
  }
  return 出;
}

}  // namespace

解析表::解析表(上下文& 境) {
  默认集 = 默认操作符(境);
  for (const 操作符* 符 : 默认集) {
    std::vector<关键词项>& 项们 = 关键词们_[符];
    // One slot per component, so a keyword is found by its index in the template; slots of
    // operands and binders stay empty.
    项们.resize(符->组.size());
    for (size_t 序 = 0; 序 < 符->组.size(); ++序) {
      if (!符->组[序].是字符串组件()) continue;
      项们[序].文 = 境.名(符->组[序].串);
      for (std::string_view 字 : 串转通字符(符->组[序].串)) 项们[序].字符.push_back(境.名(字));
    }
  }
  auto 按首字分组 = [&](散列表<名称, std::vector<符序>>& 表, std::span<const 符序> 候选们) {
    for (符序 候 : 候选们) {
      std::span<const 名称> 字符 = 关键词字符(*候.符, 候.序);
      if (!字符.empty()) 表[字符[0]].push_back(候);
    }
  };
  按首字分组(开始表_, 获取所有开始关键词(默认集));
  按首字分组(继续表_, 获取所有继续关键词(1, 默认集));

  // Until this line 键 finds 按位置_ empty and falls back to 关键词们_, which the grouping above relies
  // on.
  for (const 操作符* 符 : 默认集) 按位置_.push_back(关键词们_.at(符));

  操作符集 文言集 = 文言符集(境);
  结构操作符们 = 按符名取(文言集, 结构符名);
  类型操作符们 = 按符名取(文言集, 类型符名);
  控制操作符们 = 按符名取(文言集, 控制符名);
  // Filled in the order of 默认集, whose positions index it.
  for (const 操作符* 符 : 默认集) {
    类别种类.push_back(操作符在集合中(*符, 结构操作符们)   ? 结构操作符标记
                       : 操作符在集合中(*符, 类型操作符们) ? 类型操作符标记
                       : 操作符在集合中(*符, 控制操作符们) ? 控制操作符标记
                                                           : 普通操作符标记);
  }
}

std::span<const 符序> 解析表::查(const 散列表<名称, std::vector<符序>>& 表, 名称 字) {
  auto 处 = 表.find(字);
  if (处 == 表.end()) return {};
  return 处->second;
}

}  // namespace 琪
