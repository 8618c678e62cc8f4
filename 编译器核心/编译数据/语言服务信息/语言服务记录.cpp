/*
 * Locates the names of the compiled file by searching its text forward with two byte cursors, and
 * gathers links and hovers for the ranges found, all in one record held by the context. Names must
 * be asked for in source order, since a hit moves the cursor past itself while a miss leaves it in
 * place. A declaration found resets the state for what follows it.
 */
#include "编译器核心/编译数据/语言服务信息/语言服务记录.h"

#include <algorithm>

#include "基础/文件.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/语言服务信息/悬停类型文字.h"

namespace 琪 {
namespace {

// The result depends on the order of the arguments, so a pair and its reverse normally hash apart,
// as a plain xor would not.
size_t 混合(size_t 种子, size_t 值) { return 种子 ^ (值 + 0x9e3779b97f4a7c15 + (种子 << 6) + (种子 >> 2)); }

语言服务记录& 记录(上下文& 境) { return 境.部件<语言服务记录>(); }

源码索引& 文件源码(语言服务记录& 录, 名称 文件) {
  auto 处 = 录.源码们.find(文件);
  if (处 == 录.源码们.end()) {
    处 = 录.源码们.emplace(文件, std::make_shared<源码索引>(读文件(std::string(文件.文本())))).first;
  }
  return *处->second;
}

std::optional<源码名称范围> 查找下个(上下文& 境, 源码搜索种类 种, 名称 名) {
  语言服务记录& 录 = 记录(境);
  const 名称 源码名 = 源码书写名(境, 名);
  const auto 果 = 录.当前源码->寻找(种, 录.当前文件, 源码名.文本(), 录.名称搜索位置);
  if (!果) return std::nullopt;
  录.名称搜索位置 = 果->之后;
  return 源码名称范围{源码名, 果->范围};
}

void 添加信息(语言服务记录& 录, 语言服务信息 信息) {
  // A start equal to the last one keeps the order; (3,2) after (3,5) clears the flag.
  if (!录.信息们.empty() && 源码范围开始早于(信息.范围, 录.信息们.back().范围)) 录.信息有序 = false;
  录.信息们.push_back(std::move(信息));
}

/// Drops the entries that do not start before `范围`.
void 剪除信息(语言服务记录& 录, const 源码范围& 范围) {
  const auto 不早于 = [&](const 语言服务信息& 信息) { return !源码范围开始早于(信息.范围, 范围); };
  // The flag stays false after this, even if the survivors are in order, until a file is prepared
  // again.
  if (!录.信息有序) {
    std::erase_if(录.信息们, 不早于);
    return;
  }
  while (!录.信息们.empty() && 不早于(录.信息们.back())) 录.信息们.pop_back();
}

}  // namespace

size_t 源码范围散列::operator()(const 源码范围& 范围) const noexcept {
  size_t 值 = std::hash<名称>()(范围.文件);
  for (const int32_t 数 : {范围.起始行, 范围.起始列, 范围.结束行, 范围.结束列})
    值 = 混合(值, size_t(uint32_t(数)));
  return 值;
}

size_t 定义键散列::operator()(const std::pair<名称, 名称>& 键) const noexcept {
  return 混合(std::hash<名称>()(键.first), std::hash<名称>()(键.second));
}

bool 源码范围开始早于(const 源码范围& 甲, const 源码范围& 乙) {
  return 甲.起始行 < 乙.起始行 || (甲.起始行 == 乙.起始行 && 甲.起始列 < 乙.起始列);
}

std::string_view 去除名称末尾序数(std::string_view 名) {
  // A digit byte is never part of another character, so the last bytes are the last characters.
  while (!名.empty() && 名.back() >= '0' && 名.back() <= '9') 名.remove_suffix(1);
  return 名;
}

名称 源码书写名(上下文& 境, 名称 名) {
  // A name of the program keeps its digits, as in 「x1」.
  return 境.是序数名(名) ? 境.名(去除名称末尾序数(名.文本())) : 名;
}

void 准备语言服务信息(上下文& 境, 名称 源文件) {
  准备语言服务信息(境, 源文件, 读文件(std::string(源文件.文本())));
}

void 准备语言服务信息(上下文& 境, 名称 源文件, std::string 源码文本) {
  语言服务记录& 录 = 记录(境);
  auto 源码 = std::make_shared<源码索引>(std::move(源码文本));
  // Shared with the current text, so lookups by this path search the same index instead of reading
  // the file again.
  录.源码们[源文件] = 源码;
  录.当前文件 = 源文件;
  录.信息们.clear();
  录.信息有序 = true;
  录.当前源码 = std::move(源码);
  录.名称搜索位置 = 0;
  录.定义搜索位置 = 0;
  录.当前悬停范围.clear();
}

std::optional<源码名称范围> 查找下个名称源码范围(上下文& 境, 名称 名) {
  return 查找下个(境, 源码搜索种类::名称, 名);
}

std::optional<源码名称范围> 查找下个绑定源码范围(上下文& 境, 名称 名) {
  return 查找下个(境, 源码搜索种类::绑定, 名);
}

std::optional<源码范围> 查找并记录当前定义范围(上下文& 境, 名称 定义名) {
  语言服务记录& 录 = 记录(境);
  // Searched as given, with no trailing digits removed, unlike the names of the other cursor.
  const auto 果 = 录.当前源码->寻找(源码搜索种类::声明, 录.当前文件, 定义名.文本(), 录.定义搜索位置);
  if (!果) return std::nullopt;
  录.定义搜索位置 = 果->之后;
  // This may also move the name cursor back, when references beyond the declaration were already
  // found.
  录.名称搜索位置 = 果->之后;
  录.当前悬停范围.clear();
  剪除信息(录, 果->范围);
  录.定义范围缓存[{录.当前文件, 定义名}] = 果->范围;
  return 果->范围;
}

std::optional<源码范围> 查找文件定义范围(上下文& 境, 名称 文件, 名称 定义名) {
  语言服务记录& 录 = 记录(境);
  if (const auto 处 = 录.定义范围缓存.find({文件, 定义名}); 处 != 录.定义范围缓存.end()) return 处->second;
  const auto 果 = 文件源码(录, 文件).寻找(源码搜索种类::声明, 文件, 定义名.文本(), 0);
  // A miss is not cached, so asking again searches again.
  if (!果) return std::nullopt;
  录.定义范围缓存.emplace(std::pair{文件, 定义名}, 果->范围);
  return 果->范围;
}

void 记录定义位置信息(上下文& 境, const 源码范围& 范围, const 源码范围& 目标) {
  添加信息(记录(境), {语言服务信息::种类::定义位置信息, 范围, 目标, {}});
}

void 记录悬停文字信息(上下文& 境, const 源码范围& 范围, std::string 内容) {
  语言服务记录& 录 = 记录(境);
  if (!录.当前悬停范围.insert(范围).second) return;
  添加信息(录, {语言服务信息::种类::悬停文字信息, 范围, {}, std::move(内容)});
}

std::optional<源码范围> 表达式定义范围(上下文& 境, const 表达式& 式) {
  if (式.是(节点::文件引用节点, 0)) return 源码范围{式->串()};
  if (式.是(节点::文件定义引用节点, 0)) return 查找文件定义范围(境, 式->文件名(), 式->定义名());
  return std::nullopt;
}

表达式 标注引用语言服务信息(上下文& 境, const 源码范围& 范围, const 表达式& 式) {
  // Without a declaration only the link is missing; the expression is still wrapped below.
  if (const auto 目标 = 表达式定义范围(境, 式)) 记录定义位置信息(境, 范围, *目标);
  if (式.是(节点::文件引用节点, 0)) return 式;
  return 式节点({节点::源码范围标注节点, 境.保管(范围)}, {式});
}

void 记录定义悬停(上下文& 境, 名称 文件, 名称 定义名, const 表达式& 类型) {
  // Call this after the declaration is found by cursor, which would drop a hover recorded earlier
  // at that range.
  if (const auto 范围 = 查找文件定义范围(境, 文件, 定义名)) 记录悬停文字信息(境, *范围, 悬停类型文字(类型));
}

}  // namespace 琪
