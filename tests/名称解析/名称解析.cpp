// Each case is a program of one or more files, the last of them the entry. The files before it are resolved
// in order in an earlier run, which leaves their checked definitions in the compile cache on disk; the entry
// is resolved in a new run that reads them back. The expected text is each file's resolved definitions and
// the definition links recorded for the editor.

#include "编译器核心/编译步骤/名称解析/名称解析.h"

#include <filesystem>
#include <regex>

#include "tests/支持/用例.h"
#include "基础/文件.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/抽象语法树/序列化/序列化总集.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译数据/编译缓存/编译缓存.h"
#include "编译器核心/编译数据/语言服务信息/语言服务信息.h"
#include "编译器核心/编译数据/语言服务信息/语言服务记录.h"
#include "编译器核心/编译步骤/语法分析/编译单元解析.h"

namespace 琪::测试 {
namespace {

void 设定缓存(上下文& 境) {
  境.部件<树组缓存表>().设定输出路径([](std::string_view 源) { return fmt::format(".缓存/{}", 源); });
}

/// What the driver does before type checking.
文件定义列 解析文件(上下文& 境, 名称 文件) {
  文件定义列 定义列 = 抽象语法解析源文件及语义标记(境, 文件).定义列;
  准备语言服务信息(境, 文件);
  return 进行文件名称解析顶层(境, 文件, 定义列);
}

表达式 去除源码标注(const 表达式& 式) {
  return 改写(式, 0, [](const 表达式& 子, int64_t) {
    bool 是标注 = 子.是(节点::源码范围标注节点, 1) || 子.是(节点::源码绑定范围标注节点, 1);
    return 是标注 ? 去除源码标注(子[0]) : 表达式();
  });
}

/// The checked definitions of a resolved file in the shapes that the checker stores and name resolution reads
/// back. Nothing is checked: a declared type stands for the checked one.
表达式树组 检查后形式(const 文件定义列& 定义列) {
  表达式树组 组;
  for (const 文件定义& 项 : 定义列) {
    const 表达式 式 = 去除源码标注(项.式);
    if (式.是(节点::定义声明近似类型节点, 2) && 式->透明性() == 定义透明) {
      // The checker drops a transparent redefinition of these.
      if (项.名 == "阳" || 项.名 == "阴" || 项.名 == "元") continue;
      组.push_back({项.名, true, 式节点(节点::类型定义节点, {式[1]})});
    } else if (式.是(节点::定义声明近似类型节点, 2)) {
      组.push_back({项.名, true, 式节点(节点::类型判断节点, {式[0], 式[1]})});
    } else if (式.是(节点::构造声明近似类型节点, 1)) {
      组.push_back({项.名, true, 式[0]});
    } else {
      组.push_back({项.名, true, 式});
    }
  }
  return 组;
}

std::string 范围表示(const 源码范围& 范围) {
  return fmt::format("{}:{}:{}-{}:{}", 范围.文件, 范围.起始行, 范围.起始列, 范围.结束行, 范围.结束列);
}

/// The resolved definitions of `文件` and the links recorded for it.
std::string 解析并表示(上下文& 境, const std::string& 文件, 文件定义列& 定义列) {
  定义列 = 解析文件(境, 境.名(文件));
  std::string 果;
  for (const 文件定义& 项 : 定义列) 果 += fmt::format("{} := {}\n", 项.名, 项.式);
  for (const 语言服务信息& 项 : 境.部件<语言服务记录>().信息们) {
    if (项.种 == 语言服务信息::种类::定义位置信息)
      果 += fmt::format("链接 {} → {}\n", 范围表示(项.范围), 范围表示(项.目标));
  }
  return 果;
}

std::string 运行(const 用例& 例) {
  std::vector<std::string> 文件们;
  文件们.reserve(例.文件们.size());
  for (const std::string& 路径 : 例.文件们)
    文件们.push_back(std::filesystem::relative(路径, std::filesystem::current_path()).string());
  std::string 果;
  文件定义列 定义列;
  {
    上下文 境;
    设定缓存(境);
    for (size_t 序 = 0; 序 + 1 < 文件们.size(); ++序) {
      果 += fmt::format("【{}】\n{}", 文件们[序], 解析并表示(境, 文件们[序], 定义列));
      名称 文件 = 境.名(文件们[序]);
      表达式树组 组 = 检查后形式(定义列);
      auto& 缓存 = 境.部件<树组缓存表>();
      写文件(缓存.缓存文件路径(文件, "检查后定义"), 表达式树组序列化(组));
      缓存.记下(文件, "检查后定义", std::move(组));
    }
  }
  上下文 境;
  设定缓存(境);
  if (文件们.size() > 1) 果 += fmt::format("【{}】\n", 文件们.back());
  果 += 解析并表示(境, 文件们.back(), 定义列);
  // Constructor ordinals count the operators made before them.
  return std::regex_replace(遮蔽序数(果), std::regex("#[0-9]+,"), "#?,");
}

const bool 已注册 = 注册用例("NameResolution", "tests/名称解析/用例", 运行);

}  // namespace
}  // namespace 琪::测试
