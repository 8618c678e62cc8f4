#pragma once

// The parse of a whole source file: its statements with their comments, or its definition list.

#include <string>
#include <vector>

#include "编译器核心/编译数据/操作符/操作符数据结构.h"

namespace 琪 {

struct 带注释编译单元及草稿 {
  带注释编译单元 单元;
  /// The drafts of every statement, in source order.
  std::vector<语义标记草稿> 草稿们;
};

struct 定义列及草稿 {
  文件定义列 定义列;
  std::vector<语义标记草稿> 草稿们;
};

/// Each statement of `词元` parsed with the default operators and wrapped in its comments; the comments of
/// a statement that holds nothing else go to the next declaration. The first failing statement raises.
带注释编译单元及草稿 抽象语法解析编译单元带注释及语义标记(上下文& 境, 名称 路径, 表达式段 词元);
inline 带注释编译单元 抽象语法解析编译单元带注释(上下文& 境, 名称 路径, 表达式段 词元) {
  return 抽象语法解析编译单元带注释及语义标记(境, 路径, 词元).单元;
}

/// The definitions of a parsed unit, type declarations merged and identifier literals resolved; numeral
/// drafts re-kinded.
定义列及草稿 编译单元转文件定义列(上下文& 境, 名称 路径, const 带注释编译单元及草稿& 解析);

定义列及草稿 抽象语法解析编译单元及语义标记(上下文& 境, 名称 路径, 表达式段 词元);
文件定义列 抽象语法解析编译单元(上下文& 境, 名称 路径, 表达式段 词元);
inline 定义列及草稿 抽象语法解析编译单元顶层及语义标记(上下文& 境, 名称 路径, 表达式段 词元) {
  return 抽象语法解析编译单元及语义标记(境, 路径, 词元);
}
inline 文件定义列 抽象语法解析编译单元顶层(上下文& 境, 名称 路径, 表达式段 词元) {
  return 抽象语法解析编译单元(境, 路径, 词元);
}

/// A source file as the run has read and parsed it.
struct 已解析源文件 : 带注释编译单元及草稿 {
  /// The text, for the stages that place tokens in it.
  std::string 源码;
};

/// The file at `路径` read, lexed and parsed with its comments. The first call of a run does the work; the
/// later ones, from import prediction, compilation or the documentation, get the same result.
const 已解析源文件& 解析源文件(上下文& 境, 名称 路径);

/// The declarations of the file at `路径` that carry top-level comment text, each as `解析源文件` parses it,
/// in source order. A file that the run has not parsed yet is read again but parsed only where needed.
表达式列 源文件带顶层注释的声明(上下文& 境, 名称 路径);

/// `编译单元转文件定义列` of `解析源文件`.
定义列及草稿 抽象语法解析源文件及语义标记(上下文& 境, 名称 路径);

}  // namespace 琪
