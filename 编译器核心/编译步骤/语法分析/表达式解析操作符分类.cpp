/*
 * Gives an operator's keyword its semantic-token kind from the class lists held in the context's
 * 解析表: by position for members of the default set, by a search on 标号 for others, and by text
 * prefix when no class applies.
 */
#include "编译器核心/编译步骤/语法分析/表达式解析操作符分类.h"

#include <algorithm>

#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译步骤/语法分析/表达式解析内部.h"

namespace 琪 {

bool 操作符在集合中(const 操作符& 符, 操作符集 集) {
  return std::any_of(集.begin(), 集.end(), [&](const 操作符* 员) { return 员->标号 == 符.标号; });
}

操作符集 结构操作符们(上下文& 境) { return 境.部件<解析表>().结构操作符们; }
操作符集 类型操作符们(上下文& 境) { return 境.部件<解析表>().类型操作符们; }
操作符集 控制操作符们(上下文& 境) { return 境.部件<解析表>().控制操作符们; }

语义标记种类 操作符标记种类(上下文& 境, const 操作符& 符, std::string_view 关键词) {
  return 操作符标记种类(境.部件<解析表>(), 符, 关键词);
}

语义标记种类 操作符标记种类(const 解析表& 表, const 操作符& 符, std::string_view 关键词) {
  bool 在默认集 = 符.序 >= 0 && size_t(符.序) < 表.默认集.size() && 表.默认集[size_t(符.序)] == &符;
  if (在默认集 && 表.类别种类[size_t(符.序)] != 普通操作符标记) return 表.类别种类[size_t(符.序)];
  if (!在默认集) {
    if (操作符在集合中(符, 表.结构操作符们)) return 结构操作符标记;
    if (操作符在集合中(符, 表.类型操作符们)) return 类型操作符标记;
    if (操作符在集合中(符, 表.控制操作符们)) return 控制操作符标记;
  }
  // The bare prefix matches both longer ones too, so it has to be tested last.
  if (关键词.starts_with("《《内建类型：")) return 内建类型标记;
  if (关键词.starts_with("《《内建函数：")) return 内建函数标记;
  if (关键词.starts_with("《《内建")) return 内建常量标记;
  return 普通操作符标记;
}

}  // namespace 琪
