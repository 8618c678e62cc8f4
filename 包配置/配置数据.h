#pragma once

// The values of package description files, and the package record that they describe.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace 琪 {

struct 配置项;

/// The value of one field of a package description file, as the configuration reader decodes it.
struct 配置值 {
  enum class 类 : uint8_t { 空, 爻, 整数, 小数, 字符串, 符号, 列, 典 };

  static 配置值 爻值(bool 值);
  static 配置值 整数值(int64_t 值);
  static 配置值 小数值(double 值);
  static 配置值 字符串值(std::string 文);
  static 配置值 符号值(std::string 文);
  static 配置值 列值(std::vector<配置值> 列);
  static 配置值 典值(std::vector<配置项> 典);

  类 种类 = 类::空;
  bool 爻 = false;
  int64_t 整数 = 0;
  double 小数 = 0;
  /// The text of a string or a symbol.
  std::string 文;
  std::vector<配置值> 列;
  std::vector<配置项> 典;
};

struct 配置项 {
  std::string 名;
  配置值 值;
};

inline 配置值 配置值::爻值(bool 值) { return {.种类 = 类::爻, .爻 = 值}; }
inline 配置值 配置值::整数值(int64_t 值) { return {.种类 = 类::整数, .整数 = 值}; }
inline 配置值 配置值::小数值(double 值) { return {.种类 = 类::小数, .小数 = 值}; }
inline 配置值 配置值::字符串值(std::string 文) { return {.种类 = 类::字符串, .文 = std::move(文)}; }
inline 配置值 配置值::符号值(std::string 文) { return {.种类 = 类::符号, .文 = std::move(文)}; }
inline 配置值 配置值::列值(std::vector<配置值> 列) { return {.种类 = 类::列, .列 = std::move(列)}; }
inline 配置值 配置值::典值(std::vector<配置项> 典) { return {.种类 = 类::典, .典 = std::move(典)}; }

/// A dictionary: its fields in source order, no name twice. The decoded description file is one too.
using 配置典 = std::vector<配置项>;
using 配置根典 = 配置典;

/// The class name that type-mismatch messages end with: "空", "爻", "整数", …, "典".
std::string_view 配置值类名(const 配置值& 值);

/// A declared dependency; no owner when it was written as a bare package name.
struct 包引用 {
  std::optional<std::string> 所有者;
  std::string 包名;
};

/// A library has no entries and the empty file name.
struct 包类型 {
  bool 为库 = true;
  std::vector<std::string> 入口;
  std::string 文件名;
};

/// Paths relative to the package folder, as written.
struct 原生配置 {
  std::vector<std::string> 源文件;
  std::vector<std::string> 包含目录;
};

struct 包元数据 {
  std::string 所有者;
  std::string 版本;
  std::string 简介;
  /// The ".汉语.md" text first, then the ".文言.md" one.
  std::vector<std::string> 说明;
  std::vector<std::string> 系统库;
};

/// A package description file once every field has passed its rules.
struct 包 {
  /// The short name of the description file.
  std::string 名;
  std::vector<包引用> 依赖;
  包类型 种类;
  原生配置 原生;
  包元数据 资料;

  bool 为库() const { return 种类.为库; }
  /// The entries of an executable; none for a library.
  const std::vector<std::string>& 入口() const { return 种类.入口; }
  /// The file name of an executable; "" for a library.
  const std::string& 程序() const { return 种类.文件名; }
};

/// The outcome of a parse that does not raise: the package, or the message of the error that stopped it.
struct 包解析结果 {
  std::optional<包> 包值;
  std::string 错误;
};

}  // namespace 琪
