// The program on hostile input, in temporary working directories: whatever the source, the package files or
// the caches hold, a run ends with a site or with a short message and status 1, within a time limit; no
// package text reaches a page as markup or script, and nothing is written outside the output folder and
// .qybuild.

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <set>

#include "tests/支持/环境.h"

namespace 琪::测试 {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A run that takes longer than this counts as a hang.
constexpr int 限时秒 = 120;
// A message may show the input, a few times over, but not grow faster than that.
constexpr size_t 错误输出底限 = size_t{4} << 20;

void 写资源() {
  写入("网站/共用/主题.css", "/* 主题 */\n");
  写入("网站/共用/界面.js", "// 界面\n");
  写入("工具/文档网站生成器/界面.css", "/* 界面 */\n");
}

std::string 包描述(std::string_view 名, std::string_view 所有者, std::string_view 简介) {
  return fmt::format(
      "「名称」者『{}』也。\n「所有者」者『{}』也。\n「版本」者『0.1.0』也。\n「简介」者『{}』也。\n"
      "「说明」者「典」【「汉语」者『说明.汉语.md』也，「文言」者『说明.文言.md』也】也。\n"
      "「类型」者「典」【「种类」者「库」也】也。\n",
      名, 所有者, 简介);
}

/// The package 项目 of owner 某, with its description texts.
void 写项目(std::string_view 简介 = "简介", std::string_view 说明 = "说明\n") {
  写资源();
  写入("项目/项目。包。琪", 包描述("项目", "某", 简介));
  写入("项目/说明.汉语.md", 说明);
  写入("项目/说明.文言.md", 说明);
}

命令结果 生成(const std::string& 参数) {
  return 运行命令(
      fmt::format("timeout -s KILL {} {} {}", 限时秒, 加引号(构建路径("qy文档网站生成器")), 参数));
}

/// Checks that the run ended as a run may: a site, or a message of bounded size and status 1.
void 期望体面结束(const 命令结果& 果, const std::string& 出, std::string_view 例, size_t 输入大小 = 0) {
  EXPECT_TRUE(果.状态 == 0 || 果.状态 == 1) << 例 << "：状态 " << 果.状态 << "\n" << 果.错误.substr(0, 2000);
  EXPECT_LT(果.错误.size(), 错误输出底限 + 4 * 输入大小) << 例;
  if (果.状态 == 0) {
    EXPECT_TRUE(std::filesystem::exists(出 + "/index.html")) << 例;
  } else {
    EXPECT_THAT(果.错误, testing::EndsWith("\n")) << 例;
  }
}

std::string 重复(std::string_view 片, size_t 次) {
  std::string 果;
  果.reserve(片.size() * 次);
  for (size_t 号 = 0; 号 < 次; ++号) 果 += 片;
  return 果;
}

const std::string 整数定义 = "「类型」即《《内建类型：元类型》》也。\n「整数」即《《内建类型：整数》》也。\n";

std::string 十万项列表类型错误() {
  std::string 文 = 整数定义 +
                   "「字符串」即《《内建类型：字符串》》也。\n「列」立化「类型」而「类型」也。\n"
                   "「罄」立承「甲」而「列」于「甲」也。\n"
                   "「缀」立承「甲」而化「甲」而化「列」于「甲」而「列」于「甲」也。\n"
                   "「表」乃「列」于「整数」也。\n「表」者「列」【";
  for (int 号 = 1; 号 <= 10000; ++号) 文 += fmt::format("「{}」，", 号);
  return 文 + "『字』】也。\n";
}

struct 源码例 {
  const char* 名;
  std::function<std::string()> 源码;
};

const 源码例 源码例们[] = {
    {"无效的 UTF-8", [] { return 整数定义 + "「甲\xff\xfe」即「整数」也。\n\xc3(\xa0\xe2\x82\n"; }},
    {"截断的 UTF-8", [] { return 整数定义 + "「甲」即「整数」也\xe4\xb8"; }},
    {"NUL", [] { return std::string("「甲」即《《内建类型：\0整数》》也。\n\0\0", 44); }},
    {"字节序标记", [] { return "\xEF\xBB\xBF" + 整数定义; }},
    {"十万层括号",
     [] { return 整数定义 + "「甲」乃" + 重复("（", 100000) + "「整数」" + 重复("）", 100000) + "也。\n"; }},
    {"十万层未闭合的括号", [] { return 整数定义 + "「甲」乃" + 重复("（", 100000) + "「整数」也。\n"; }},
    {"十万层注释", [] { return 重复("「：", 100000) + 重复("：」", 100000) + "\n" + 整数定义; }},
    {"十万个未闭合的注释", [] { return 整数定义 + 重复("「：", 100000); }},
    {"十万层标识符括号", [] { return 整数定义 + 重复("「", 100000) + 重复("」", 100000); }},
    {"五十兆的注释",
     [] { return 整数定义 + "「：" + 重复("注释文字", 50 << 18) + "：」「甲」即「整数」也。\n"; }},
    {"五十兆的空白", [] { return 整数定义 + 重复(" \n", 25 << 20) + "「甲」即「整数」也。\n"; }},
    {"歧义读法极多", [] { return 重复("寻观诵", 5) + "「甲」" + 重复("之书", 10) + "。\n"; }},
    {"读法多得超出预算", [] { return 重复("寻观诵", 60) + "「甲」" + 重复("之书", 120) + "。\n"; }},
    {"百万位的数",
     [] { return 整数定义 + "「甲」乃「整数」也。「甲」者「" + 重复("9", 1000000) + "」也。\n"; }},
    {"十万层拉姆达",
     [] { return 整数定义 + "「甲」乃「整数」也。「甲」者" + 重复("会「x」而", 100000) + "「x」也。\n"; }},
    {"十万层列表",
     [] {
       return 整数定义 + "「甲」乃「整数」也。「甲」者" + 重复("「列」【", 100000) + 重复("】", 100000) +
              "也。\n";
     }},
    {"万层函数类型", [] { return 整数定义 + "「甲」乃" + 重复("化「整数」而", 10000) + "「整数」也。\n"; }},
    {"万项列表底部的类型错误", 十万项列表类型错误},
};

TEST(HostileSource, EveryRunEndsWithASiteOrAShortMessage) {
  for (const 源码例& 例 : 源码例们) {
    临时目录 目录;
    写项目();
    const std::string 源码 = 例.源码();
    写入("项目/入口。琪", 源码);
    期望体面结束(生成("构建 项目/入口。琪 出"), "出", 例.名, 源码.size());
  }
}

// The contexts of a deep failure are cut past a megabyte: the innermost and the file name stay.
TEST(HostileSource, ADeepTypeErrorKeepsItsInnermostContextsAndTheFileName) {
  临时目录 目录;
  写项目();
  写入("项目/入口。琪", 十万项列表类型错误());
  命令结果 果 = 生成("构建 项目/入口。琪 出");
  EXPECT_EQ(果.状态, 1);
  EXPECT_LT(果.错误.size(), size_t{3} << 20);
  // Messages this long are not printed when they fail.
  EXPECT_NE(果.错误.find("\n=======》》》》 在检查(2)表达式|『字』[]|"), std::string::npos);
  EXPECT_NE(果.错误.find("\n……更外层的检查上下文从略\n在检查文件结构时，文件名： "), std::string::npos);
}

// Markup that would run or show as markup if a page held it unescaped.
constexpr std::string_view 注入 = R"(<script>alert(1)</script><img src=x onerror=alert(1)>"'&)";

/// Every file below `目录`, by its path relative to it.
std::set<std::string> 文件集(const std::string& 目录) {
  std::set<std::string> 集;
  for (const auto& 项 : std::filesystem::recursive_directory_iterator(目录))
    集.insert(std::filesystem::relative(项.path(), 目录).string());
  return 集;
}

/// Checks that no page below `出` holds the markup of `注入` unescaped.
void 期望无注入(const std::string& 出, std::string_view 例) {
  if (!std::filesystem::exists(出)) return;
  for (const auto& 项 : std::filesystem::recursive_directory_iterator(出)) {
    if (项.path().extension() != ".html") continue;
    const std::string 页 = 读取(项.path().string());
    EXPECT_THAT(页, Not(HasSubstr("<script>"))) << 例 << " " << 项.path();
    EXPECT_THAT(页, Not(HasSubstr("<img"))) << 例 << " " << 项.path();
    EXPECT_THAT(页, Not(HasSubstr("\"'&"))) << 例 << " " << 项.path();
  }
}

struct 包例 {
  const char* 名;
  std::function<void()> 写;
};

const 包例 包例们[] = {
    {"简介", [] { 写项目(注入); }},
    {"说明", [] { 写项目("简介", fmt::format("# {}\n[链接](javascript:alert(1)) {}\n", 注入, 注入)); }},
    {"名称",
     [] {
       写项目();
       写入("项目/项目。包。琪", 包描述(注入, "某", "简介"));
     }},
    {"所有者",
     [] {
       写项目();
       写入("项目/项目。包。琪", 包描述("项目", 注入, "简介"));
     }},
    {"名称中的上级目录",
     [] {
       写项目();
       写入("项目/项目。包。琪", 包描述("../../逃", "某", "简介"));
     }},
    {"所有者中的上级目录",
     [] {
       写项目();
       写入("项目/项目。包。琪", 包描述("项目", "../../逃", "简介"));
     }},
    {"说明文件在外面",
     [] {
       写项目();
       写入("项目/项目。包。琪",
            全部替换(包描述("项目", "某", "简介"), "说明.汉语.md", "../../../../../../../etc/hostname"));
     }},
    {"注释与名称",
     [] {
       写项目();
       写入("项目/入口。琪", fmt::format("「：{}：」「{}」即《《内建类型：整数》》也。\n", 注入, 注入));
     }},
    {"文件名",
     [] {
       写项目();
       写入(fmt::format("项目/{}。琪", "<img src=x onerror=alert(1)>\"'&"),
            "「甲」即《《内建类型：整数》》也。\n");
     }},
};

TEST(HostilePackage, NoTextOfAPackageBecomesMarkupAndNothingIsWrittenOutside) {
  for (const 包例& 例 : 包例们) {
    临时目录 外;
    std::filesystem::create_directories(外.路径() + "/甲/乙/工作");
    std::filesystem::current_path(外.路径() + "/甲/乙/工作");
    例.写();
    if (!std::filesystem::exists("项目/入口。琪"))
      写入("项目/入口。琪", "「入口」即《《内建类型：整数》》也。\n");
    const std::set<std::string> 之前 = 文件集(外.路径());
    期望体面结束(生成("构建包 项目/项目。包。琪 出"), "出", 例.名);
    期望无注入("出", 例.名);
    for (const std::string& 文件 : 文件集(外.路径())) {
      if (之前.contains(文件)) continue;
      EXPECT_TRUE(文件.starts_with("甲/乙/工作/出") || 文件.starts_with("甲/乙/工作/.qybuild"))
          << 例.名 << "：" << 文件;
    }
  }
}

// Each cache file damaged in turn, in each of these ways, after a run that wrote them all.
TEST(HostileCache, ADamagedCacheFileGivesAMessageOrIsRebuilt) {
  const std::pair<const char*, std::function<std::string(const std::string&)>> 损坏们[] = {
      {"清空", [](const std::string&) { return std::string(); }},
      {"截半", [](const std::string& 文) { return 文.substr(0, 文.size() / 2); }},
      {"乱码", [](const std::string& 文) { return std::string(文.size(), '\xff'); }},
      {"换种", [](const std::string& 文) { return 全部替换(文, "\"", "{"); }},
      {"深嵌", [](const std::string&) { return std::string(200000, '['); }},
  };
  临时目录 目录;
  写项目();
  写入("项目/入口。琪",
       "「：说明：」「甲」即《《内建类型：整数》》也。\n「乙」乃「甲」也。\n「乙」者「1」也。\n");
  ASSERT_EQ(生成("构建包 项目/项目。包。琪 出").状态, 0);
  std::filesystem::copy(".qybuild", "好缓存", std::filesystem::copy_options::recursive);
  std::vector<std::string> 缓存文件们;
  for (const auto& 项 : std::filesystem::recursive_directory_iterator(".qybuild")) {
    if (项.is_regular_file() && 项.path().filename() != "锁") 缓存文件们.push_back(项.path().string());
  }
  ASSERT_GE(缓存文件们.size(), 5u);
  int 次 = 0;
  for (const std::string& 文件 : 缓存文件们) {
    for (const auto& [名, 损坏] : 损坏们) {
      std::filesystem::remove_all(".qybuild");
      std::filesystem::copy("好缓存", ".qybuild", std::filesystem::copy_options::recursive);
      写入(文件, 损坏(读取(文件)));
      const std::string 出 = fmt::format("出{}", ++次);
      期望体面结束(生成("构建包 项目/项目。包。琪 " + 出), 出, fmt::format("{} {}", 名, 文件));
    }
  }
}

}  // namespace
}  // namespace 琪::测试
