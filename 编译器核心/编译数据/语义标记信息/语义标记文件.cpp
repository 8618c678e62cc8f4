/*
 * Writes the semantic tokens of a source file as JSON and reads them back. The object holds a
 * version, the source path and the token array, and the reader expects the members in just the
 * order in which the writer puts them. Reading takes two passes over the text: the first checks
 * the outer shape and steps over each token's value, the second builds the tokens.
 */
#include "基础/文件.h"
#include "基础/癸象写者.h"
#include "基础/癸象读者.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/语义标记信息/语义标记信息.h"

namespace 琪 {
namespace {

// Indexed by the numeric value of `语义标记种类` in both directions, so the order must follow that
// enumeration.
constexpr std::string_view 种类文字们[] = {"结构操作符", "类型操作符", "控制操作符", "普通操作符", "内建类型",
                                           "内建函数",   "内建常量",   "绑定标识符", "引用标识符", "数值",
                                           "字符串",     "注释",       "结构终止符"};

// This order is shared by the values listed in `语义标记转癸象` and the fields filled in `语义标记自癸象`;
// change all three together.
constexpr std::string_view 位置键们[] = {"开始", "结束", "开始行", "开始列", "结束行", "结束列"};

void 语义标记转癸象(癸象写者& 写者, const 语义标记& 标记) {
  写者.开对象().键("种类").字符串(语义标记种类文字(标记.种类));
  const int64_t 值们[] = {标记.开始, 标记.结束, 标记.开始行, 标记.开始列, 标记.结束行, 标记.结束列};
  for (size_t 序 = 0; 序 < std::size(位置键们); ++序) 写者.键(位置键们[序]).整数(值们[序]);
  写者.关对象();
}

语义标记 语义标记自癸象(癸象读者& 读者) {
  const size_t 起点 = 读者.位置();
  const auto 拒绝 = [&] { 读者.拒绝("语义标记 JSON 结构不正确：", 起点); };
  if (!读者.取("{") || !读者.取键("种类")) 拒绝();
  const auto 文字 = 读者.取字符串();
  if (!文字) 拒绝();
  const std::string 种类文字(*文字);
  int64_t 值们[std::size(位置键们)];
  for (size_t 序 = 0; 序 < std::size(位置键们); ++序) {
    if (!读者.取(",") || !读者.取键(位置键们[序])) 拒绝();
    const auto 数 = 读者.取整数();
    if (!数) 拒绝();
    值们[序] = *数;
  }
  if (!读者.取("}")) 拒绝();
  // The kind's word is looked up only after the whole object has been accepted; an unknown word
  // raises in the lookup.
  return {文字转语义标记种类(种类文字), 值们[0], 值们[1], 值们[2], 值们[3], 值们[4], 值们[5]};
}

/// Takes the members of the file before its tokens, and the path.
bool 取文件头(癸象读者& 读者, std::string* 源文件) {
  // A version that is missing or not an integer also compares unequal to 1, so it is refused like
  // a wrong number.
  if (!读者.取("{") || !读者.取键("版本") || 读者.取整数() != 1 || !读者.取(",") || !读者.取键("源文件"))
    return false;
  const auto 路径 = 读者.取字符串();
  if (!路径) return false;
  if (源文件) *源文件 = *路径;
  return 读者.取(",") && 读者.取键("标记") && 读者.取("[");
}

}  // namespace

std::string_view 语义标记种类文字(语义标记种类 种类) { return 种类文字们[static_cast<size_t>(种类)]; }

语义标记种类 文字转语义标记种类(std::string_view 文字) {
  for (size_t 序 = 0; 序 < std::size(种类文字们); ++序) {
    if (种类文字们[序] == 文字) return 语义标记种类(序);
  }
  发生事故("不识别的语义标记种类：{}", 文字);
}

std::string 语义标记信息转JSON(std::string_view 源文件, std::span<const 语义标记> 标记们) {
  癸象写者 写者;
  写者.开对象().键("版本").整数(1).键("源文件").字符串(源文件).键("标记").开数组();
  for (const 语义标记& 标记 : 标记们) 语义标记转癸象(写者, 标记);
  写者.关数组().关对象();
  return std::move(写者).取走文本();
}

语义标记信息 语义标记信息自JSON(std::string_view 文本) {
  // The file's shape is checked whole before any token is read.
  癸象读者 检查(文本);
  // An array closed at once is complete. Otherwise the lambda needs a value after each comma, so a
  // trailing comma fails.
  bool 完好 = 取文件头(检查, nullptr) && (检查.取("]") || [&] {
                do {
                  if (!检查.跳过值()) return false;
                } while (检查.取(","));
                return 检查.取("]");
              }());
  if (!完好 || !检查.取("}") || !检查.已结束()) 检查.拒绝("语义标记信息 JSON 结构不正确");
  癸象读者 读者(文本);
  语义标记信息 信息;
  // The result can be ignored, as the first pass accepted this same header.
  取文件头(读者, &信息.源文件);
  if (!读者.取("]")) {
    do {
      信息.标记们.push_back(语义标记自癸象(读者));
    } while (读者.取(","));
  }
  return 信息;
}

void 写语义标记信息(const std::string& 输出路径, std::string_view 源文件, std::span<const 语义标记> 标记们) {
  写文件(输出路径, 语义标记信息转JSON(源文件, 标记们));
}

}  // namespace 琪
