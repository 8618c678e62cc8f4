#pragma once

// Lexical comments find their owners before a statement is parsed: the comments at the two ends of a
// statement belong to its declaration, those inside to the nearest name or string, and the rest to the whole
// statement.

#include <utility>
#include <vector>

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

bool 表达式是词法注释(const 表达式& 式);
/// The text and the side of a comment token; anything else raises "期待词法注释节点".
名称 词法注释文字(const 表达式& 式);
注释方向 词法注释方向(const 表达式& 式);

/// Whether a comment may be given to `式`: a name or a string under its wrappers.
bool 表达式可承载词法注释(const 表达式& 式);

表达式 添加单个注释到表达式(上下文& 境, const 表达式& 式, 名称 文字, 注释方向 方向);
/// `式` in a top-level comment wrapper; one that it has gets `开头列` in front and `末尾列` behind.
表达式 添加顶层注释到表达式(上下文& 境, const 表达式& 式, std::vector<名称> 开头列, std::vector<名称> 末尾列);

/// Gives `注释们` to the first declaration of `单元` as leading top-level comments, or puts them in front of
/// its file-end comments when it has no declaration.
void 带注释编译单元添加待定顶层注释(上下文& 境, 带注释编译单元& 单元, std::vector<名称> 注释们);

/// The tree with every comment wrapper removed; a comment token left in it raises "词法注释尚未归属表达式".
表达式 去除表达式注释(const 表达式& 式);
表达式列 去除词法注释列(表达式段 式们);

/// Gives the comment to the first carrier of `式们`, if there is one.
std::pair<bool, 表达式列> 向词法列最近承载元素添加注释(上下文& 境, 表达式段 式们, 名称 文字, 注释方向 方向);

/// Gives each trailing comment to the nearest carrier before it; the texts of those that find none come
/// second. Leading comments stay.
std::pair<表达式列, std::vector<名称>> 附着后置词法注释(上下文& 境, 表达式段 式们);
/// Gives each leading comment to the nearest carrier after it; the texts of those that find none come second.
/// A trailing comment raises "后置词法注释未在前一步处理".
std::pair<表达式列, std::vector<名称>> 附着前置词法注释(上下文& 境, 表达式段 式们);

struct 附着结果 {
  /// No comment token is left in them.
  表达式列 元素;
  std::vector<名称> 无归属前置, 无归属后置;
};

附着结果 附着语句内部注释(上下文& 境, 表达式段 式们);

/// The texts of the comment tokens that begin `式们`, and what follows them.
std::pair<std::vector<名称>, 表达式段> 分离语句开头注释(表达式段 式们);
/// `式们` without the comment tokens that end it, and their texts.
std::pair<表达式段, std::vector<名称>> 分离语句末尾注释(表达式段 式们);

/// One statement apart from its comments.
struct 分离后语句 {
  /// The comments at its start and at its end. A statement of comments only has them all in `开头`.
  std::vector<名称> 开头, 末尾;
  /// The rest, with the inner comments attached, and the comments that found no carrier in it.
  附着结果 主体;
};

分离后语句 分离语句注释(上下文& 境, 表达式段 语句);
/// The declaration of a statement whose body parsed as `式`: in its top-level comments, then in the inner
/// comments that found no carrier.
表达式 包装语句注释(上下文& 境, const 表达式& 式, const 分离后语句& 语句);

}  // namespace 琪
