#pragma once

// The language-service data of the one source file being compiled: where each name that it uses is defined,
// and what to show when the pointer rests on a range. Name resolution records the links and type checking the
// hover texts, in step with the source text; the driver then writes the file.

#include <optional>
#include <string>
#include <string_view>

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

struct 语言服务信息 {
  enum class 种类 : uint8_t { 定义位置信息, 悬停文字信息 };

  种类 种;
  /// Where the entry stands in the current file.
  源码范围 范围;
  /// A link's declaration, possibly in another file.
  源码范围 目标;
  /// A hover's text.
  std::string 内容;
};

/// Whether `甲` starts before `乙`, by line and then column alone.
bool 源码范围开始早于(const 源码范围& 甲, const 源码范围& 乙);

/// `名` without its trailing ASCII digits, which the compiler's fresh names end in.
std::string_view 去除名称末尾序数(std::string_view 名);
/// The name that the source writes for `名`: a fresh name without its trailing digits, any other name as it
/// is, digits and all.
名称 源码书写名(上下文& 境, 名称 名);

/// Starts the record of `源文件`: reads it, forgets the entries and puts both cursors at its start. The
/// declaration ranges found so far are kept for the whole run.
void 准备语言服务信息(上下文& 境, 名称 源文件);
/// The same with the text that the run has already read.
void 准备语言服务信息(上下文& 境, 名称 源文件, std::string 源码);

struct 源码名称范围 {
  /// The name as searched, `源码书写名`.
  名称 源码名;
  源码范围 范围;
};

/// The next reference to `名` after the name cursor, which then moves past it.
std::optional<源码名称范围> 查找下个名称源码范围(上下文& 境, 名称 名);
/// The next occurrence of the binder `名` after the name cursor, which then moves past it.
std::optional<源码名称范围> 查找下个绑定源码范围(上下文& 境, 名称 名);

/// The next declaration of `定义名` after the declaration cursor. When found, both cursors move past it, the
/// entries from its start on are dropped, the hover ranges are forgotten and the range is cached.
std::optional<源码范围> 查找并记录当前定义范围(上下文& 境, 名称 定义名);
/// The first declaration of `定义名` in the file `文件`, cached for the run.
std::optional<源码范围> 查找文件定义范围(上下文& 境, 名称 文件, 名称 定义名);

void 记录定义位置信息(上下文& 境, const 源码范围& 范围, const 源码范围& 目标);
/// Keeps only the first text recorded for a range since the last declaration found.
void 记录悬停文字信息(上下文& 境, const 源码范围& 范围, std::string 内容);

/// Where a resolved reference is declared: the whole file for a file, the declaration for a definition.
std::optional<源码范围> 表达式定义范围(上下文& 境, const 表达式& 式);
/// Links the reference at `范围` to its declaration and, unless it names a file, wraps it in a
/// `源码范围标注节点`.
表达式 标注引用语言服务信息(上下文& 境, const 源码范围& 范围, const 表达式& 式);
/// Records the type of a definition as the hover of its declaration, if that is found.
void 记录定义悬停(上下文& 境, 名称 文件, 名称 定义名, const 表达式& 类型);

/// The language-service file of the recorded entries, oldest first.
std::string 语言服务信息转JSON(上下文& 境);
void 写语言服务信息(上下文& 境, const std::string& 输出路径);

}  // namespace 琪
