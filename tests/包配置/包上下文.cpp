// The package-context text, its activation, and imports before any context is active.

#include "构建基础/包上下文.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "tests/支持/环境.h"
#include "基础/文件.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译步骤/语法分析/导入预测.h"

namespace 琪::测试 {
namespace {

namespace fs = std::filesystem;

// Turns package indexes into text and back, then activates such texts on contexts and checks which
// imports and entry files pass there. A record names its description file by absolute path, so the
// fixture first creates three packages in a temporary folder and the tests build their lines from
// those paths. Errors are compared as whole messages.
constexpr std::string_view 头 = "琪构包上下文二\n";

class PackageContext : public testing::Test {
 protected:
  PackageContext() {
    for (const char* 名 : {"甲", "乙", "丙"}) 写入(fmt::format("{}/{}/{}。包。琪", 目录.路径(), 名, 名), "");
  }

  std::string 包文件(std::string_view 名) const {
    return fmt::format("{}/{}/{}。包。琪", 目录.路径(), 名, 名);
  }

  /// A record line: owner, name, then the remaining fields.
  std::string 行(std::string_view 所有者, std::string_view 名, std::string_view 余 = "") const {
    // 余 must bring its own leading tab, as nothing is put between it and the path. Dependencies
    // are pairs of owner and name, so two tabs in a row mean an empty owner.
    return fmt::format("{}\t{}\t{}{}", 所有者, 名, 包文件(名), 余);
  }

  // Relative paths in the tests resolve inside this folder. Though declared last, it exists before
  // the constructor body writes to it.
  临时目录 目录;
};

TEST_F(PackageContext, EmptyIndexIsTheHeaderLine) {
  EXPECT_EQ(编码包上下文({}), 头);
  EXPECT_THAT(解码包上下文(头), testing::IsEmpty());
}

TEST_F(PackageContext, DecodingSortsValidatesAndEncodesBack) {
  const std::string 文本 =
      fmt::format("{}\n{}\n\n{}\n", 行("某", "乙"), 行("", "甲", "\t某\t乙\t\t丙"), 行("某", "丙"));
  const 包索引 索引 = 解码包上下文(std::string(头) + 文本);
  ASSERT_EQ(索引.size(), 3);
  EXPECT_EQ(索引[0].名, "甲");
  EXPECT_THAT(索引[0].依赖, testing::ElementsAre(包标识{"某", "乙"}, 包标识{"", "丙"}));
  // The blank line and final newline are gone and the records are in byte order: the empty owner
  // first, then 丙 (E4 B8 99) before 乙 (E4 B9 99). The dependencies of 甲 stay as written.
  EXPECT_EQ(编码包上下文(索引),
            fmt::format("{}{}\n{}\n{}", 头, 行("", "甲", "\t某\t乙\t\t丙"), 行("某", "丙"), 行("某", "乙")));
}

TEST_F(PackageContext, MalformedTextsAndTheirMessages) {
  // Through this link the description file does exist, so the case that uses it is refused for its
  // spelling, not for a missing file.
  fs::create_symlink(目录.路径() + "/甲", 目录.路径() + "/链");
  const std::pair<std::string, std::string> 例们[]{
      {"", "不支持的包上下文格式"},
      {"琪构包上下文二\r\n", "不支持的包上下文格式"},
      {"琪构包上下文一\n", "不支持的包上下文格式"},
      {" 琪构包上下文二\n", "不支持的包上下文格式"},
      {fmt::format("{}某\t甲", 头), "包上下文记录不完整"},
      {fmt::format("{}{}", 头, 行("某", "甲", "\t某")), "包上下文依赖字段必须成对出现"},
      {fmt::format("{}{}", 头, 行("某", "甲", "\t某\t乙\t丙")), "包上下文依赖字段必须成对出现"},
      {fmt::format("{}某\t\t{}", 头, 包文件("甲")), "包或模块名称不可为空、点或双点"},
      {fmt::format("{}a/b\t甲\t{}", 头, 包文件("甲")), "名称含非法路径或控制字符：a/b"},
      {fmt::format("{}{}", 头, 行("某", "甲", "\t\t..")), "包或模块名称不可为空、点或双点"},
      {fmt::format("{}某\t乙\t{}", 头, 包文件("甲")), "上下文包名与包文件名不一致"},
      {fmt::format("{}某\t甲\t{}/链/甲。包。琪", 头, 目录.路径()), "包上下文要求规范的绝对包文件路径"},
      {fmt::format("{}某\t甲\t甲/甲。包。琪", 头), "包上下文要求规范的绝对包文件路径"},
      {fmt::format("{}某\t甲\t{}/甲/x.txt", 头, 目录.路径()), "不是包描述文件：" + 目录.路径() + "/甲/x.txt"},
      {fmt::format("{}{}", 头, 行("某", "甲", "\t他\t甲")),
       "可见包名冲突：所有者「某」的包「甲」 "
       "中的「甲」；自身与直接依赖为：所有者「某」的包「甲」，所有者「他」的包「甲」"},
      {fmt::format("{}{}\n{}", 头, 行("某", "甲"), 行("某", "甲")),
       fmt::format("包名冲突：所有者「某」的包「甲」\n{}\n{}", 包文件("甲"), 包文件("甲"))},
  };
  for (const auto& [文本, 期望] : 例们) EXPECT_EQ(事故消息([&] { 解码包上下文(文本); }), 期望) << 文本;
}

TEST_F(PackageContext, FieldsWithLineBreaksOrTabsAreNotEncoded) {
  for (const char* 名 : {"a\tb", "a\nb"}) {
    EXPECT_EQ(事故消息([&] {
                // A tab inside a name would read back as one more field, and a newline as the
                // start of another record.
                编码包上下文({{"某", "甲", 包文件("甲"), {{"", 名}}}});
              }),
              "包上下文字段不能包含换行或制表符");
  }
}

TEST_F(PackageContext, ActivationStoresTheCanonicalText) {
  const std::string 规范 = fmt::format("{}{}\n{}", 头, 行("某", "丙"), 行("某", "乙"));
  写入("规范", 规范);
  写入("乱序", fmt::format("{}{}\n\n{}\n", 头, 行("某", "乙"), 行("某", "丙")));
  上下文 境;
  EXPECT_FALSE(已启用包上下文(境));
  启用包上下文(境, "乱序");
  EXPECT_TRUE(已启用包上下文(境));
  EXPECT_EQ(包上下文缓存号(境), "1.上下文");
  EXPECT_EQ(读取(".qybuild/琪构上下文/1.上下文"), 规范);
  EXPECT_EQ(包上下文索引(境).size(), 2);
  上下文 又境;
  // This file already holds the sorted text that the first activation stored, so both contexts get
  // number 1.
  启用包上下文(又境, "规范");
  EXPECT_EQ(包上下文缓存号(又境), "1.上下文");
  EXPECT_FALSE(路径存在(".qybuild/琪构上下文/2.上下文"));
}

TEST_F(PackageContext, FailedActivationKeepsThePreviousState) {
  写入("坏", "琪构包上下文一\n");
  上下文 境;
  EXPECT_EQ(事故消息([&] { 启用包上下文(境, "坏"); }), "不支持的包上下文格式");
  EXPECT_FALSE(已启用包上下文(境));
}

TEST_F(PackageContext, ImportsNeedAnActiveContext) {
  写入("有导入。琪", "寻「甲」之书。\n");
  写入("无导入。琪", "「甲」者「1」也。\n");
  上下文 境;
  安装包导入解析器(境);
  EXPECT_THAT(寻找可能导入文件顶层(境, 境.名("无导入。琪")), testing::IsEmpty());
  EXPECT_EQ(事故消息([&] { 寻找可能导入文件顶层(境, 境.名("有导入。琪")); }),
            "缺少包上下文，请使用 qy琪构 构建 包名");
  EXPECT_EQ(事故消息([&] { 确认包上下文输入(境, "有导入。琪"); }), "缺少包上下文，请使用 qy琪构 构建 包名");
}

TEST_F(PackageContext, EntryCheckUnderAContext) {
  写入("上下文", fmt::format("{}{}", 头, 行("某", "甲")));
  写入("甲/主。琪", "");
  写入("外。琪", "");
  上下文 境;
  启用包上下文(境, "上下文");
  EXPECT_EQ(事故消息([&] { 确认包上下文输入(境, "甲/主。琪"); }), "（没有事故）");
  EXPECT_EQ(事故消息([&] { 确认包上下文输入(境, 包文件("甲")); }), "包描述文件不能作为编译入口");
  // The input is given as a relative path, but the message shows it as an absolute one.
  EXPECT_EQ(事故消息([&] { 确认包上下文输入(境, "外。琪"); }),
            "文件不属于已发现的包：" + 目录.路径() + "/外。琪");
}

}  // namespace
}  // namespace 琪::测试
