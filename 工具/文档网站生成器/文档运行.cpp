#include "工具/文档网站生成器/文档运行.h"

#include <algorithm>

#include "包配置/包描述.h"
#include "基础/散列表.h"
#include "基础/文件.h"
#include "基础/文本.h"
#include "基础/路径.h"
#include "基础/错误.h"
#include "工具/文档网站生成器/命令行.h"
#include "工具/文档网站生成器/文档模型.h"
#include "工具/文档网站生成器/站点输出.h"
#include "工具/文档网站生成器/网页.h"
#include "工具/文档网站生成器/网页转义.h"
#include "构建基础/包上下文.h"
#include "构建基础/包图.h"
#include "构建基础/包定位.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"
#include "编译器核心/编译步骤/总体过程/编译过程.h"

namespace 琪 {
namespace {

// Imports resolve through the context of the owner's graph from here on, and its cache folder holds the
// compiled files.
void 启用所属包上下文(上下文& 境, const 包索引& 索引, const 包记录& 所属记录) {
  已解析包图 图 = 解析包图(境, 索引, 所属记录.身份());
  启用包上下文(境, 存放上下文(编码包上下文(图.索引)));
}

void 只检查类型(上下文& 境) {
  境.配置.仅执行类型检查 = true;
  境.配置.打印非常粗略调试信息 = false;
}

void 确认输出目录为空(const std::string& 输出目录) {
  if (!路径存在(输出目录)) return;
  if (!路径是文件夹(输出目录) || !读文件夹(输出目录).empty()) 发生事故("包文档输出目录必须为空");
}

std::string 编制包说明网页(const 网页编制器& 编制器, const std::string& 页面标题,
                           const std::string& 包文件路径, std::string_view 包目录, const 包& 包值) {
  std::string 页 = 编制器.公共开头("包说明", 获取文件名(包文件路径), 0);
  页 += R"(<a href="index.html">全部模块</a><h1 data-原文>)";
  追加转义网页文字(页, 页面标题);
  页 += "</h1><p data-原文>";
  追加转义网页文字(页, 包值.资料.简介);
  页 += "</p>";
  for (const std::string& 说明文件 : 包值.资料.说明) {
    页 += "<section data-原文><h2>";
    追加转义网页文字(页, 说明文件);
    页 += "</h2><pre>";
    追加转义网页文字(页, 读文件(路径合并(包目录, 说明文件)));
    页 += "</pre></section>";
  }
  页 += 网页公共结尾;
  return 页;
}

}  // namespace

std::string 绝对输入路径(std::string_view 基准目录, std::string_view 路径) {
  return 路径名是绝对路径(路径) ? std::string(路径) : 路径合并(基准目录, 路径);
}

void 逐模块类型检查(上下文& 境, std::span<const std::string> 路径们) {
  for (const std::string& 路径 : 路径们) 进行编译(境, 路径);
}

// Each file is visited and compiled once, for the first entry that reaches it: what an earlier entry reached
// is finished, so the files new to an entry come in the order of that entry's own compile order.
void 检查文档入口们(上下文& 境, std::span<const std::string> 入口们) {
  散列集<名称> 已见文件;
  for (const std::string& 入口 : 入口们) 逐模块类型检查(境, 新增依赖顺序(境, 入口, 已见文件));
}

void 构建文档静态站(上下文& 境, const std::string& 工作目录, const std::string& 入口文件,
                    const std::string& 输出目录) {
  const std::string 绝对入口 = 绝对输入路径(工作目录, 入口文件);
  if (!路径存在(绝对入口) || !路径是普通文件(绝对入口)) 发生事故("入口文件不存在：{}", 绝对入口);
  包索引 索引 = 发现具名包(境, 工作目录, "");
  const 包记录& 所属记录 = 所属包(索引, 真实路径(绝对入口));
  启用所属包上下文(境, 索引, 所属记录);
  标准错误打印行("正在检查入口及依赖：" + 绝对入口);
  只检查类型(境);
  所有依赖分析(境, 绝对入口);
  std::vector<std::string> 顺序 = 境.配置.文件编译顺序;
  逐模块类型检查(境, 顺序);
  std::reverse(顺序.begin(), 顺序.end());
  std::vector<文档模块> 所有模块 = 构建文档模块们(境, 工作目录, 顺序);
  const std::string 入口显示路径 = 相对显示路径(工作目录, 绝对入口);
  网页编制器 编制器(获取文件名(绝对入口), 入口显示路径, 所有模块);
  输出文档静态站(工作目录, 输出目录, 编制器, "");
}

void 构建包文档(上下文& 境, const std::string& 工作目录, const std::string& 包文件,
                const std::string& 输出目录, const std::string& 外部包目录) {
  确认输出目录为空(输出目录);
  const std::string 包文件路径 = 真实路径(绝对输入路径(工作目录, 包文件));
  包 包值 = 解析包文件(境, 包文件路径);
  包索引 索引 = 发现具名包(境, 工作目录, 外部包目录);
  const 包记录& 所属记录 = 所属包(索引, 包文件路径);
  // A description file that discovery skipped lies in the folder of an enclosing package, whose sources are
  // not the ones it describes.
  if (所属记录.描述文件 != 包文件路径) 发生事故("文件不属于已发现的包：{}", 包文件路径);
  启用所属包上下文(境, 索引, 所属记录);
  只检查类型(境);
  const std::string 目录(包目录(所属记录));
  std::vector<std::string> 入口们;
  for (std::string& 源文件 : 收集包源码(目录, true)) {
    if (!串结尾是它吗("。测试。琪", 源文件)) 入口们.push_back(std::move(源文件));
  }
  std::sort(入口们.begin(), 入口们.end());
  检查文档入口们(境, 入口们);
  std::vector<文档模块> 所有模块 = 构建文档模块们(境, 目录, 入口们);
  const std::string 页面标题 = 包值.资料.所有者 + " / " + 包值.名 + " @ " + 包值.资料.版本;
  网页编制器 编制器(页面标题, "包说明.html", 所有模块);
  std::string 包说明页面 = 编制包说明网页(编制器, 页面标题, 包文件路径, 目录, 包值);
  输出文档静态站(工作目录, 输出目录, 编制器, 包说明页面);
}

void 执行文档命令(上下文& 境, const std::string& 工作目录, const 文档命令& 命令) {
  if (命令.种 == 文档命令::种类::构建) return 构建文档静态站(境, 工作目录, 命令.输入, 命令.输出目录);
  构建包文档(境, 工作目录, 命令.输入, 命令.输出目录, 命令.外部包目录);
}

}  // namespace 琪
