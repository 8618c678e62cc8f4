// File-driven cases of discovery and of the package graph. The case's files form the project folder; a
// folder "外部" in it, when there is one, is the external package folder too.

#include "构建基础/包发现.h"

#include "tests/支持/环境.h"
#include "tests/支持/用例.h"
#include "基础/文件.h"
#include "基础/文本.h"
#include "基础/错误.h"
#include "构建基础/包上下文.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译步骤/语法分析/导入预测.h"

namespace 琪::测试 {
namespace {

std::string 外部目录() { return 路径存在("外部") ? "外部" : ""; }

std::string 记录表示(const 包记录& 记录) {
  std::string 文 = fmt::format("{}|{}|{}", 记录.所有者, 记录.名, 记录.描述文件);
  for (const 包标识& 依赖 : 记录.依赖) 文 += fmt::format("|{}|{}", 依赖.所有者, 依赖.名);
  return 文 + "\n";
}

// The records in discovery order, then as an index.
std::string 发现(const 用例&) {
  std::string 果 = "发现：\n";
  包索引 索引;
  for (const 包记录& 记录 : 发现包(".", 外部目录())) {
    果 += 记录表示(记录);
    插入包索引(记录, 索引);
  }
  果 += "索引：\n";
  for (const 包记录& 记录 : 索引) 果 += 记录表示(记录);
  return 果;
}

// The context of the package that owns the last file, and the files that the last file imports in it.
std::string 包图(const 用例& 例) {
  上下文 境;
  const 入口包上下文 准备 = 准备包上下文(境, 获取当前路径(), 外部目录(), 例.文件们.back());
  std::vector<std::string> 顺序;
  顺序.reserve(准备.图.顺序.size());
  for (const 包标识& 标识 : 准备.图.顺序) 顺序.push_back(包标识表示(标识));
  std::string 果 = fmt::format("上下文：\n{}\n顺序：{}\n入口：{}\n缓存号：{}\n",
                               全部替换(读文件(".qybuild/琪构上下文/" + 包上下文缓存号(境)), "\t", "⇥"),
                               间合("，", 顺序), 串列表示(准备.图.入口), 包上下文缓存号(境));
  if (串结尾是它吗("。包。琪", 例.文件们.back())) return 果;
  果 += "导入：\n";
  for (名称 文件 : 寻找可能导入文件顶层(境, 境.名(例.文件们.back()))) 果 += fmt::format("{}\n", 文件);
  return 果;
}

const bool 已注册 =
    注册用例("Discovery", "tests/包配置/发现", 发现) && 注册用例("PackageGraph", "tests/包配置/包图", 包图);

}  // namespace
}  // namespace 琪::测试
