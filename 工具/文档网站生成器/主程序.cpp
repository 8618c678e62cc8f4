// The documentation site generator: `构建` documents an entry file and what it imports, `构建包` a whole
// package.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "基础/文件.h"
#include "基础/顶层.h"
#include "工具/文档网站生成器/命令行.h"
#include "工具/文档网站生成器/文档运行.h"
#include "编译器核心/编译数据/上下文.h"

int main(int 参数数, char** 参数表) {
  return 琪::运行顶层([&] {
    琪::上下文 境;
    const std::string 工作目录 = 琪::获取当前路径();
    const std::vector<std::string> 参数们(参数表 + 1, 参数表 + 参数数);
    琪::执行文档命令(境, 工作目录, 琪::解析命令行(参数们));
    // The run is over: the system takes back the trees of the run faster than freeing them one by one.
    std::fflush(stdout);
    std::_Exit(0);
  });
}
