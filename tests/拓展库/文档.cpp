// The extension library as the real program documents it: copies of the package and of the standard library
// it depends on in a temporary working directory, so that no other package of the repository is discovered.

#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/支持/环境.h"
#include "tests/支持/站点.h"

namespace 琪::测试 {
namespace {

/// The shown path of a module page, between its second-level heading tags after the module map's.
std::string 模块显示名(const std::string& 页) {
  const size_t 起 = 页.find("<h2>", 页.find("</h2>"));
  if (起 == std::string::npos) return {};
  return 页.substr(起 + 4, 页.find("</h2>", 起) - 起 - 4);
}

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(拓展库, 整个包都能检查并生成文档) {
  临时目录 目录;
  namespace 文件系统 = std::filesystem;
  复制包与网页资源({"标准库", "拓展库"});

  命令结果 果 = 运行命令(加引号(构建路径("qy文档网站生成器")) + " 构建包 拓展库/拓展库。包。琪 站点");
  ASSERT_EQ(果.状态, 0) << 果.输出 << 果.错误;
  EXPECT_THAT(果.输出, HasSubstr("文档静态站已生成"));

  std::map<std::string, std::vector<std::string>> 各模块名称;
  for (const auto& 项 : 文件系统::recursive_directory_iterator("站点")) {
    if (项.path().extension() != ".html") continue;
    const std::string 页 = 读取(项.path().string());
    EXPECT_THAT(页, Not(HasSubstr("「未知类型」"))) << 项.path();
    各模块名称[模块显示名(页)] = 卡片名称(页);
  }

  EXPECT_THAT(各模块名称["顺序标识符/顺序标识符。琪"], ElementsAre("内部存储", "下个序数", "下个字符序数"));
  EXPECT_THAT(各模块名称["网页客户端/核心。琪"],
              ElementsAre("转义网页文字", "验证网页名称", "空元素吗", "网页事件", "事件名", "事件目标标识",
                          "事件输入值", "网页属性", "文本属性", "开关属性", "事件属性", "网页节点", "空节点",
                          "文字节点", "原文节点", "元素节点", "节点组", "属性", "布尔属性", "事件处理",
                          "点击时", "输入时", "标识", "样式", "类名", "空白", "文字", "可信原文", "元素",
                          "片段", "分区", "段落", "一级标题", "按钮", "输入框", "无序列表", "列表项",
                          "渲染属性", "渲染属性们", "渲染节点", "渲染节点们", "组件", "构造组件", "建立组件",
                          "静态组件", "组件节点", "呈现组件", "建立状态组件", "建立归约组件", "元素标识",
                          "触发属性事件", "触发节点列表事件", "触发节点事件", "触发组件事件"));
  EXPECT_THAT(各模块名称["癸象工具/癸象数据结构。琪"],
              ElementsAre("癸象", "癸象空", "癸象爻", "癸象整数", "癸象小数", "癸象字符串", "癸象数组",
                          "癸象对象", "癸象字符串转义", "癸象表示"));
  EXPECT_THAT(各模块名称["癸象工具/癸象移位规约解析。琪"],
              ElementsAre("栈素", "关键字", "未完成数字", "未完成数组", "未完成对象", "象", "栈素表示",
                          "移位规约", "癸象移位规约解析"));
  EXPECT_THAT(各模块名称["癸象工具/癸象解析。琪"], ElementsAre("癸象解析"));
  EXPECT_THAT(各模块名称["癸象工具/总集。琪"],
              ElementsAre("癸象", "癸象空", "癸象爻", "癸象整数", "癸象小数", "癸象字符串", "癸象数组",
                          "癸象对象", "癸象字符串转义", "癸象表示", "癸象解析"));
}

}  // namespace
}  // namespace 琪::测试
