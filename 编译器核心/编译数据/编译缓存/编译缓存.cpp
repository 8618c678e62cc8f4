/*
 * Keeps each parsed tree group in `表_`, which owns it under its cache path, with a faster index
 * from stage and source file to the same group. A lookup tries the index, then the path, and only
 * then reads and parses the file. Writes pass through the same memo, so a later read in the run
 * gets the group without touching the disk. The output path function must be set before a path is
 * computed, or the table raises.
 */
#include "编译器核心/编译数据/编译缓存/编译缓存.h"

#include "基础/文件.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/抽象语法树/序列化/序列化总集.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"

namespace 琪 {

已读树组::已读树组(表达式树组 组) : 组_(std::move(组)) {
  首位_.reserve(组_.size());
  // `emplace` leaves an existing entry alone, so a repeated name keeps its first position: the
  // names 甲, 乙, 甲 give 甲 → 0 and 乙 → 1.
  for (size_t 序 = 0; 序 < 组_.size(); ++序) 首位_.emplace(组_[序].名, 序);
}

std::optional<size_t> 已读树组::投影(名称 名) const {
  auto 处 = 首位_.find(名);
  if (处 == 首位_.end()) return {};
  return 处->second;
}

void 树组缓存表::设定输出路径(输出路径函数 输出路径) {
  输出路径_ = std::move(输出路径);
  // The index answers for the old paths, so it must go. `表_` is keyed by the full path and stays,
  // so a return to earlier paths finds their groups already parsed.
  索引_.clear();
}

std::string 树组缓存表::缓存文件路径(名称 源文件, std::string_view 阶段) const {
  if (!输出路径_) 发生事故("编译缓存未设定输出路径：{}", 源文件);
  return fmt::format("{}.{}.json", 输出路径_(源文件.文本()), 阶段);
}

已读树组*& 树组缓存表::索引项(名称 源文件, std::string_view 阶段) {
  for (auto& [名, 表] : 索引_) {
    if (名 == 阶段) return 表[源文件];
  }
  return 索引_.emplace_back(std::string(阶段), 散列表<名称, 已读树组*>()).second[源文件];
}

const 已读树组& 树组缓存表::读取(名称 源文件, std::string_view 阶段) {
  已读树组*& 项 = 索引项(源文件, 阶段);
  if (项) return *项;
  std::string 路径 = 缓存文件路径(源文件, 阶段);
  auto 处 = 表_.find(路径);
  if (处 == 表_.end()) {
    粗略调试打印行(境_, "| | 正在从缓存加载{}：{}", 阶段, 源文件);
    auto 组 = std::make_unique<已读树组>(表达式树组反序列化(境_, 读文件(路径)));
    处 = 表_.emplace(std::move(路径), std::move(组)).first;
  }
  return *(项 = 处->second.get());
}

表达式树组 树组缓存表::读取检查后定义类型(名称 源文件) {
  已读树组*& 项 = 索引项(源文件, 阶段名::检查后定义);
  if (项) return 项->组();
  std::string 路径 = 缓存文件路径(源文件, 阶段名::检查后定义);
  if (auto 处 = 表_.find(路径); 处 != 表_.end()) return (项 = 处->second.get())->组();
  粗略调试打印行(境_, "| | 正在从缓存加载{}：{}", 阶段名::检查后定义, 源文件);
  // The index slot stays null here, so a later `读取` still loads the whole definitions instead of
  // this types-only group.
  return 检查后定义组反序列化仅类型(境_, 读文件(路径));
}

void 树组缓存表::记下(名称 源文件, std::string_view 阶段, 表达式树组 组) {
  std::string 路径 = 缓存文件路径(源文件, 阶段);
  auto 新组 = std::make_unique<已读树组>(std::move(组));
  索引项(源文件, 阶段) = 新组.get();
  表_.insert_or_assign(std::move(路径), std::move(新组));
}

void 树组缓存表::写入(名称 源文件, std::string_view 阶段, 表达式树组 组) {
  std::string 路径 = 缓存文件路径(源文件, 阶段);
  // The text is made first because the next step moves `组` away.
  std::string 文本 = 表达式树组序列化(组);
  记下(源文件, 阶段, std::move(组));
  写文件(路径, 文本);
  记下写入(路径);
}

bool 树组缓存表::存在(名称 源文件, std::string_view 阶段) {
  const bool 有 = 路径存在(缓存文件路径(源文件, 阶段));
  编译调试打印行(境_, "cache_file_exist", [&] {
    return fmt::format("缓存存在吗：{}{}{}{}", 有 ? "阳" : "阴", 源文件, 阶段, 缓存文件路径(源文件, 阶段));
  });
  return 有;
}

std::vector<名称> 树组缓存表::读串列(名称 源文件, std::string_view 阶段) {
  std::vector<名称> 串们;
  for (const 文件定义& 项 : 读取(源文件, 阶段).组()) 串们.push_back(项.名);
  return 串们;
}

void 树组缓存表::写串列(名称 源文件, std::string_view 阶段, std::span<const 名称> 串们) {
  表达式树组 组;
  组.reserve(串们.size());
  // `读串列` looks at the names alone, so one placeholder serves as the value of every entry.
  const 表达式 待定 = 式节点(节点::待定节点);
  for (名称 串 : 串们) 组.push_back({串, true, 待定});
  写入(源文件, 阶段, std::move(组));
}

void 树组缓存表::记下写入(const std::string& 路径) { 写入次序_.insert_or_assign(路径, ++写入数_); }

std::optional<uint64_t> 树组缓存表::写入次序(const std::string& 路径) const {
  auto 处 = 写入次序_.find(路径);
  if (处 == 写入次序_.end()) return {};
  return 处->second;
}

const 已读树组& 读检查后定义(上下文& 境, 名称 源文件) {
  return 境.部件<树组缓存表>().读取(源文件, "检查后定义");
}

表达式树组 读检查后定义类型(上下文& 境, 名称 源文件) {
  return 境.部件<树组缓存表>().读取检查后定义类型(源文件);
}

}  // namespace 琪
