// The program itself, run in temporary working directories: both commands, the files and pages that they
// write, what they print, and how they fail.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "tests/支持/环境.h"

namespace 琪::测试 {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

std::string 包描述(std::string_view 名, std::string_view 所有者, std::string_view 依赖 = "") {
  std::string 文 = fmt::format(
      "「名称」者『{}』也。\n「所有者」者『{}』也。\n「版本」者『0.1.0』也。\n「简介」者『{}包 <简> & "
      "介』也。\n"
      "「说明」者「典」【「汉语」者『说明.汉语.md』也，「文言」者『说明.文言.md』也】也。\n"
      "「类型」者「典」【「种类」者「库」也】也。\n",
      名, 所有者, 名);
  if (!依赖.empty()) 文 += fmt::format("「依赖」者「列」【{}】也。\n", 依赖);
  return 文;
}

/// A package folder with its description file and its two description texts.
void 写包(const std::string& 目录, std::string_view 名, std::string_view 所有者, std::string_view 依赖 = "") {
  写入(fmt::format("{}/{}。包。琪", 目录, 名), 包描述(名, 所有者, 依赖));
  写入(目录 + "/说明.汉语.md", fmt::format("# {} 的说明\n用 <code> & 例子。\n", 名));
  写入(目录 + "/说明.文言.md", "文言之说。\n");
}

void 写资源() {
  写入("网站/共用/主题.css", "/* 主题 */\n");
  写入("网站/共用/界面.js", "// 界面\n");
  写入("工具/文档网站生成器/界面.css", "/* 界面 */\n");
}

命令结果 生成(const std::string& 参数) { return 运行命令(加引号(构建路径("qy文档网站生成器")) + " " + 参数); }

std::string 末行(const std::string& 文) {
  std::string 去尾 = 文.ends_with('\n') ? 文.substr(0, 文.size() - 1) : 文;
  size_t 位 = 去尾.rfind('\n');
  return 位 == std::string::npos ? 去尾 : 去尾.substr(位 + 1);
}

/// Every file below `目录` by its relative path, with its bytes.
std::map<std::string, std::string> 站点文件(const std::string& 目录) {
  std::map<std::string, std::string> 文件们;
  for (const auto& 项 : std::filesystem::recursive_directory_iterator(目录)) {
    if (项.is_regular_file())
      文件们[std::filesystem::relative(项.path(), 目录).string()] = 读取(项.path().string());
  }
  return 文件们;
}

std::vector<std::string> 文件名们(const std::map<std::string, std::string>& 文件们) {
  std::vector<std::string> 名们;
  名们.reserve(文件们.size());
  for (const auto& [名, 文] : 文件们) 名们.push_back(名);
  return 名们;
}

/// The module names of the index page's cards, in page order.
std::vector<std::string> 总览模块(const std::string& 页) {
  std::vector<std::string> 名们;
  const std::string 前 = R"(<span class="overview-number">)";
  for (size_t 位 = 页.find(前); 位 != std::string::npos; 位 = 页.find(前, 位 + 1)) {
    size_t 起 = 页.find("<h2>", 位) + 4;
    名们.push_back(页.substr(位 + 前.size(), 页.find('<', 位 + 前.size()) - 位 - 前.size()) + " " +
                   页.substr(起, 页.find("</h2>", 起) - 起));
  }
  return 名们;
}

// The entry imports 乙 and 甲, and 乙 imports 甲.
void 写入口项目() {
  写资源();
  写包("项目", "项目", "某");
  写入("项目/甲。琪",
       "「：恒等<甲>：」「恒」乃承「甲」而化「甲」而「甲」也「：乃尾 \"引\"：」。\n"
       "「：原样 & 返回：」「恒」者会「x」而「x」也。\n"
       "「：不在说明里：」「恒」。\n");
  写入("项目/乙。琪", "寻「项目」之「甲」之书。\n「整数」即《《内建类型：整数》》也。\n");
  写入("项目/入口。琪",
       "寻「项目」之「乙」之书。\n寻「项目」之「甲」之书。\n「类」即《《内建类型：元类型》》也。\n");
  写入("项目/未达。琪", "「未达」即《《内建类型：整数》》也。\n");
}

TEST(EntryRun, DocumentsTheEntryFirstAndEachFileBeforeItsImports) {
  临时目录 目录;
  写入口项目();
  命令结果 果 = 生成("构建 项目/入口。琪");
  ASSERT_EQ(果.状态, 0) << 果.错误;
  EXPECT_EQ(末行(果.输出), "文档静态站已生成：dist/文档网站（3 个模块，3 个公开名称）");
  EXPECT_EQ(果.错误, fmt::format("正在检查入口及依赖：{}/项目/入口。琪\n", 目录.路径()));

  auto 文件们 = 站点文件("dist/文档网站");
  EXPECT_THAT(文件名们(文件们), testing::ElementsAre(".nojekyll", "index.html", "主题.css", "模块-1.html",
                                                     "模块-2.html", "模块-3.html", "界面.css", "通用.js"));
  EXPECT_EQ(文件们[".nojekyll"], "");
  EXPECT_EQ(文件们["通用.js"], "// 界面\n");
  EXPECT_EQ(文件们["界面.css"], "/* 界面 */\n");
  EXPECT_THAT(总览模块(文件们["index.html"]),
              testing::ElementsAre("1 项目/入口。琪", "2 项目/乙。琪", "3 项目/甲。琪"));
  EXPECT_THAT(文件们["index.html"], HasSubstr("<title>模块总览 · 入口。琪</title>"));
  EXPECT_THAT(文件们["index.html"], HasSubstr("<code>项目/入口。琪</code>"));
  EXPECT_THAT(文件们["index.html"], Not(HasSubstr("back-link")));

  const std::string& 页 = 文件们["模块-3.html"];
  EXPECT_THAT(页, HasSubstr(fmt::format(R"(<h2>项目/甲。琪</h2><p class="source-path">{}/项目/甲。琪</p>)",
                                        目录.路径())));
  EXPECT_THAT(
      页, HasSubstr(R"(<h3>恒</h3><span class="visibility"><span aria-hidden="true"></span>公开</span></div>)"
                    R"(<pre class="type-signature"><code>承「甲」而化「甲」而「甲」</code></pre>)"
                    R"(<p class="symbol-description">恒等&lt;甲&gt;)"
                    "\n\n乃尾 &quot;引&quot;\n\n原样 &amp; 返回</p></article>"));
  EXPECT_THAT(页, Not(HasSubstr("不在说明里")));
  EXPECT_THAT(页, HasSubstr(R"(<li><a class="is-current" aria-current="page" href="模块-3.html">)"));
  EXPECT_THAT(
      文件们["模块-2.html"],
      HasSubstr(
          R"(<h3>整数</h3><span class="visibility"><span aria-hidden="true"></span>公开</span></div><pre class="type-signature"><code>「元类型」</code></pre><p class="symbol-description is-empty">暂无说明。</p>)"));

  // The caches are fresh now; the warm run must write the very same site.
  命令结果 再 = 生成("构建 " + 目录.路径() + "/项目/入口。琪 出");
  ASSERT_EQ(再.状态, 0) << 再.错误;
  EXPECT_EQ(末行(再.输出), "文档静态站已生成：出（3 个模块，3 个公开名称）");
  EXPECT_EQ(站点文件("出"), 文件们);

  // Through a link the entry is compiled under its real path, its caches are those above, and the pages
  // show it as it was given.
  std::filesystem::create_directory_symlink("项目", "链");
  命令结果 链 = 生成("构建 链/入口。琪 链出");
  ASSERT_EQ(链.状态, 0) << 链.错误;
  auto 链文件们 = 站点文件("链出");
  EXPECT_THAT(总览模块(链文件们["index.html"]),
              testing::ElementsAre("1 链/入口。琪", "2 项目/乙。琪", "3 项目/甲。琪"));
  EXPECT_THAT(链文件们["模块-1.html"],
              HasSubstr(fmt::format(R"(<h2>链/入口。琪</h2><p class="source-path">{}/链/入口。琪</p>)",
                                    目录.路径())));
  EXPECT_EQ(链文件们["模块-3.html"], 全部替换(文件们["模块-3.html"], "项目/入口。琪", "链/入口。琪"));

  // An edit right after a run, most likely within the clock tick of the caches, is seen by the next one.
  写入("项目/甲。琪",
       "「恒」乃承「甲」而化「甲」而化「甲」而「甲」也。\n「恒」者会「x」而会「y」而「x」也。\n");
  命令结果 改 = 生成("构建 项目/入口。琪 改出");
  ASSERT_EQ(改.状态, 0) << 改.错误;
  EXPECT_THAT(读取("改出/模块-3.html"), HasSubstr("<code>承「甲」而化「甲」而化「甲」而「甲」</code>"));
}

// A run killed while it wrote a page leaves that page's temporary; the next run into the folder takes it away
// with the rest of the dead writer's, and leaves the files that are not its own, even those that look like
// temporaries.
TEST(EntryRun, RemovesTheTemporariesThatAKilledRunLeftInTheOutputFolder) {
  临时目录 目录;
  写入口项目();
  const pid_t 已终 = fork();
  if (已终 == 0) std::_Exit(0);
  waitpid(已终, nullptr, 0);
  写入(fmt::format("出/.模块-1.html.琪语临时-{}-5f3a.tmp", 已终), "<!doctype html><html");
  const std::string 相似 = fmt::format(".{}-5f3a.tmp", 已终);
  写入("出/" + 相似, "");
  写入("出/自己的.tmp", "");
  ASSERT_EQ(生成("构建 项目/入口。琪 出").状态, 0);
  EXPECT_THAT(文件名们(站点文件("出")),
              testing::ElementsAre(相似, ".nojekyll", "index.html", "主题.css", "模块-1.html", "模块-2.html",
                                   "模块-3.html", "界面.css", "自己的.tmp", "通用.js"));
}

// Cold runs at the same moment share one working directory: the context store serialises them, and the
// caches that they write at once are each whole.
TEST(EntryRun, EightColdRunsAtOnceAllSucceedWithOneStoredContext) {
  临时目录 目录;
  写入口项目();
  std::string 命令;
  for (int 号 = 1; 号 <= 8; ++号) {
    命令 += fmt::format("( {} 构建 项目/入口。琪 出{} >输出{} 2>&1; echo $? >状态{} ) & ",
                        加引号(构建路径("qy文档网站生成器")), 号, 号, 号);
  }
  命令 += "wait";
  ASSERT_EQ(运行命令(命令).状态, 0);
  for (int 号 = 1; 号 <= 8; ++号) {
    EXPECT_EQ(读取(fmt::format("状态{}", 号)), "0\n") << 读取(fmt::format("输出{}", 号));
    EXPECT_EQ(站点文件(fmt::format("出{}", 号)), 站点文件("出1")) << 号;
  }
  EXPECT_EQ(站点文件("出1").size(), 8u);
  std::vector<std::string> 存放的;
  for (const auto& 项 : std::filesystem::directory_iterator(".qybuild/琪构上下文"))
    存放的.push_back(项.path().filename().string());
  std::sort(存放的.begin(), 存放的.end());
  EXPECT_THAT(存放的, testing::ElementsAre("1.上下文", "锁"));

  // What the eight wrote is what one run writes alone.
  std::filesystem::remove_all(".qybuild");
  ASSERT_EQ(生成("构建 项目/入口。琪 独").状态, 0);
  EXPECT_EQ(站点文件("独"), 站点文件("出1"));
}

TEST(EntryRun, RefusesWithoutWritingAnything) {
  临时目录 目录;
  写入口项目();
  写入("外面。琪", "「外」即《《内建类型：整数》》也。\n");
  写入("项目/坏导入。琪", "寻「项目」之「无此」之书。\n");
  const std::string 用法 =
      "用法：qy文档网站生成器 构建 入口文件 【输出目录】；构建包 包文件 输出目录 【外部包目录】";
  const std::pair<std::string, std::string> 例们[] = {
      {"", 用法},
      {"构建", 用法},
      {"构建 项目/入口。琪 a b", 用法},
      {"构建包 项目/项目。包。琪", 用法},
      {"文档 项目/入口。琪", 用法},
      {"构建 项目/入口。琪 ''", 用法},
      {"构建包 项目/项目。包。琪 ''", 用法},
      {"构建 无此。琪", fmt::format("入口文件不存在：{}/无此。琪", 目录.路径())},
      {"构建 项目", fmt::format("入口文件不存在：{}/项目", 目录.路径())},
      {"构建 外面。琪", fmt::format("文件不属于已发现的包：{}/外面。琪", 目录.路径())},
      {"构建 项目/坏导入。琪", "包内模块不存在：所有者「某」的包「项目」之无此"},
  };
  for (const auto& [参数, 消息] : 例们) {
    命令结果 果 = 生成(参数);
    EXPECT_EQ(果.状态, 1) << 参数;
    EXPECT_EQ(果.输出, "") << 参数;
    EXPECT_THAT(果.错误, EndsWith("：\n" + 消息 + "\n")) << 参数;
    EXPECT_EQ(果.错误.find("正在检查入口及依赖") == std::string::npos, 参数 != "构建 项目/坏导入。琪")
        << 参数;
    EXPECT_FALSE(std::filesystem::exists("dist")) << 参数;
  }
  EXPECT_FALSE(std::filesystem::exists("/index.html"));
}

TEST(EntryRun, StopsAtAMissingAssetBeforeWritingAnything) {
  临时目录 目录;
  写入口项目();
  for (const char* 资源 : {"网站/共用/主题.css", "网站/共用/界面.js", "工具/文档网站生成器/界面.css"}) {
    const std::string 原文 = 读取(资源);
    std::filesystem::remove(资源);
    for (const char* 命令 : {"构建 项目/入口。琪 出/站", "构建包 项目/项目。包。琪 出/站"}) {
      命令结果 果 = 生成(命令);
      EXPECT_EQ(果.状态, 1) << 命令;
      EXPECT_EQ(果.输出, "") << 命令;
      EXPECT_THAT(果.错误, HasSubstr(fmt::format("{}/{}\n", 目录.路径(), 资源))) << 命令;
      EXPECT_FALSE(std::filesystem::exists("出")) << 命令 << " " << 资源;
    }
    写入(资源, 原文);
  }
  // Once the assets are there, the same commands give the site.
  EXPECT_EQ(生成("构建 项目/入口。琪 出/站").状态, 0);
  std::filesystem::remove_all("出");
  EXPECT_EQ(生成("构建包 项目/项目。包。琪 出/站").状态, 0);
  EXPECT_THAT(文件名们(站点文件("出/站")), testing::Contains("界面.css"));
}

// A package with a file in a subfolder, a test file that it imports, a nested package and a dependency in
// `外部`, a folder outside the working directory.
void 写包项目(const std::string& 外部) {
  using namespace std::string_literals;
  写资源();
  写包("示例", "示例", "工具组", "「典」【「所有者」者『外主』也，「包」者『丙』也】");
  写入("示例/甲。琪",
       "寻「丙」之书。\n"
       "「：甲的\0说明 <b>：」「甲」即《《内建类型：整数》》也。\n"
       "「：孤：」。\n"s);
  写入("示例/甲/乙。琪",
       "寻「示例」之「甲。测试」之书。\n「：乙说明：」「乙」即《《内建类型：字符串》》也。\n");
  写入("示例/甲。测试。琪", "「测」即《《内建类型：整数》》也。\n");
  写包("示例/嵌", "嵌", "工具组");
  写入("示例/嵌/丁。琪", "「丁」即《《内建类型：整数》》也。\n");
  写包(外部 + "/外主/丙", "丙", "外主");
  写入(外部 + "/外主/丙/总集。琪", "「丙」即《《内建类型：整数》》也。\n");
}

TEST(PackageRun, DocumentsThePackageFilesInByteOrderWithThePackagePage) {
  using namespace std::string_literals;
  临时目录 外部;
  临时目录 目录;
  写包项目(外部.路径());
  命令结果 果 = 生成("构建包 示例/示例。包。琪 出 " + 外部.路径());
  ASSERT_EQ(果.状态, 0) << 果.错误;
  EXPECT_EQ(末行(果.输出), "文档静态站已生成：出（2 个模块，2 个公开名称）");
  EXPECT_EQ(果.错误, "");

  auto 文件们 = 站点文件("出");
  EXPECT_THAT(文件名们(文件们), testing::ElementsAre(".nojekyll", "index.html", "主题.css", "包说明.html",
                                                     "模块-1.html", "模块-2.html", "界面.css", "通用.js"));
  EXPECT_THAT(总览模块(文件们["index.html"]), testing::ElementsAre("1 甲/乙。琪", "2 甲。琪"));
  EXPECT_THAT(
      文件们["index.html"],
      HasSubstr(
          R"(<main id="正文"><a class="back-link" href="包说明.html" data-han="包说明" data-wen="包之说">包说明</a>)"));
  EXPECT_THAT(文件们["index.html"], HasSubstr("<title>模块总览 · 工具组 / 示例 @ 0.1.0</title>"));
  EXPECT_THAT(文件们["模块-1.html"], HasSubstr("<code>包说明.html</code>"));
  EXPECT_THAT(文件们["模块-2.html"],
              HasSubstr(R"(<p class="symbol-description">甲的)"s + '\0' + "说明 &lt;b&gt;</p>"));
  EXPECT_THAT(文件们["模块-2.html"], Not(HasSubstr("孤")));

  const std::string& 包页 = 文件们["包说明.html"];
  EXPECT_THAT(包页, StartsWith(R"(<!doctype html><html lang="zh-CN">)"));
  EXPECT_THAT(包页, HasSubstr("<title>包说明 · 工具组 / 示例 @ 0.1.0</title>"));
  EXPECT_THAT(包页, HasSubstr("<code>示例。包。琪</code>"));
  EXPECT_THAT(包页, HasSubstr(R"(<nav aria-label="模块目录"><ol><li><a href="模块-1.html">)"));
  EXPECT_THAT(
      包页,
      HasSubstr(R"(<main id="正文"><a href="index.html">全部模块</a><h1 data-原文>工具组 / 示例 @ 0.1.0</h1>)"
                "<p data-原文>示例包 &lt;简&gt; &amp; 介</p>"
                "<section data-原文><h2>说明.汉语.md</h2><pre># 示例 的说明\n用 &lt;code&gt; &amp; "
                "例子。\n</pre></section>"
                "<section data-原文><h2>说明.文言.md</h2><pre>文言之说。\n</pre></section>"
                R"(<footer class="page-footer">)"));
  EXPECT_THAT(包页, EndsWith("</html>"));

  // A warm run into another folder writes the same site.
  命令结果 再 = 生成("构建包 " + 目录.路径() + "/示例/示例。包。琪 出二 " + 外部.路径());
  ASSERT_EQ(再.状态, 0) << 再.错误;
  EXPECT_EQ(站点文件("出二"), 文件们);
}

TEST(PackageRun, RefusesOutputFoldersThatAreNotEmptyAndPackageFilesThatDiscoverySkipped) {
  临时目录 外部;
  临时目录 目录;
  写包项目(外部.路径());
  写入("有文件/a", "");
  写入("有隐藏/.nojekyll", "");
  写入("是文件", "");
  std::filesystem::create_directory("空");
  // Discovery skips the folders of earlier versions, so this description file lies in the enclosing package.
  写入("示例/旧_v0/旧。包。琪", 包描述("旧", "工具组"));
  const std::pair<std::string, std::string> 例们[] = {
      {"构建包 示例/示例。包。琪 有文件 " + 外部.路径(), "包文档输出目录必须为空"},
      {"构建包 示例/示例。包。琪 有隐藏 " + 外部.路径(), "包文档输出目录必须为空"},
      {"构建包 示例/示例。包。琪 是文件 " + 外部.路径(), "包文档输出目录必须为空"},
      {"构建包 示例/旧_v0/旧。包。琪 出 " + 外部.路径(),
       fmt::format("文件不属于已发现的包：{}/示例/旧_v0/旧。包。琪", 目录.路径())},
      {"构建包 示例/示例。包。琪 出", "发现范围内没有包：所有者「外主」的包「丙」"},
  };
  for (const auto& [参数, 消息] : 例们) {
    命令结果 果 = 生成(参数);
    EXPECT_EQ(果.状态, 1) << 参数;
    EXPECT_THAT(果.错误, EndsWith("：\n" + 消息 + "\n")) << 参数;
    EXPECT_FALSE(std::filesystem::exists("出")) << 参数;
  }
  命令结果 无 = 生成("构建包 无此。包。琪 出 " + 外部.路径());
  EXPECT_EQ(无.状态, 1);
  EXPECT_EQ(无.错误, "无法取得真实路径\n");
  // The package file is read before discovery, which would refuse the malformed one too.
  写入("坏/坏。包。琪", "「名称」者『坏』也。\n");
  命令结果 坏 = 生成("构建包 坏/坏。包。琪 出 " + 外部.路径());
  EXPECT_EQ(坏.状态, 1);
  EXPECT_THAT(坏.错误, EndsWith("：\n琪构配置缺少必需字段「类型」\n"));
  std::filesystem::remove_all("坏");
  命令结果 果 = 生成("构建包 示例/示例。包。琪 空 " + 外部.路径());
  EXPECT_EQ(果.状态, 0) << 果.错误;
  EXPECT_EQ(末行(果.输出), "文档静态站已生成：空（2 个模块，2 个公开名称）");
}

}  // namespace
}  // namespace 琪::测试
