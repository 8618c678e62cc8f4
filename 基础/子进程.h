#pragma once

#include <optional>
#include <string>
#include <vector>

// The program is searched on PATH, reads /dev/null, and has ended when the call returns.

namespace 琪 {

/// Raises the command with its outputs unless it exits with 0; fatal if it cannot be started.
void 成功运行(const std::string& 程序, const std::vector<std::string>& 诸参数);

/// Like `成功运行`, and also prints the command and its outputs on standard error.
void 成功运行并打印结果(const std::string& 程序, const std::vector<std::string>& 诸参数);

/// Runs a program on our own outputs and gives its exit code, 128 plus the signal that ended it,
/// or the error number if it cannot be started. A `文件` that is not empty is the file run, under the name
/// `程序`.
int 运行并传递输出(const std::string& 程序, const std::vector<std::string>& 诸参数,
                   const std::string& 文件 = {});

/// The first of "./" + `名称` and of each folder on PATH (an empty entry meaning ".") followed by "/" and
/// `名称` that is an executable regular file, as built; a name that holds "/" is the only candidate.
std::optional<std::string> 查找可执行程序(const std::string& 名称);

}  // namespace 琪
