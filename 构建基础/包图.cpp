/*
 * Turns discovered records into a complete index and resolves one target's dependencies over it.
 * 解析包图 gives the records their declared owners, picks the target, then walks its dependencies
 * depth first with 图解析. Both steps share one cache of parsed description files, local to the call.
 */
#include "构建基础/包图.h"

#include <algorithm>

#include "包配置/包描述.h"
#include "基础/散列表.h"
#include "基础/文件.h"
#include "基础/文本.h"
#include "基础/栈.h"
#include "基础/路径.h"
#include "基础/错误.h"
#include "构建基础/包发现.h"
#include "构建基础/包定位.h"

namespace 琪 {
namespace {

// A run reads each description file once: the same text gives the same package at every later use.
using 已读包 = 散列表<std::string, 包>;

const 包& 读包(上下文& 境, 已读包& 已读, const std::string& 路径) {
  auto 处 = 已读.find(路径);
  if (处 == 已读.end()) 处 = 已读.emplace(路径, 解析包文件(境, 路径)).first;
  return 处->second;
}

// Owners are replaced before insertion because the index is sorted by owner first: a project
// record found with owner "" goes to the place of its declared owner.
包索引 补全(上下文& 境, const std::vector<包记录>& 记录们, 已读包& 已读) {
  std::vector<包记录> 补全们;
  for (const 包记录& 记录 : 记录们) {
    const std::string& 所有者 = 读包(境, 已读, 记录.描述文件).资料.所有者;
    if (!记录.所有者.empty() && 记录.所有者 != 所有者)
      发生事故("包所有者与发现目录不一致：{}", 记录.描述文件);
    补全们.push_back({所有者, 记录.名, 记录.描述文件, 记录.依赖});
  }
  包索引 索引;
  for (包记录& 记录 : 补全们) 插入包索引(std::move(记录), 索引);
  return 索引;
}

// Names hold no tab, so owner and name joined by one are a key.
std::string 键(const 包标识& 标识) { return 标识.所有者 + '\t' + 标识.名; }

bool 含(const std::vector<包标识>& 标识们, const 包标识& 标识) {
  return std::find(标识们.begin(), 标识们.end(), 标识) != 标识们.end();
}

// One object serves one resolution, as 解析 moves its results out. 祖先_ is the path from the root to
// the package at hand.
class 图解析 {
 public:
  图解析(上下文& 境, const 包索引& 索引, 已读包& 已读) : 境_(境), 索引_(索引), 已读_(已读) {}

  已解析包图 解析(const 包标识& 根) {
    根_ = 根;
    访问(根);
    // Replacing a record by its resolved form leaves its identity alone, so the copy stays sorted.
    包索引 结果 = 索引_;
    for (包记录& 记录 : 结果) {
      if (auto 处 = 已解析_.find(键(记录.身份())); 处 != 已解析_.end()) {
        记录 = 处->second;
      }
    }
    return {std::move(结果), std::move(完成_), std::move(入口_)};
  }

 private:
  void 访问(const 包标识& 标识) {
    检查栈深();
    // The path starts at the root, so a cycle below it is reported with its lead-in: R → A → B →
    // A.
    if (含(祖先_, 标识)) {
      std::vector<std::string> 表示们;
      表示们.reserve(祖先_.size() + 1);
      for (const 包标识& 祖先 : 祖先_) 表示们.push_back(包标识表示(祖先));
      表示们.push_back(包标识表示(标识));
      发生事故("包依赖成环：{}", 间合(" → ", 表示们));
    }
    if (含(完成_, 标识)) return;
    const 包记录& 记录 = 查包(索引_, 标识);
    // Each level puts its own file in front while the error unwinds, so the root's path ends up
    // first.
    try {
      解析包(记录);
    } catch (const 事故& 错) {
      throw 事故(fmt::format("{}：\n{}", 记录.描述文件, 错.消息));
    }
  }

  void 解析包(const 包记录& 记录) {
    const 包& 包值 = 读包(境_, 已读_, 记录.描述文件);
    确认包说明(索引_, 记录, 包值);
    包记录 已解析{记录.所有者, 记录.名, 记录.描述文件, {}};
    for (const 包引用& 引用 : 包值.依赖) {
      // A reference without an owner means the owner of the declaring package, so a bare name and
      // the same name with that owner spelled out count as duplicates.
      包标识 标识{引用.所有者.value_or(记录.所有者), 引用.包名};
      if (含(已解析.依赖, 标识)) 发生事故("重复声明依赖：{}", 包标识表示(标识));
      已解析.依赖.push_back(std::move(标识));
    }
    // A package that lists itself fails here as a name clash, before the cycle test could see it.
    确认可见包名(已解析);
    for (const 包标识& 依赖 : 已解析.依赖) {
      if (!读包(境_, 已读_, 查包(索引_, 依赖).描述文件).为库())
        发生事故("依赖包未声明库能力：{}", 包标识表示(依赖));
    }
    祖先_.push_back(记录.身份());
    for (const 包标识& 依赖 : 已解析.依赖) 访问(依赖);
    祖先_.pop_back();
    // Recorded after the visits to its dependencies returned, which puts them earlier in the
    // order.
    完成_.push_back(记录.身份());
    if (记录.身份() == 根_) 入口_ = 包值.入口();
    已解析_.emplace(键(记录.身份()), std::move(已解析));
  }

  上下文& 境_;
  const 包索引& 索引_;
  已读包& 已读_;
  包标识 根_;
  std::vector<包标识> 祖先_;
  std::vector<包标识> 完成_;
  散列表<std::string, 包记录> 已解析_;
  std::vector<std::string> 入口_;
};

}  // namespace

包索引 补全包索引(上下文& 境, const std::vector<包记录>& 记录们) {
  已读包 已读;
  return 补全(境, 记录们, 已读);
}

包索引 发现具名包(上下文& 境, const std::string& 项目目录, const std::string& 外部目录) {
  return 补全包索引(境, 发现包(项目目录, 外部目录));
}

void 确认包说明(const 包索引& 索引, const 包记录& 记录, const 包& 包值) {
  for (const std::string& 说明 : 包值.资料.说明) {
    const std::string 全 = 路径合并(包目录(记录), 说明);
    if (!路径存在(全) || !路径是普通文件(全)) 发生事故("说明文件不存在：{}", 全);
    const std::string 真 = 真实路径(全);
    const bool 规范 = 真 == 全;
    // 所属包 raises by itself when the real path lies in no known package, so that case does not
    // reach the message below.
    const bool 属本包 = 所属包(索引, 真).身份() == 记录.身份();
    if (!规范 || !属本包) 发生事故("说明文件越过包边界或符号链接：{}", 全);
  }
}

已解析包图 解析包图(上下文& 境, const 包索引& 索引, const 包标识& 目标) {
  已读包 已读;
  const 包索引 补全后 = 补全(境, 索引, 已读);
  // Chosen after completion, since a request with an owner could not match a record whose owner is
  // still "".
  const 包标识 根 = 选择包身份(补全后, 目标);
  return 图解析(境, 补全后, 已读).解析(根);
}

}  // namespace 琪
