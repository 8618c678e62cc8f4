/*
 * Writes binary arithmetic and comparisons on tagged 128-bit values as five IR lines: two
 * truncations, the operation, a widening and the tagging. Both entry points share one helper and
 * differ in the operation text, the type of the short result and the tag.
 */
#include <fmt/format.h>

#include "编译器核心/编译步骤/代码生成/代码生成内部.h"

namespace 琪::低级虚拟机 {
namespace {

// The payloads of both operands as `类型`, then `运算行`, whose result widens with zero bits.
void 生成数值代码(std::string& 文, std::string_view 左, std::string_view 右, std::string_view 后缀,
                  std::string_view 类型, std::string_view 运算行, std::string_view 短类型,
                  std::string_view 标记, std::string_view 结果) {
  // IR locals are assigned once per function, so the suffix must be new for each operation in it.
  const std::string 左值 = 局部名(fmt::format("左值{}", 后缀));
  const std::string 右值 = 局部名(fmt::format("右值{}", 后缀));
  const std::string 短值 = 局部名(fmt::format("短结果值{}", 后缀));
  const std::string 长值 = 局部名(fmt::format("长结果值{}", 后缀));
  auto 出 = std::back_inserter(文);
  fmt::format_to(出, "{} = trunc i128 {} to {}\n", 左值, 局部名(左), 类型);
  fmt::format_to(出, "{} = trunc i128 {} to {}\n", 右值, 局部名(右), 类型);
  fmt::format_to(出, "{} = {} {} {}, {}\n", 短值, 运算行, 类型, 左值, 右值);
  // Zero extension keeps the upper word clear for the tag: an `i64` result of -1 fills only the
  // low word, where sign extension would overwrite the tag's bits. With the integer tag, 3 + 4
  // ends as 0x20000000000000007.
  fmt::format_to(出, "{} = zext {} {} to i128\n", 长值, 短类型, 短值);
  fmt::format_to(出, "{} = or i128 {}, {}\n", 局部名(结果), 长值, 标记);
}

}  // namespace

void 生成数值比较代码(std::string& 文, std::string_view 左, std::string_view 右, std::string_view 后缀,
                      std::string_view 类型, std::string_view 谓词, std::string_view 结果) {
  // A comparison yields `i1` whatever the operand type, so true becomes 0x50000000000000001.
  生成数值代码(文, 左, 右, 后缀, 类型, fmt::format("icmp {}", 谓词), "i1", 爻类型标记值, 结果);
}

void 生成数值计算代码(std::string& 文, std::string_view 左, std::string_view 右, std::string_view 后缀,
                      std::string_view 类型, std::string_view 运算, std::string_view 标记,
                      std::string_view 结果) {
  生成数值代码(文, 左, 右, 后缀, 类型, 运算, 类型, 标记, 结果);
}

}  // namespace 琪::低级虚拟机
