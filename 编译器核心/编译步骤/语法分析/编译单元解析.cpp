#include "编译器核心/编译步骤/语法分析/编译单元解析.h"

#include <algorithm>
#include <memory>

#include "基础/散列表.h"
#include "基础/文件.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译步骤/语法分析/标识符字面量.h"
#include "编译器核心/编译步骤/语法分析/注释归属.h"
#include "编译器核心/编译步骤/语法分析/表达式解析.h"
#include "编译器核心/编译步骤/语法分析/词法分析.h"
#include "编译器核心/编译步骤/语法分析/语句切分.h"
#include "编译器核心/编译步骤/语法分析/顶层形式.h"

namespace 琪 {
namespace {

struct 源文件解析缓存 {
  // Held by pointer, so that a reference handed out survives the table growing.
  散列表<名称, std::unique_ptr<已解析源文件>> 已解析;
};

void 追加(std::vector<名称>& 至, const std::vector<名称>& 从) { 至.insert(至.end(), 从.begin(), 从.end()); }

bool 有注释文字(const std::vector<名称>& 注释们) {
  return std::any_of(注释们.begin(), 注释们.end(), [](名称 注释) { return !注释.文本().empty(); });
}

// With `仅带注释` a statement is parsed only when its declaration will carry some top-level comment text;
// the others are left out of the unit.
带注释编译单元及草稿 解析编译单元(上下文& 境, 名称 路径, 表达式段 词元, bool 仅带注释) {
  带注释编译单元及草稿 果;
  // The comments of comment-only statements, waiting for the next declaration.
  std::vector<名称> 待定注释;
  for (表达式段 语句 : 切分顶层语句(词元)) {
    分离后语句 分离 = 分离语句注释(境, 语句);
    if (分离.主体.元素.empty()) {
      追加(待定注释, 分离.开头);
      追加(待定注释, 分离.末尾);
      continue;
    }
    if (仅带注释 && !有注释文字(待定注释) && !有注释文字(分离.开头) && !有注释文字(分离.末尾)) {
      待定注释.clear();
      continue;
    }
    // Only the declarations are read of a unit of commented statements.
    解析结果 解析 = 仅带注释 ? 解析结果{进行解析(境, 路径, 分离.主体.元素), {}}
                             : 进行解析及语义标记(境, 路径, 分离.主体.元素);
    表达式 声明 = 包装语句注释(境, 解析.式, 分离);
    果.单元.声明列.push_back(添加顶层注释到表达式(境, 声明, std::move(待定注释), {}));
    待定注释.clear();
    果.草稿们.insert(果.草稿们.end(), 解析.草稿们.begin(), 解析.草稿们.end());
  }
  果.单元.文件尾注释 = std::move(待定注释);
  return 果;
}

}  // namespace

带注释编译单元及草稿 抽象语法解析编译单元带注释及语义标记(上下文& 境, 名称 路径, 表达式段 词元) {
  return 解析编译单元(境, 路径, 词元, false);
}

定义列及草稿 编译单元转文件定义列(上下文& 境, 名称 路径, const 带注释编译单元及草稿& 解析) {
  定义列及草稿 果;
  果.定义列 = 归并类型声明文件定义列(带注释声明列转文件定义列(境, 路径, 解析.单元.声明列));
  解析文件定义列标识符字面量(境, 果.定义列);
  果.草稿们.reserve(解析.草稿们.size());
  for (const 语义标记草稿& 草稿 : 解析.草稿们) 果.草稿们.push_back(解析语义标记草稿标识符字面量(境, 草稿));
  return 果;
}

定义列及草稿 抽象语法解析编译单元及语义标记(上下文& 境, 名称 路径, 表达式段 词元) {
  return 编译单元转文件定义列(境, 路径, 抽象语法解析编译单元带注释及语义标记(境, 路径, 词元));
}

文件定义列 抽象语法解析编译单元(上下文& 境, 名称 路径, 表达式段 词元) {
  return 抽象语法解析编译单元及语义标记(境, 路径, 词元).定义列;
}

const 已解析源文件& 解析源文件(上下文& 境, 名称 路径) {
  auto& 已解析 = 境.部件<源文件解析缓存>().已解析;
  if (auto 处 = 已解析.find(路径); 处 != 已解析.end()) return *处->second;
  auto 文件 = std::make_unique<已解析源文件>();
  文件->源码 = 读文件(std::string(路径.文本()));
  表达式列 词元 = 词法解析顶层(境, 文件->源码);
  static_cast<带注释编译单元及草稿&>(*文件) = 抽象语法解析编译单元带注释及语义标记(境, 路径, 词元);
  return *已解析.emplace(路径, std::move(文件)).first->second;
}

定义列及草稿 抽象语法解析源文件及语义标记(上下文& 境, 名称 路径) {
  return 编译单元转文件定义列(境, 路径, 解析源文件(境, 路径));
}

表达式列 源文件带顶层注释的声明(上下文& 境, 名称 路径) {
  auto& 已解析 = 境.部件<源文件解析缓存>().已解析;
  if (auto 处 = 已解析.find(路径); 处 != 已解析.end()) return 处->second->单元.声明列;
  const std::string 源码 = 读文件(std::string(路径.文本()));
  表达式列 词元 = 词法解析顶层(境, 源码);
  return 解析编译单元(境, 路径, 词元, true).单元.声明列;
}

}  // namespace 琪
