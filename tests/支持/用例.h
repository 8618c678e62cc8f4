#pragma once

// File-driven tests. A case is one file, `名字.用例`, that holds its input files and what is expected of
// them:
//
//     Anything before the first heading describes the case.
//     --- 甲。琪
//     「一」者「1」也。
//     --- 期望
//     一 := (int:1)[]
//
// The files are written to a temporary working directory, whose path reads "@" in the expected text. A case
// whose name starts with "失败_" must raise, and expects the message; no other may. With QY_UPDATE=1 in the
// environment, the expected text is rewritten instead of compared.

#include <string>
#include <vector>

namespace 琪::测试 {

struct 用例 {
  std::string 说明;
  /// The absolute paths of the case's files, in its order. The last is the entry by convention.
  std::vector<std::string> 文件们;
};

/// Registers, as suite `套件`, each case in `目录` (relative to the repository). Call it from the initialiser
/// of a constant: `const bool 已注册 = 注册用例("Parse", "tests/语法分析/用例", 解析);`
bool 注册用例(const char* 套件, const char* 目录, std::string (*运行)(const 用例&));

/// Replaces each run of digits that follows a letter, "_" or a Chinese character by "#", as fresh names end
/// so.
std::string 遮蔽序数(const std::string& 文);

}  // namespace 琪::测试
