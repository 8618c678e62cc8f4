#pragma once

#include <string>
#include <vector>

namespace 琪::测试 {

struct 终端运行结果 {
  /// The exit status, or 128 plus the signal that ended the program.
  int 状态 = 0;
  bool 超时 = false;
  std::string 输出;
  std::string 错误;
};

/// Runs `程序` with `参数们` in `目录`, its standard input the slave of a new pseudo-terminal that is its
/// controlling terminal, its standard output and error pipes, and 琪语测试变量=甲乙丙 added to the
/// environment. `输入` is typed as soon as it starts, `按键` once it has turned the terminal's canonical mode
/// off. A program that outlives `时限秒` is killed with its process group and reported as timed out.
终端运行结果 在终端中运行(const std::string& 程序, const std::vector<std::string>& 参数们,
                          const std::string& 目录, const std::string& 输入, const std::string& 按键,
                          int 时限秒);

}  // namespace 琪::测试
