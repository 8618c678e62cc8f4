#pragma once

// The vocabulary of the IR text that the code generator writes, shared by its expressions, functions and
// files. The encoding of values is the one of 运行时支持库/原生/值布局.h.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "基础/函数引用.h"
#include "基础/散列表.h"
#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

namespace 低级虚拟机 {

inline constexpr std::string_view 默认调用规范 = "ccc";
inline constexpr std::string_view 元组类型标记值 = "u0x10000000000000000";
inline constexpr std::string_view 整数类型标记值 = "u0x20000000000000000";
inline constexpr std::string_view 小数类型标记值 = "u0x30000000000000000";
inline constexpr std::string_view 字符串类型标记值 = "u0x40000000000000000";
inline constexpr std::string_view 爻类型标记值 = "u0x50000000000000000";
inline constexpr std::string_view 函数指针类型标记值 = "u0x60000000000000000";
inline constexpr std::string_view 静态指针类型标记值 = "u0x70000000000000000";
inline constexpr std::string_view 全局指针类型标记值 = "u0xc0000000000000000";
inline constexpr std::string_view 唯一构造器序数元组类型标记值 = "u0xd0000000000000000";
inline constexpr std::string_view 局部指针类型标记值 = "u0xe0000000000000000";
/// Keeps the payload word and clears the meta word.
inline constexpr std::string_view 清除类型标记值 = "u0xFFFFFFFFFFFFFFFF";
/// A 32-bit length or ordinal field.
inline constexpr std::string_view 清除长度标记值 = "u0xFFFFFFFF";
inline constexpr std::string_view 函数参数类型 = "(i128, i128)";
inline constexpr std::string_view 函数返回值类型 = "void";
inline constexpr std::string_view 函数指针类型 = "void (i128, i128)*";

/// What the functions of a file call and read, gathered while its IR is written. The runtime functions are
/// kept for the whole run, newest first; the definition cells are those of the current file.
struct 代码生成登记 {
  /// Names the runtime function with its number of arguments; a name given again keeps its place.
  void 添加外部调用(std::string_view 名, int64_t 参数数);

  std::vector<std::pair<std::string, int64_t>> 外部调用;  ///< In order of first registration.
  散列表<std::string, size_t> 外部调用位置;
  std::vector<std::string> 文件定义读取, 文件定义存储;  ///< In order of registration, repeats kept.
};

/// `名` as it stands between the double quotes of an IR name: '"' and '\' and control characters escaped.
std::string 转义名(std::string_view 名);
/// `名` quoted after the sigil: `%"名"` and `@"名"`.
std::string 局部名(std::string_view 名);
std::string 全局名(std::string_view 名);

/// A comment line of what `消息` gives, or nothing when `字节码打印调试信息` is off (`消息` is then not
/// called). Line feeds and carriage returns in it are written out, so that the comment stays one line.
void 调试写(上下文& 境, std::string& 文, 函数引用<std::string()> 消息);

/// "[n x i8]" for the bytes of `文` and its NUL.
std::string 字符串声明类型(std::string_view 文);
/// The private constant named `名` that holds the bytes of `文` and a NUL.
std::string 字符串声明(std::string_view 名, std::string_view 文);

/// The target-triple line, or nothing under `不写目标三元组`.
std::string 获取目标三元组代码(上下文& 境);
/// The module header: the triple line and the three runtime globals.
std::string 默认编译模块的信息(上下文& 境);
/// The runtime function to call for `名` on the selected target.
std::string_view 目标外部调用名称(上下文& 境, std::string_view 名);

/// The five lines that compare the payloads of `左` and `右` as `类型` under `谓词` and leave a boolean in
/// `结果`; temporaries end in `后缀`.
void 生成数值比较代码(std::string& 文, std::string_view 左, std::string_view 右, std::string_view 后缀,
                      std::string_view 类型, std::string_view 谓词, std::string_view 结果);
/// The five lines that apply `运算` to the payloads and tag the result with `标记`.
void 生成数值计算代码(std::string& 文, std::string_view 左, std::string_view 右, std::string_view 后缀,
                      std::string_view 类型, std::string_view 运算, std::string_view 标记,
                      std::string_view 结果);

/// Receives the module-level declarations that an expression needs.
using 声明接收 = 函数引用<void(std::string_view 声明)>;

/// The lines that leave the value of the single operation `式` in the local `结果`, or that perform it.
std::string 直接代码生成(上下文& 境, 声明接收 写声明, std::string_view 结果, const 表达式& 式);

/// Writes `文` and a line feed to standard output, and flushes it.
void 标准输出打印行(std::string_view 文);

/// The head of a function definition up to the jump into its entry block; for WebAssembly, the test of the
/// frame against the stack threshold comes first.
std::string 包裹函数体前(上下文& 境, bool 公开, std::string_view 函数名);
inline constexpr std::string_view 包裹函数体后 = "\n}\n";

}  // namespace 低级虚拟机
}  // namespace 琪
