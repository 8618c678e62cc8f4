// The structural comparison under type equality and the solving of implicit arguments.

#include <gtest/gtest.h>

#include "tests/支持/环境.h"
#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译步骤/类型检查/类型检查内部.h"

namespace 琪 {
namespace {

class Comparison : public ::testing::Test {
 protected:
  表达式 变量(std::string_view 名) { return 自由变量(境.名(名)); }
  表达式 带类型拉姆达(参数形式 形, const 表达式& 类, std::string_view 提示, const 表达式& 体) {
    return 式节点({节点::拉姆达抽象带类型, 形}, {类, 绑定(境.名(提示), 体)});
  }
  std::string 差异(const 表达式& 左, const 表达式& 右) {
    std::optional<不相等> 差 = 结构比较(境, 左, 右);
    return 差 ? 差->消息() : "相等";
  }

  上下文 境;
};

TEST_F(Comparison, BinderHintsDoNotCount) {
  EXPECT_EQ(差异(带类型拉姆达(显式, 整数类型(), "x", 绑定变量(1)),
                 带类型拉姆达(显式, 整数类型(), "y", 绑定变量(1))),
            "相等");
  EXPECT_EQ(差异(隐式类型函数类型(境.名("甲"), 变量("甲")), 隐式类型函数类型(境.名("乙"), 变量("乙"))),
            "相等");
}

TEST_F(Comparison, ANameEqualsItsEtaExpansionOnEitherSide) {
  表达式 f = 变量("f");
  表达式 展开 = 带类型拉姆达(显式, 整数类型(), "x", 添加函数调用参数(f, 显式, 绑定变量(1)));
  EXPECT_EQ(差异(f, 展开), "相等");
  EXPECT_EQ(差异(展开, f), "相等");
  EXPECT_EQ(差异(变量("g"), 展开), "不相等！");
}

TEST_F(Comparison, FieldsThatCountAndFieldsThatDoNot) {
  const 名称 文件 = 境.名("甲。琪"), 名 = 境.名("乙");
  auto 构造器 = [&](int64_t 数, const 表达式& 类) {
    return 式节点(节点名称::唯一构造器节点(数, 文件, 名), {类});
  };
  EXPECT_EQ(差异(构造器(1, 整数类型()), 构造器(2, 字符串类型())), "相等");
  EXPECT_EQ(差异(文件定义引用式(文件, 名, 1), 文件定义引用式(文件, 名, 2)),
            "不相等！文件定义引用『甲。琪#乙(1)』[] != 文件定义引用『甲。琪#乙(2)』[]");
  auto 小数 = [&](double 值) { return 式节点(节点名称::小数节点(值, 境.名("1"), 境.名("5"))); };
  EXPECT_EQ(差异(小数(1.5), 小数(9)), "相等");
  // Forms with a count equal no form, not even themselves.
  表达式 多参数 = 带类型拉姆达(多参数形(2), 整数类型(), "x", 绑定变量(1));
  EXPECT_NE(差异(多参数, 多参数), "相等");
}

TEST_F(Comparison, TheFirstDifferingPairIsReported) {
  表达式 左 = 式节点(节点::箭头类型节点, {整数类型(), 字符串类型(), 整数类型()});
  表达式 右 = 式节点(节点::箭头类型节点, {整数类型(), 整数类型()});
  EXPECT_EQ(差异(左, 右), "不相等！内建：《《内建类型：字符串》》[] != 内建：《《内建类型：整数》》[]");
  EXPECT_EQ(测试::事故消息([&] { 断言类型相等(境, 左, 右); }),
            "不相等！内建：《《内建类型：字符串》》[] != 内建：《《内建类型：整数》》[]\n"
            "=====》》》》在检查类型相等时：→[内建：《《内建类型：整数》》[]；内建：《《内建类型：字符串》》["
            "]；内建：《"
            "《内建类型：整数》》[]] = →[内建：《《内建类型：整数》》[]；内建：《《内建类型：整数》》[]]");
}

TEST_F(Comparison, OnlyLeftVariablesAreSolvedAndATrialKeepsNothingWhenItFails) {
  匹配合一上下文 合一;
  合一.添加变量(境.名("α"));
  合一.添加变量(境.名("β"));
  EXPECT_EQ(合一.表示(), "β=?；α=?");

  // A variable on the right is never solved.
  尝试匹配合一(境, 合一, 字符串类型(), 变量("α"));
  EXPECT_EQ(合一.表示(), "β=?；α=?");

  // The first pair would solve α; the second differs, so the trial gives nothing.
  表达式 含变量 = 式节点(节点::元组类型节点, {变量("α"), 整数类型()});
  尝试匹配合一(境, 合一, 含变量, 式节点(节点::元组类型节点, {字符串类型(), 字符串类型()}));
  EXPECT_EQ(合一.表示(), "β=?；α=?");

  尝试匹配合一(境, 合一, 含变量, 式节点(节点::元组类型节点, {字符串类型(), 整数类型()}));
  EXPECT_EQ(合一.表示(), "β=?；α=内建：《《内建类型：字符串》》[]");
  EXPECT_EQ(合一.未解名(), std::vector<名称>{境.名("β")});

  // A solved variable stands for its solution.
  匹配合一上下文 前 = 合一;
  尝试匹配合一(境, 合一, 变量("α"), 整数类型());
  EXPECT_EQ(合一.表示(), 前.表示());
}

TEST_F(Comparison, FreshImplicitVariablesSkipNamesInUse) {
  // The next counter values, spelt as the solver spells its variables.
  const std::string 前缀 = "__函数应用隐式参数__";
  const int64_t 下值 = std::stoll(std::string(境.下个字符序数(前缀).文本().substr(前缀.size()))) + 1;
  auto 第 = [&](int64_t 偏) { return 境.名(前缀 + std::to_string(下值 + 偏)); };
  const 名称 占用 = 第(0), 体中 = 第(1);
  // ∀a. 体中 → a, where a local claims 占用 and the body mentions 体中.
  表达式 类 = 隐式类型函数类型(境.名("a"), 式节点(节点::箭头类型节点, {自由变量(体中), 变量("a")}));
  函数应用类型骨架 骨架 = 读取函数应用类型骨架(境, 类, [&](名称 名) { return 名 == 占用; });
  EXPECT_EQ(骨架.隐式名们, std::vector<名称>{第(2)});
  EXPECT_EQ(表达式表示(骨架.返回类型), 表达式表示(自由变量(第(2))));
}

}  // namespace
}  // namespace 琪
