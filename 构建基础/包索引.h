#pragma once

// Package identities, the records of discovered packages and the package index.

#include <string>
#include <string_view>
#include <vector>

namespace 琪 {

/// A package: its owner ("" for a project package before completion) and its short name.
struct 包标识 {
  bool operator==(const 包标识&) const = default;

  std::string 所有者;
  std::string 名;
};

/// A discovered package. Its description file's path is canonical, and its folder is the package folder.
struct 包记录 {
  包标识 身份() const { return {所有者, 名}; }

  std::string 所有者;
  std::string 名;
  std::string 描述文件;
  /// Filled in by the graph, in declaration order; empty from discovery.
  std::vector<包标识> 依赖;
};

/// Sorted by `包名在前`, each identity once: build it with `插入包索引` only.
using 包索引 = std::vector<包记录>;

/// The name alone for the empty owner, else "所有者「owner」的包「name」".
std::string 包标识表示(const 包标识& 标识);
inline std::string 包全名(const 包记录& 记录) { return 包标识表示(记录.身份()); }

/// The folder of the record's description file.
std::string_view 包目录(const 包记录& 记录);

/// The index order: by owner, then by name, each in byte order.
bool 包名在前(const 包标识& 甲, const 包标识& 乙);

/// Inserts in order; raises "包名冲突：" with both paths when the identity is already there.
void 插入包索引(包记录 记录, 包索引& 索引);

/// The record of `标识`; raises "发现范围内没有包：" when there is none.
const 包记录& 查包(const 包索引& 索引, const 包标识& 标识);

/// The one package that the request names: by identity when it has an owner, else by name among all owners.
包标识 选择包身份(const 包索引& 索引, const 包标识& 请求);

/// Raises unless the record's own name and the names of its direct dependencies are pairwise distinct.
void 确认可见包名(const 包记录& 记录);

}  // namespace 琪
