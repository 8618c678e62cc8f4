/*
 * Carries a resolved package index between its text form and the compile context, where import
 * resolution reads it. 准备包上下文 runs the whole chain: discover packages, resolve the graph, store
 * its encoded index, then enable the stored file. Enabling fills the index and cache number held
 * in the context, and imports are refused until that number is set.
 */
#include "构建基础/包上下文.h"

#include <memory>

#include "包配置/名称段.h"
#include "基础/文件.h"
#include "基础/文本.h"
#include "基础/路径.h"
#include "基础/错误.h"
#include "构建基础/包定位.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/文件管理/输出路径.h"
#include "编译器核心/编译步骤/语法分析/导入解析.h"

namespace 琪 {
namespace {

constexpr std::string_view 上下文头 = "琪构包上下文二";

struct 包上下文状态 {
  包索引 索引;
  std::string 缓存号;
};

class 包导入解析器 : public 导入解析器 {
 public:
  名称 解析(上下文& 境, 名称 导入文件, std::span<const 名称> 模块名) override {
    if (!已启用包上下文(境)) 发生事故("缺少包上下文，请使用 qy琪构 构建 包名");
    std::vector<std::string> 段们;
    for (名称 段 : 模块名) 段们.emplace_back(段.文本());
    return 境.名(解析上下文导入(境, 导入文件.文本(), 段们));
  }
};

void 确认可选所有者(const std::string& 所有者) {
  if (!所有者.empty()) 确认短包名(所有者);
}

std::vector<包标识> 解码上下文依赖(std::span<const std::string> 字段们) {
  std::vector<包标识> 依赖;
  // Takes an owner and a name at a time; the owner may be empty, the name is checked regardless.
  // Three fields give one dependency and leave one over, which raises below.
  for (; 字段们.size() >= 2; 字段们 = 字段们.subspan(2)) {
    确认可选所有者(字段们[0]);
    确认短包名(字段们[1]);
    依赖.push_back({字段们[0], 字段们[1]});
  }
  if (!字段们.empty()) 发生事故("包上下文依赖字段必须成对出现");
  return 依赖;
}

包记录 解码上下文记录(std::string_view 行) {
  const std::vector<std::string> 字段们 = 按字符分段('\t', 行);
  // Owner, name and description path are required; a package without dependencies has exactly
  // these three.
  if (字段们.size() < 3) 发生事故("包上下文记录不完整");
  确认可选所有者(字段们[0]);
  确认短包名(字段们[1]);
  if (包文件短名(字段们[2]) != 字段们[1]) 发生事故("上下文包名与包文件名不一致");
  if (真实路径(字段们[2]) != 字段们[2]) 发生事故("包上下文要求规范的绝对包文件路径");
  包记录 记录{字段们[0], 字段们[1], 字段们[2], 解码上下文依赖(std::span(字段们).subspan(3))};
  确认可见包名(记录);
  return 记录;
}

}  // namespace

std::string 编码包上下文(const 包索引& 索引) {
  std::string 文本(上下文头);
  文本 += '\n';
  std::string_view 间隔;
  for (const 包记录& 记录 : 索引) {
    std::vector<std::string_view> 字段们{记录.所有者, 记录.名, 记录.描述文件};
    for (const 包标识& 依赖 : 记录.依赖) 字段们.insert(字段们.end(), {依赖.所有者, 依赖.名});
    for (std::string_view 字段 : 字段们) {
      // Both characters are separators of the format, so a field holding one would be split
      // differently on decoding.
      if (字段.find_first_of("\n\t") != std::string_view::npos) 发生事故("包上下文字段不能包含换行或制表符");
    }
    文本.append(间隔).append(间合("\t", 字段们));
    间隔 = "\n";
  }
  return 文本;
}

包索引 解码包上下文(std::string_view 文本) {
  const std::vector<std::string> 行们 = 按字符分段('\n', 文本);
  if (行们.empty() || 行们[0] != 上下文头) 发生事故("不支持的包上下文格式");
  std::vector<包记录> 记录们;
  for (size_t 序 = 1; 序 < 行们.size(); ++序) {
    if (!行们[序].empty()) 记录们.push_back(解码上下文记录(行们[序]));
  }
  包索引 索引;
  for (包记录& 记录 : 记录们) 插入包索引(std::move(记录), 索引);
  return 索引;
}

void 启用包上下文(上下文& 境, const std::string& 路径) {
  包索引 索引 = 解码包上下文(读文件(路径));
  // Encodes the decoded index again, so details such as blank lines in the given file do not reach
  // the stored text, whose file name becomes the cache number. This must precede the move of the
  // index below.
  const std::string 存放处 = 存放上下文(编码包上下文(索引));
  安装包导入解析器(境);
  auto& 状态 = 境.部件<包上下文状态>();
  状态.索引 = std::move(索引);
  状态.缓存号 = 获取文件名(存放处);
  设定输出包上下文(境, 状态.缓存号);
}

// The cache number doubles as the sign that a context is enabled.
bool 已启用包上下文(上下文& 境) { return !包上下文缓存号(境).empty(); }

const 包索引& 包上下文索引(上下文& 境) { return 境.部件<包上下文状态>().索引; }

const std::string& 包上下文缓存号(上下文& 境) { return 境.部件<包上下文状态>().缓存号; }

void 安装包导入解析器(上下文& 境) { 设置导入解析器(境, std::make_shared<包导入解析器>()); }

std::string 解析上下文导入(上下文& 境, std::string_view 文件, std::span<const std::string> 名称段) {
  const 包索引& 索引 = 包上下文索引(境);
  return 定位包导入(索引, 所属包(索引, 真实路径(std::string(文件))), 名称段);
}

void 确认包上下文输入(上下文& 境, const std::string& 路径) {
  if (!已启用包上下文(境)) 发生事故("缺少包上下文，请使用 qy琪构 构建 包名");
  if (串结尾是它吗("。包。琪", 路径)) 发生事故("包描述文件不能作为编译入口");
  // The lookup is made for its check alone; the record it gives is dropped.
  static_cast<void>(所属包(包上下文索引(境), 真实路径(路径)));
}

入口包上下文 准备包上下文(上下文& 境, const std::string& 工作目录, const std::string& 外部目录,
                          const std::string& 文件) {
  const 包索引 索引 = 发现具名包(境, 工作目录, 外部目录);
  // The owner is found first because its identity is the root from which the graph is resolved.
  入口包上下文 结果{所属包(索引, 真实路径(文件)), {}};
  结果.图 = 解析包图(境, 索引, 结果.所属.身份());
  启用包上下文(境, 存放上下文(编码包上下文(结果.图.索引)));
  return 结果;
}

}  // namespace 琪
