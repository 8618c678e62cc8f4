#pragma once

#include <fmt/core.h>

#include <cstdint>
#include <memory>
#include <string_view>

namespace 琪 {

/// An interned text: an identifier, a path or a literal. One word, compared by address, valid while its
/// `名称表` lives. The default value is "no name", which differs from the interned empty text.
class 名称 {
 public:
  名称() = default;

  explicit operator bool() const { return 项_ != nullptr; }
  bool operator==(const 名称&) const = default;
  bool operator==(std::string_view 文) const { return 文本() == 文; }

  /// The bytes, which a NUL follows; empty for no name.
  std::string_view 文本() const { return 项_ ? std::string_view(项_->字节(), 项_->长度) : ""; }

  /// Counts the names of a table from 0, in the order in which they were interned.
  uint32_t 编号() const { return 项_->编号; }

 private:
  friend class 名称表;
  friend struct std::hash<名称>;

  struct 表项 {
    const char* 字节() const { return reinterpret_cast<const char*>(this + 1); }

    size_t 长度;
    uint32_t 编号;
    uint32_t 散列值;
  };

  explicit 名称(const 表项* 项) : 项_(项) {}

  const 表项* 项_ = nullptr;
};

/// Owns interned texts.
class 名称表 {
 public:
  名称表();
  ~名称表();

  /// The one name with these bytes.
  名称 驻留(std::string_view 文);

  /// The name with these bytes if it has been interned, else no name.
  名称 查找(std::string_view 文) const;

 private:
  struct 存储;
  std::unique_ptr<存储> 存储_;
};

}  // namespace 琪

template <>
struct std::hash<琪::名称> {
  size_t operator()(琪::名称 名) const noexcept { return 名 ? 名.项_->散列值 : 0; }
};

namespace 琪 {

/// The base of a {fmt} formatter that takes no options.
struct 无选项格式化 {
  constexpr auto parse(fmt::format_parse_context& 处) { return 处.begin(); }

  static auto 写出(std::string_view 文, fmt::format_context& 处) {
    return fmt::format_to(处.out(), "{}", 文);
  }
};

}  // namespace 琪

template <>
struct fmt::formatter<琪::名称> : 琪::无选项格式化 {
  auto format(琪::名称 名, format_context& 处) const { return 写出(名.文本(), 处); }
};
