/*
 * Checks the environment that maps names to types during checking. Adding an entry returns a new
 * environment and leaves the old one as it was, so several can grow from one root. Lookup takes
 * the newest local entry of a name, and the printed form also lists entries from newest to oldest.
 * The declaring functions build on this and differ in how they treat a name already taken: one
 * picks a fresh name, the others throw.
 */
#include "编译器核心/编译数据/抽象绑定树结构/命名环境.h"

#include "tests/抽象绑定树结构/辅助.h"

namespace 琪::测试 {
namespace {

class Environments : public 树测试 {
 protected:
  std::string 查(const 命名环境& 环境, std::string_view 名字) {
    表达式 类 = 解析单个名称(环境, 名(名字));
    return 类 ? 示(类) : "无";
  }
};

TEST_F(Environments, TheNewestLocalEntryHidesOlderOnesAndFileEntriesNeverMatch) {
  命名环境 空;
  命名环境 环境 = 空.前加(本地条目(名("x"), 整(1)))
                      .前加(文件定义条目(名("f。琪"), 名("y"), 整(5), 整(6)))
                      .前加(本地条目(名("x"), 整(2)));
  EXPECT_EQ(查(环境, "x"), "(int:2)[]");
  EXPECT_EQ(查(环境, "y"), "无");
  EXPECT_EQ(查(空, "x"), "无");
  // Names hidden by newer entries are listed again, but the file entry's y is left out.
  EXPECT_EQ(名称间合(",", 命名环境获取所有名称(环境)), "x,x");
  EXPECT_EQ(命名环境表示(环境), "x：(int:2)[]\n文件定义：f。琪：y：(int:5)[]\nx：(int:1)[]");
  EXPECT_EQ(事故消息([&] { 找到名称(环境, 名("y")); }),
            "未找到名称：y在以下环境中：换行x：(int:2)[]\n文件定义：f。琪：y：(int:5)[]\nx：(int:1)[]");
  EXPECT_EQ(事故消息([&] { 找到名称(空, 名("y")); }), "未找到名称：y在以下环境中：换行");
  EXPECT_EQ(示(找到名称(环境, 名("x"))), "(int:2)[]");
  EXPECT_EQ(已添声明{添加声明(境, 环境, 名("y"), 整(7))}.名, "y");
}

// Environments that grew from one root share an index; each must still see only its own entries.
TEST_F(Environments, BranchesOfOneRootSeeOnlyTheirOwnEntries) {
  命名环境 根 = 命名环境().前加(本地条目(名("a"), 整(0)));
  命名环境 左 = 根.前加(本地条目(名("a"), 整(1))).前加(本地条目(名("b"), 整(2)));
  命名环境 右 = 根.前加(本地条目(名("b"), 整(3)));
  命名环境 右右 = 右.前加(本地条目(名("a"), 整(4)));
  // The second round repeats every lookup after all branches have been read, so an answer that one
  // branch left in the shared index for another would show.
  for (int 轮 = 0; 轮 < 2; ++轮) {
    EXPECT_EQ(查(左, "a") + 查(左, "b"), "(int:1)[](int:2)[]");
    EXPECT_EQ(查(右, "a") + 查(右, "b"), "(int:0)[](int:3)[]");
    EXPECT_EQ(查(根, "a") + 查(根, "b"), "(int:0)[]无");
    EXPECT_EQ(查(右右, "a") + 查(右右, "b"), "(int:4)[](int:3)[]");
  }
  EXPECT_EQ(名称间合(",", 命名环境获取所有名称(右右)), "a,b,a");
}

TEST_F(Environments, ATakenNameIsDeclaredUnderAFreshOne) {
  命名环境 环境 = 命名环境().前加(本地条目(名("x"), 整(1)));
  // The new entry may carry another name than the one asked for, so a caller has to go on with the
  // returned name; x itself still finds the older type.
  已添声明 新 = 添加声明(境, 环境, 名("x"), 整(2));
  EXPECT_EQ(遮蔽序数(std::string(新.名.文本())), "x#");
  EXPECT_EQ(查(新.环境, std::string(新.名.文本())), "(int:2)[]");
  EXPECT_EQ(查(新.环境, "x"), "(int:1)[]");
  EXPECT_EQ(事故消息([&] { 添加声明不改变名(境, "144", 环境, 名("x"), 整(2)); }), "144重复的名称：x");
  EXPECT_EQ(查(添加声明不改变名(境, "144", 环境, 名("y"), 整(2)), "y"), "(int:2)[]");
}

TEST_F(Environments, PatternVariablesAreAddedInOrderWithOpenTypes) {
  auto 新变量 = [&](std::string_view 名字) { return 式节点({节点::模式匹配新变量, 名(名字)}); };
  命名环境 环境 = 命名环境().前加(本地条目(名("z"), 整(1)));
  命名环境 加后 = 添加模式匹配声明(境, 环境, 元组({新变量("a"), 自("q"), 新变量("b")}));
  EXPECT_EQ(命名环境表示(加后), "b：(?\?)[]\na：(?\?)[]\nz：(int:1)[]");
  EXPECT_EQ(命名环境表示(添加模式匹配声明(境, 环境, 整(1))), "z：(int:1)[]");
  // A variable clashes both with an earlier one of the same pattern and with an entry already in
  // the environment.
  EXPECT_EQ(事故消息([&] {
              添加模式匹配声明(境, 环境, 元组({新变量("x"), 新变量("x")}));
            }),
            "119重复的名称：x");
  EXPECT_EQ(事故消息([&] { 添加模式匹配声明(境, 环境, 新变量("z")); }), "119重复的名称：z");
}

TEST_F(Environments, TheDefaultEnvironmentHoldsTheBuiltinsInOrder) {
  命名环境 环境 = 默认命名环境(境);
  std::string 表示 = 命名环境表示(环境);
  // Fifteen line breaks separate sixteen entries, as the last has none after it.
  EXPECT_EQ(std::count(表示.begin(), 表示.end(), '\n'), 15);
  EXPECT_TRUE(表示.starts_with("《《内建类型：字符串》》：(Type)[]\n"));
  EXPECT_TRUE(表示.ends_with("\n《《内建函数：以当前续延调用》》：Πᵢ1[乙.→[→[Πᵢ1[丙.→[2；1]]；1]；1]]"));
  EXPECT_EQ(查(环境, "《《内建爻：阳》》"), "内建：《《内建类型：爻》》[]");
}

TEST_F(Environments, DeclarationsAreTracedUnderTheirIdentifier) {
  命名环境 环境 = 命名环境().前加(本地条目(名("x"), 整(1)));
  testing::internal::CaptureStderr();
  添加声明(境, 环境, 名("x"), 整(2));
  境.配置.编译调试打印标识符 = {"env_add"};
  添加声明(境, 环境, 名("x"), 整(3));
  std::string 行们 = testing::internal::GetCapturedStderr();
  // The pattern has to match the whole captured text, so it also proves that the first call, made
  // before the identifier was set, printed nothing.
  EXPECT_THAT(行们, testing::MatchesRegex(R"(\[[-0-9]+ [:0-9]+\] 添加声明x，类：\(int:3\)\[\]
)"));
}

}  // namespace
}  // namespace 琪::测试
