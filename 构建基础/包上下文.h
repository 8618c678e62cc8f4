#pragma once

// The package context under which a run compiles: the package index as text ("琪构包上下文二", then a line
// per record: owner, name, description file, then an owner and a name per direct dependency, separated by
// tabs), its activation, and the resolution of imports through it.

#include <span>
#include <string>
#include <string_view>

#include "构建基础/包图.h"
#include "构建基础/包索引.h"

namespace 琪 {

class 上下文;

/// The context text of the index, records in index order.
std::string 编码包上下文(const 包索引& 索引);

/// The index that a context text holds, fully validated: names, canonical paths, visible names, no identity
/// twice. Empty lines are ignored.
包索引 解码包上下文(std::string_view 文本);

/// Makes the context stored in the file at `路径` the run's, stored again in its canonical text, and has
/// imports resolve through it.
void 启用包上下文(上下文& 境, const std::string& 路径);

bool 已启用包上下文(上下文& 境);

/// The index of the active context; empty before activation.
const 包索引& 包上下文索引(上下文& 境);

/// The file name of the active context file, such as "3.上下文"; "" before activation.
const std::string& 包上下文缓存号(上下文& 境);

/// Has imports resolve through the package context: before one is active, every import raises
/// "缺少包上下文，请使用 qy琪构 构建 包名". `启用包上下文` installs it too.
void 安装包导入解析器(上下文& 境);

/// The module file that `文件` imports as `名称段`, in the active context.
std::string 解析上下文导入(上下文& 境, std::string_view 文件, std::span<const std::string> 名称段);

/// Raises unless `路径` can be compiled as an entry under the active context.
void 确认包上下文输入(上下文& 境, const std::string& 路径);

struct 入口包上下文 {
  /// The discovered package that owns the file.
  包记录 所属;
  已解析包图 图;
};

/// What a run does before it compiles: discovers the packages under `工作目录` (and `外部目录`, "" for
/// none), resolves the graph of the package that owns `文件`, stores that context and activates it.
入口包上下文 准备包上下文(上下文& 境, const std::string& 工作目录, const std::string& 外部目录,
                          const std::string& 文件);

}  // namespace 琪
