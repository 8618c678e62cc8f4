#pragma once

// What name resolution asks of the language-service record of the file being compiled. The record keeps one
// cursor for declarations and one for names in the file's text, so the searches must come in source order.

#include <optional>

#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

/// A name as the source writes it, and where.
struct 源码名称范围 {
  名称 源码名;
  源码范围 范围;
};

/// Finds the declaration of `定义名` after the last one found, and moves both cursors past it.
std::optional<源码范围> 查找并记录当前定义范围(上下文& 境, 名称 定义名);
/// Finds the next use of `名`, less its trailing digits, and moves the name cursor past it.
std::optional<源码名称范围> 查找下个名称源码范围(上下文& 境, 名称 名);
/// The same for the next place where `名` is bound.
std::optional<源码名称范围> 查找下个绑定源码范围(上下文& 境, 名称 名);
名称 去除名称末尾序数(上下文& 境, 名称 名);
/// Links `范围` to the definition or file that `式` refers to, and gives `式` annotated with `范围`; a bare
/// file reference stays bare.
表达式 标注引用语言服务信息(上下文& 境, const 源码范围& 范围, const 表达式& 式);
void 记录定义位置信息(上下文& 境, const 源码范围& 范围, const 源码范围& 目标);

}  // namespace 琪
