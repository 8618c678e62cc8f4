#pragma once

// Reading trees and the leaf values inside them token by token from JSON text.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "基础/癸象读者.h"
#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

namespace 琪 {

class 上下文;

/// The reader of one JSON text of trees. A text is read in one pass, and its first failure is the one that
/// checking each object's whole shape before anything inside it would meet: the text's syntax, then the
/// outermost object of the wrong shape, then the value that was being read.
class 抽象语法读者 {
 public:
  static constexpr size_t 无起点 = SIZE_MAX;

  /// The objects whose shape is checked before what they hold.
  enum class 层种 : uint8_t { 式节点, 绑定, 树组条目 };

  抽象语法读者(上下文& 境, std::string_view 文本) : 境_(境), 全文_(文本), 读者_(文本) {}

  上下文& 境() { return 境_; }
  癸象读者& 读者() { return 读者_; }
  size_t 位置() const { return 读者_.位置(); }

  /// Opens an object at `起点`; a wrong shape reports `消息` with the value at `报告起点`.
  void 进入(层种 种, size_t 起点, std::string_view 消息, size_t 报告起点) {
    层们_.push_back({种, 起点, 无起点, 消息, 报告起点});
  }
  void 离开() { 层们_.pop_back(); }
  /// Marks where the value that the innermost object holds, and that is read next, begins.
  void 读子(size_t 起点) { 层们_.back().子起点 = 起点; }

  /// Raises the first failure of the text, given that the value being read fails with `消息` and, unless
  /// `起点` is `无起点`, the text of the value there.
  [[noreturn]] void 失败(std::string_view 消息, size_t 起点 = 无起点);

  /// Fails unless only blanks are left.
  void 读完();

  /// An integer, with the sign that the writer gives negative numbers.
  std::optional<int64_t> 取整数();
  std::optional<double> 取小数();

 private:
  struct 层 {
    层种 种;
    size_t 起点;
    size_t 子起点;
    std::string_view 消息;
    size_t 报告起点;
  };

  size_t 跳过(size_t 起点) const;
  /// Where the object ends if its shape is sound, from its start or from the end of the value it is reading.
  std::optional<size_t> 全形(const 层& 此) const;
  std::optional<size_t> 尾形(const 层& 此, size_t 子止) const;

  上下文& 境_;
  std::string_view 全文_;
  癸象读者 读者_;
  std::vector<层> 层们_;
};

/// A string or null, as a name hint or no name.
名称 可能字符串反序列化(抽象语法读者& 读);
内建常量 内建常量反序列化(抽象语法读者& 读);
参数形式 参式反序列化(抽象语法读者& 读);
定义透明性 定义透明性反序列化(抽象语法读者& 读);
结构名称操作 结构名称操作反序列化(抽象语法读者& 读);

/// Reads the kind of a node in the innermost object, which is a `式节点`.
节点名称 节点名称反序列化(抽象语法读者& 读);

}  // namespace 琪
