// Builds the builtin operators of a run and the precedence matrix of the default set.

#include "编译器核心/编译数据/操作符/内建操作符/总集.h"

#include <array>

#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译数据/操作符/内建操作符/内建操作符定义.h"

namespace 琪 {
namespace {

constexpr size_t 文言符数 = 41;
constexpr size_t 默认符数 = 文言符数 + 所有内建常量.size();

/// "〇" and "□" are holes; every run of other characters is one keyword.
std::vector<组件> 模板组件(std::string_view 符名) {
  constexpr std::string_view 元素 = "〇", 绑定 = "□";
  std::vector<组件> 组;
  size_t 词首 = 0;
  auto 结束关键词 = [&](size_t 位) {
    if (位 > 词首) 组.push_back({组件::形::字符串组件, 符名.substr(词首, 位 - 词首)});
  };
  for (size_t 位 = 0; 位 < 符名.size();) {
    bool 是元素 = 符名.substr(位).starts_with(元素);
    if (!是元素 && !符名.substr(位).starts_with(绑定)) {
      ++位;
      continue;
    }
    结束关键词(位);
    组.push_back({是元素 ? 组件::形::元素组件 : 组件::形::绑定组件, {}});
    位 += 是元素 ? 元素.size() : 绑定.size();
    词首 = 位;
  }
  结束关键词(符名.size());
  return 组;
}

表达式 阐述内建常量(上下文&, const 操作符& 符, 名称, 表达式段) { return 内建(内建常量(符.参数)); }

std::string_view 默认符名(size_t 序) {
  return 序 < 文言符数 ? 文言符集符名()[序] : 内建常量表示(所有内建常量[序 - 文言符数]);
}

/// The set position of each classical operator, in build order.
const std::array<uint8_t, 文言符数>& 文言集序() {
  static const std::array<uint8_t, 文言符数> 集序 = [] {
    std::array<uint8_t, 文言符数> 果{};
    size_t 建造序 = 0;
    for (auto 定义们 : {内建操作符对象定义(), 内建操作符类型定义()}) {
      for (const 内建操作符定义& 定义 : 定义们) {
        size_t 序 = 0;
        while (文言符集符名()[序] != 定义.符名) ++序;
        果[建造序++] = uint8_t(序);
      }
    }
    return 果;
  }();
  return 集序;
}

/// The builtin operators of one run, in the order of the default set.
struct 内建操作符表 {
  explicit 内建操作符表(上下文& 境);

  int64_t 结构投影符标号;
  int64_t 函数调用操作符标号;
  std::array<操作符, 默认符数> 符们{};
  std::array<const 操作符*, 默认符数> 集{};
};

// The numbers are drawn in the order of definition, which is not the order of the set.
内建操作符表::内建操作符表(上下文& 境) : 结构投影符标号(境.下个序数()), 函数调用操作符标号(境.下个序数()) {
  size_t 建造序 = 0;
  for (auto 定义们 : {内建操作符对象定义(), 内建操作符类型定义()}) {
    for (const 内建操作符定义& 定义 : 定义们) {
      int64_t 标号 = 定义.来源 == 标号来源::结构投影符       ? 结构投影符标号
                     : 定义.来源 == 标号来源::函数调用操作符 ? 函数调用操作符标号
                                                             : 境.下个序数();
      size_t 序 = 文言集序()[建造序++];
      符们[序] = {模板组件(定义.符名), 标号, 定义.阐述, 定义.符名, int32_t(序), 定义.参数};
    }
  }
  for (size_t 序 = 文言符数; 序 < 默认符数; ++序) {
    内建常量 常量 = 所有内建常量[序 - 文言符数];
    std::string_view 文 = 内建常量表示(常量);
    符们[序] = {{{组件::形::字符串组件, 文}}, 境.下个序数(), 阐述内建常量, 文, int32_t(序), int64_t(常量)};
  }
  for (size_t 序 = 0; 序 < 默认符数; ++序) 集[序] = &符们[序];
}

/// 0 for no relation, else the relation plus one.
using 优先级矩阵 = std::array<std::array<uint8_t, 默认符数>, 默认符数>;

const 优先级矩阵& 默认优先级矩阵() {
  static const 优先级矩阵 矩阵 = [] {
    优先级矩阵 果{};
    for (size_t 左 = 0; 左 < 默认符数; ++左) {
      for (size_t 右 = 0; 右 < 默认符数; ++右) {
        auto 关系 = 文言优先级关系(默认符名(左), 默认符名(右));
        果[左][右] = 关系 ? uint8_t(*关系) + 1 : 0;
      }
    }
    return 果;
  }();
  return 矩阵;
}

}  // namespace

void 建立内建操作符(上下文& 境) { 境.部件<内建操作符表>(); }

操作符集 默认操作符(上下文& 境) { return 境.部件<内建操作符表>().集; }
操作符集 文言符集(上下文& 境) { return 默认操作符(境).first(文言符数); }
操作符集 内建符(上下文& 境) { return 默认操作符(境).subspan(文言符数); }

int64_t 结构投影符标号(上下文& 境) { return 境.部件<内建操作符表>().结构投影符标号; }
int64_t 函数调用操作符标号(上下文& 境) { return 境.部件<内建操作符表>().函数调用操作符标号; }

std::optional<优先级关系> 默认优先级关系(const 操作符& 左, const 操作符& 右) {
  auto 在集中 = [](const 操作符& 符) { return 符.序 >= 0 && size_t(符.序) < 默认符数; };
  if (!在集中(左) || !在集中(右)) return 文言优先级关系(左.符名, 右.符名);
  uint8_t 格 = 默认优先级矩阵()[左.序][右.序];
  if (格 == 0) return {};
  return 优先级关系(格 - 1);
}

}  // namespace 琪
