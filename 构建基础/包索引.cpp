/*
 * Keeps the package index as a sorted vector and answers lookups in it. Insertion and 查包 share one
 * binary search, which is right only while the order of 包名在前 holds. Records are returned as
 * references into the vector, so a later insertion may invalidate them.
 */
#include "构建基础/包索引.h"

#include <algorithm>

#include "基础/文本.h"
#include "基础/路径.h"
#include "基础/错误.h"

namespace 琪 {
namespace {

struct 按包名 {
  bool operator()(const 包记录& 记录, const 包标识& 标识) const {
    return 包名在前({记录.所有者, 记录.名}, 标识);
  }
};

包索引::const_iterator 下界(const 包索引& 索引, const 包标识& 标识) {
  return std::lower_bound(索引.begin(), 索引.end(), 标识, 按包名{});
}

bool 同身份(const 包记录& 记录, const 包标识& 标识) {
  return 记录.所有者 == 标识.所有者 && 记录.名 == 标识.名;
}

}  // namespace

std::string 包标识表示(const 包标识& 标识) {
  if (标识.所有者.empty()) return 标识.名;
  return fmt::format("所有者「{}」的包「{}」", 标识.所有者, 标识.名);
}

std::string_view 包目录(const 包记录& 记录) { return 获取文件夹名(记录.描述文件); }

// The owner decides first: a/z comes before b/a, and the empty owner before all others.
bool 包名在前(const 包标识& 甲, const 包标识& 乙) {
  if (甲.所有者 == 乙.所有者) return 字符串按字节在前(甲.名, 乙.名);
  return 字符串按字节在前(甲.所有者, 乙.所有者);
}

void 插入包索引(包记录 记录, 包索引& 索引) {
  const auto 处 = 下界(索引, 记录.身份());
  // The lower bound is both the one place where an equal identity can stand and the place that
  // keeps the order.
  if (处 != 索引.end() && 同身份(*处, 记录.身份())) {
    发生事故("包名冲突：{}\n{}\n{}", 包全名(记录), 记录.描述文件, 处->描述文件);
  }
  索引.insert(处, std::move(记录));
}

const 包记录& 查包(const 包索引& 索引, const 包标识& 标识) {
  const auto 处 = 下界(索引, 标识);
  if (处 == 索引.end() || !同身份(*处, 标识)) 发生事故("发现范围内没有包：{}", 包标识表示(标识));
  return *处;
}

包标识 选择包身份(const 包索引& 索引, const 包标识& 请求) {
  if (!请求.所有者.empty()) return 查包(索引, 请求).身份();
  const 包记录* 选中 = nullptr;
  // The index is ordered by owner first, so a bare name needs a scan of it all.
  for (const 包记录& 记录 : 索引) {
    if (记录.名 != 请求.名) continue;
    if (选中 != nullptr) 发生事故("目标包名不唯一，请用 --所有者 指定所有者");
    选中 = &记录;
  }
  if (选中 == nullptr) 发生事故("没有包：{}", 请求.名);
  return 选中->身份();
}

void 确认可见包名(const 包记录& 记录) {
  std::vector<包标识> 可见{记录.身份()};
  可见.insert(可见.end(), 记录.依赖.begin(), 记录.依赖.end());
  for (size_t 序 = 1; 序 < 可见.size(); ++序) {
    const auto 前 = 可见.begin() + static_cast<ptrdiff_t>(序);
    // Owners are ignored, as an import gives only the short name. For a package a with
    // dependencies b and a, index 2 clashes with index 0.
    if (std::none_of(可见.begin(), 前, [&](const 包标识& 甲) { return 甲.名 == 可见[序].名; })) continue;
    std::vector<std::string> 表示们;
    表示们.reserve(可见.size());
    for (const 包标识& 标识 : 可见) 表示们.push_back(包标识表示(标识));
    发生事故("可见包名冲突：{} 中的「{}」；自身与直接依赖为：{}", 包全名(记录), 可见[序].名,
             间合("，", 表示们));
  }
}

}  // namespace 琪
