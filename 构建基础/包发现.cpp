/*
 * Finds packages by walking folder trees for description files and returns a record for each,
 * still without dependencies. 发现包 makes both roots canonical, walks the external one first, one
 * owner folder at a time, then the project, each through the recursive 发现目录包. Names come from
 * 读现存文件夹 and are judged by 查条目种类, so a link is seen as a link and an entry removed in between is
 * passed over.
 */
#include "构建基础/包发现.h"

#include <algorithm>
#include <cerrno>

#include "包配置/名称段.h"
#include "基础/文件.h"
#include "基础/文本.h"
#include "基础/栈.h"
#include "基础/路径.h"
#include "基础/错误.h"
#include "运行时支持库/原生/系统/文件.h"

namespace 琪 {
namespace {

constexpr std::string_view 包文件后缀 = "。包。琪";

bool 已消失(int 错误号) { return 错误号 == ENOENT || 错误号 == ENOTDIR; }

}  // namespace

// The join with an empty name leaves a closing separator on the prefix; without it /a/bc would
// count as inside /a/b.
bool 路径位于目录(std::string_view 路径, std::string_view 目录) {
  return 串开头是它吗(路径合并(目录, ""), 路径);
}

bool 忽略发现目录(std::string_view 名) {
  static constexpr std::string_view 忽略名[]{".", "..", ".git", ".qybuild", ".qybuild.nosync"};
  return std::find(std::begin(忽略名), std::end(忽略名), 名) != std::end(忽略名) || 串结尾是它吗("_v0", 名);
}

条目种类 查条目种类(const std::string& 路径) {
  const auto 状态 = 系统::取链接状态(路径.c_str());
  if (!状态) {
    if (已消失(errno)) return 条目种类::已消失;
    发生致命错误("无法检查路径的符号链接状态");
  }
  switch (状态->种类) {
    case 系统::文件种类::符号链接: return 条目种类::符号链接;
    case 系统::文件种类::普通文件: return 条目种类::普通文件;
    case 系统::文件种类::文件夹: return 条目种类::文件夹;
    default: return 条目种类::其他;
  }
}

std::vector<std::string> 读现存文件夹(const std::string& 目录) {
  std::vector<std::string> 诸名;
  系统::文件夹列表 列表(目录.c_str());
  while (const auto 条目 = 列表.下一项()) {
    if (条目->名称 != "." && 条目->名称 != "..") 诸名.emplace_back(条目->名称);
  }
  // Vanishing is excused only before the first name was read; once there are names, the same errno
  // goes to 确认无故障 like any other failure.
  if (列表.结果() && 诸名.empty() && 已消失(errno)) return {};
  确认无故障(列表.结果(), 目录);
  std::sort(诸名.begin(), 诸名.end());
  return 诸名;
}

std::vector<std::string> 目录包文件(const std::string& 目录) {
  std::vector<std::string> 诸名 = 读现存文件夹(目录);
  std::erase_if(诸名, [&](const std::string& 名) {
    return !串结尾是它吗(包文件后缀, 名) || 查条目种类(路径合并(目录, 名)) != 条目种类::普通文件;
  });
  return 诸名;
}

std::vector<包记录> 发现目录包(const std::string& 目录, const std::string& 所有者,
                               std::string_view 排除目录) {
  检查栈深();
  std::vector<包记录> 记录们;
  // Compared as text, so 排除目录 must be spelled as the walk spells it; "" leaves nothing out.
  if (目录 == 排除目录) return 记录们;
  const std::vector<std::string> 诸名 = 读现存文件夹(目录);
  std::vector<std::string_view> 包文件们;
  for (const std::string& 名 : 诸名) {
    if (串结尾是它吗(包文件后缀, 名) && 查条目种类(路径合并(目录, 名)) == 条目种类::普通文件)
      包文件们.push_back(名);
  }
  if (包文件们.size() > 1) 发生事故("同一目录存在多个包描述文件：{}", 目录);
  if (包文件们.size() == 1) {
    std::string 名 = 包文件短名(包文件们[0]);
    记录们.push_back({所有者, std::move(名), 路径合并(目录, 包文件们[0]), {}});
  }
  // The walk goes on below a folder that is itself a package, so nested packages get records of
  // their own.
  for (const std::string& 名 : 诸名) {
    if (忽略发现目录(名)) continue;
    const std::string 子目录 = 路径合并(目录, 名);
    if (查条目种类(子目录) != 条目种类::文件夹) continue;
    std::vector<包记录> 子记录 = 发现目录包(子目录, 所有者, 排除目录);
    std::move(子记录.begin(), 子记录.end(), std::back_inserter(记录们));
  }
  return 记录们;
}

std::vector<包记录> 发现包(const std::string& 项目目录, const std::string& 外部目录) {
  const std::string 根 = 真实路径(项目目录);
  const std::string 外部根 = 外部目录.empty() ? "" : 真实路径(外部目录);
  // The reverse nesting is allowed: with project /w/p, external /w raises, while external /w/p/x
  // passes and is left out of the project walk below.
  if (!外部根.empty() && (外部根 == 根 || 路径位于目录(根, 外部根))) {
    发生事故("外部包集合目录不能等于或包含当前项目目录");
  }
  std::vector<包记录> 外部记录;
  if (!外部根.empty()) {
    for (const std::string& 名 : 读现存文件夹(外部根)) {
      const std::string 所有者目录 = 路径合并(外部根, 名);
      const 条目种类 种类 = 查条目种类(所有者目录);
      if (种类 == 条目种类::符号链接 || 种类 == 条目种类::已消失 || 忽略发现目录(名)) continue;
      // A loose entry at this level raises only if it is named like a description file; any other
      // is passed over.
      if (种类 == 条目种类::文件夹) {
        确认短包名(名);
        std::vector<包记录> 记录们 = 发现目录包(所有者目录, 名, "");
        std::move(记录们.begin(), 记录们.end(), std::back_inserter(外部记录));
      } else if (串结尾是它吗(包文件后缀, 名)) {
        发生事故("外部包必须位于第一层所有者名目录内");
      }
    }
  }
  std::vector<包记录> 记录们 = 发现目录包(根, "", 外部根);
  std::move(外部记录.begin(), 外部记录.end(), std::back_inserter(记录们));
  return 记录们;
}

}  // namespace 琪
