/*
 * Runs whole sources through the top-level parse. Four functions turn the last file of a case into
 * text, for its definitions, predicted imports, comments and semantic tokens, and each is
 * registered with a directory of cases. The tests after them check what text cannot show well:
 * that one context parses a file once, that an installed import resolver is used throughout, and
 * how anonymous names are numbered. Numbers drawn from a counter are masked in the texts of
 * definitions and comments, so expected output does not depend on them.
 */
#include <gmock/gmock.h>

#include "tests/支持/环境.h"
#include "tests/支持/用例.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/注释附加.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译步骤/语法分析/导入解析.h"
#include "编译器核心/编译步骤/语法分析/导入预测.h"
#include "编译器核心/编译步骤/语法分析/标识符字面量.h"
#include "编译器核心/编译步骤/语法分析/注释归属.h"
#include "编译器核心/编译步骤/语法分析/编译单元解析.h"
#include "编译器核心/编译步骤/语法分析/词法分析.h"

namespace 琪 {
namespace {

// Constructor ordinals follow a "#" in the notation, where `遮蔽序数` leaves them.
std::string 遮蔽(const std::string& 文) {
  std::string 果 = 测试::遮蔽序数(文);
  // A run of digits after # becomes a second #, so #12 turns into ##. The search then meets that
  // second #, finds no digit after it and moves on.
  for (size_t 位 = 果.find('#'); 位 != std::string::npos; 位 = 果.find('#', 位 + 1)) {
    size_t 终 = 位 + 1;
    while (终 < 果.size() && std::isdigit(static_cast<unsigned char>(果[终]))) ++终;
    if (终 > 位 + 1) 果.replace(位 + 1, 终 - 位 - 1, "#");
  }
  return 果;
}

std::string 定义列文字(const 文件定义列& 定义列) {
  std::string 果;
  for (const 文件定义& 项 : 定义列) 果 += fmt::format("{} {} := {}\n", 项.名, 项.公开 ? "阳" : "阴", 项.式);
  return 遮蔽(果);
}

/// The output of `动作`, or its error, with the counter's digits masked.
std::string 遮蔽结果(函数引用<std::string()> 动作) {
  try {
    return 遮蔽(动作());
  } catch (const 事故& 错) {
    // Messages can hold drawn numbers as well, so they are masked too; the error keeps its type
    // and carries only the message over.
    throw 事故(遮蔽(错.消息));
  }
}

std::string 定义(const 测试::用例& 例) {
  return 遮蔽结果([&] {
    上下文 境;
    // The last file of the case is the one parsed, so a case needs at least one.
    return 定义列文字(抽象语法解析源文件及语义标记(境, 境.名(例.文件们.back())).定义列);
  });
}

std::string 导入(const 测试::用例& 例) {
  上下文 境;
  std::string 果;
  for (名称 文件 : 寻找可能导入文件顶层(境, 境.名(例.文件们.back()))) 果 += fmt::format("{}\n", 文件);
  // A visible marker keeps a case without imports from having blank expected output.
  return 果.empty() ? "（无）" : 果;
}

// Each declaration as its top-level comments and its tree without comments.
std::string 带注释(const 测试::用例& 例) {
  return 遮蔽结果([&] {
    上下文 境;
    // The parse is kept by the context, so this reference is good only as long as 境 lives.
    const 带注释编译单元& 单元 = 解析源文件(境, 境.名(例.文件们.back())).单元;
    std::string 果;
    for (const 表达式& 声明 : 单元.声明列) {
      // Only top-level comments get a line of their own. Those deeper in the tree are removed
      // below and do not appear in this output.
      if (声明.是(节点::顶层注释节点, 1)) {
        const 注释组& 注释 = 声明->注释();
        果 += fmt::format("前：{}　后：{}\n", 名称间合("；", 注释.前注释列), 名称间合("；", 注释.后注释列));
      }
      果 += fmt::format("{}\n", 去除表达式注释(声明));
    }
    return 果 + fmt::format("文件尾：{}\n", 名称间合("；", 单元.文件尾注释));
  });
}

std::string 语义标记(const 测试::用例& 例) {
  // Indexed by the numeric value of 种类, so the order must follow the enumerators, and a new kind
  // needs its name here at the same place.
  static constexpr std::string_view 种类名[]{
      "结构操作符", "类型操作符", "控制操作符", "普通操作符", "内建类型", "内建函数",   "内建常量",
      "绑定标识符", "引用标识符", "数值",       "字符串",     "注释",     "结构终止符",
  };
  上下文 境;
  std::string 果;
  for (const 语义标记草稿& 草稿 : 抽象语法解析源文件及语义标记(境, 境.名(例.文件们.back())).草稿们) {
    果 += fmt::format("{} {}\n", 种类名[static_cast<size_t>(草稿.种类)], 草稿.文字);
  }
  return 果;
}

// The constant exists for its initializer, which registers the cases during static initialization.
// The chain stops at the first registration that returns false.
const bool 已注册 = 测试::注册用例("TopLevelDefinitions", "tests/语法分析_顶层/定义", 定义) &&
                    测试::注册用例("ImportPrediction", "tests/语法分析_顶层/导入", 导入) &&
                    测试::注册用例("CommentedUnit", "tests/语法分析_顶层/带注释", 带注释) &&
                    测试::注册用例("LiteralDrafts", "tests/语法分析_顶层/语义标记", 语义标记);

TEST(SourceFileCache, OneParseServesPredictionCompilationAndDocumentation) {
  测试::临时目录 目录;
  上下文 境;
  const std::string 文件 = 目录.路径() + "/甲。琪";
  名称 路径 = 境.名(文件);
  测试::写入(文件, "「零」立「自然数」也。寻「乙」之书。");
  EXPECT_THAT(寻找可能导入文件顶层(境, 路径), testing::ElementsAre(境.名("乙。琪")));
  // A parse after the first would see this text and draw a new constructor ordinal.
  测试::写入(文件, "「一」者「1」也。");
  const 已解析源文件& 解析 = 解析源文件(境, 路径);
  // Comparing addresses shows that the second call returns the stored parse itself, not an equal
  // one.
  EXPECT_EQ(&解析, &解析源文件(境, 路径));
  EXPECT_EQ(解析.源码, "「零」立「自然数」也。寻「乙」之书。");
  文件定义列 定义列 = 抽象语法解析源文件及语义标记(境, 路径).定义列;
  ASSERT_EQ(定义列.size(), 2u);
  EXPECT_EQ(定义列[0].名, "零");
  // Equal ordinals show that the definitions were built from that same stored parse.
  EXPECT_EQ(定义列[0].式[0]->数(), 去除表达式表层注释(解析.单元.声明列[0])[0]->数());
}

TEST(ImportResolution, AnInstalledResolverServesPredictionAndFileOperations) {
  // The answer spells out both arguments, so the expected names show which importing file and
  // which module parts were passed in.
  struct 包解析器 : 导入解析器 {
    名称 解析(上下文& 境, 名称 导入文件, std::span<const 名称> 模块名) override {
      return 境.名(fmt::format("{}→{}", 导入文件, 名称间合("之", 模块名)));
    }
  };
  测试::临时目录 目录;
  上下文 境;
  设置导入解析器(境, std::make_shared<包解析器>());
  测试::写入("甲。琪", "寻观「乙」之「丙」之书。");
  名称 路径 = 境.名("甲。琪");
  EXPECT_THAT(寻找可能导入文件顶层(境, 路径), testing::ElementsAre(境.名("甲。琪→乙之丙")));
  EXPECT_EQ(定义列文字(抽象语法解析源文件及语义标记(境, 路径).定义列),
            "《《内部匿名顶层表达式_#》》 阳 := 近似文件命名(丙=甲。琪→乙之丙)[]\n"
            "《《内部匿名顶层表达式_#》》 阳 := 近似文件打开(甲。琪→乙之丙)[]\n");
  // Setting null brings back the default rule, which joins the module parts with / and adds 。琪.
  设置导入解析器(境, nullptr);
  EXPECT_EQ(解析导入文件名(境, 路径, std::vector{境.名("乙"), 境.名("丙")}), "乙/丙。琪");
}

TEST(FileOperations, EntriesStandImportFirstWithNumbersDrawnExportFirst) {
  上下文 境;
  表达式列 词元 = 词法解析顶层(境, "寻观诵「甲」之书。");
  文件定义列 定义列 = 抽象语法解析编译单元(境, 境.名("乙。琪"), 词元);
  ASSERT_EQ(定义列.size(), 3u);
  // Reads the digits after the first underscore; std::stoll stops at the closing brackets of the
  // name.
  auto 序数 = [](名称 名) { return std::stoll(std::string(名.文本().substr(名.文本().find('_') + 1))); };
  EXPECT_TRUE(定义列[0].式.是(节点::文件命名近似类型节点));
  EXPECT_TRUE(定义列[1].式.是(节点::文件打开近似类型节点));
  EXPECT_TRUE(定义列[2].式.是(节点::文件导出近似类型节点));
  // If the export entry draws n, the open entry has n + 1 and the naming entry n + 2, the reverse
  // of their order in the list.
  EXPECT_EQ(序数(定义列[0].名), 序数(定义列[1].名) + 1);
  EXPECT_EQ(序数(定义列[1].名), 序数(定义列[2].名) + 1);
}

TEST(CompileUnit, EachParseDrawsNewAnonymousNames) {
  上下文 境;
  表达式列 词元 = 词法解析顶层(境, "「甲」于「乙」。");
  名称 路径 = 境.名("甲。琪");
  // Both parses use one context, whose counter runs on, so the same tokens get different names.
  EXPECT_NE(抽象语法解析编译单元(境, 路径, 词元)[0].名, 抽象语法解析编译单元(境, 路径, 词元)[0].名);
}

// A source may name a definition as the counter would name an anonymous one, which then takes another
// number: the same text in a new run draws the same numbers.
TEST(CompileUnit, AnonymousNamesAvoidTheNamesOfTheSource) {
  // The names of the entries, which outlive the run.
  const auto 解析 = [](const std::string& 定义名) {
    // A new context starts the counter afresh, which makes the numbers of separate runs
    // comparable.
    上下文 境;
    const std::string 源码 = fmt::format("「{}」者「一」也。「甲」于「乙」。", 定义名);
    std::vector<std::string> 名们;
    for (const 文件定义& 项 : 抽象语法解析编译单元(境, 境.名("甲。琪"), 词法解析顶层(境, 源码))) {
      名们.emplace_back(项.名.文本());
    }
    return 名们;
  };
  const std::vector<std::string> 首次 = 解析("丙");
  ASSERT_EQ(首次.size(), 2u);
  // The name drawn for 「甲」于「乙」 in the first run is now written in the source, so the second run
  // has to skip that number.
  const std::vector<std::string> 同名 = 解析(首次[1]);
  ASSERT_EQ(同名.size(), 2u);
  EXPECT_EQ(同名[0], 首次[1]);
  EXPECT_NE(同名[1], 首次[1]);
  EXPECT_TRUE(同名[1].starts_with("《《内部匿名顶层表达式_"));
}

TEST(CompileUnit, NoTokensGiveNothing) {
  上下文 境;
  名称 路径 = 境.名("甲。琪");
  EXPECT_TRUE(抽象语法解析编译单元(境, 路径, {}).empty());
  带注释编译单元及草稿 解析 = 抽象语法解析编译单元带注释及语义标记(境, 路径, {});
  EXPECT_TRUE(解析.单元.声明列.empty());
  EXPECT_TRUE(解析.单元.文件尾注释.empty());
  EXPECT_TRUE(解析.草稿们.empty());
}

TEST(IdentifierLiterals, EveryBuiltinConstantIsFoundByItsWrittenForm) {
  // Every constant must survive the round trip from its written form back to the same value.
  for (内建常量 常量 : 所有内建常量) EXPECT_EQ(尝试解析标识符为内建常量(内建常量表示(常量)), 常量);
  // The whole text has to match: the bare word, a form without its closing brackets and one with a
  // space after them are all refused.
  for (std::string_view 名 : {"", "整数", "《《内建类型：整数", "《《内建类型：整数》》 "}) {
    EXPECT_EQ(尝试解析标识符为内建常量(名), std::nullopt) << 名;
  }
}

}  // namespace
}  // namespace 琪
