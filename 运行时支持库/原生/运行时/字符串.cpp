#include <cstring>

#include "原语.h"
#include "运行时.h"

using namespace 琪::运行时;

namespace {

/// The bytes from `始` to `终`, which lie within `字节们`; substr would bring in the C++ library's throw.
std::string_view 切片(std::string_view 字节们, size_t 始, size_t 终) { return {字节们.data() + 始, 终 - 始}; }

constexpr bool 是后续字节(unsigned char 字节) { return 字节 >= 0x80 && 字节 < 0xC0; }

/// Where the character that begins at `始` ends: after the continuation bytes that follow its first byte,
/// whatever that byte is. The string primitives that cut or count characters split by this alone.
size_t 字符终点(std::string_view 字节们, size_t 始) {
  size_t 终 = 始 + 1;
  while (终 < 字节们.size() && 是后续字节(字节们[终])) ++终;
  return 终;
}

/// Whether `序数` lies in 0 to `上限`.
bool 在内(琪语值 序数, uint64_t 上限) {
  return 整数之(序数) >= 0 && static_cast<uint64_t>(整数之(序数)) <= 上限;
}

}  // namespace

琪语值 琪语_字符串相等(琪语值 甲, 琪语值 乙) { return 爻值(字节(甲) == 字节(乙)); }

琪语值 琪语_字符串拼接(琪语值 甲, 琪语值 乙) {
  const uint64_t 总长 = uint64_t{字节长度(甲)} + 字节长度(乙);
  if (总长 > 最长字节串 + 1) 报错并中止("字符串拼接结果超过运行时长度上限");
  琪语值 结果;
  char* const 去处 = 新字符串(总长, 结果);
  std::memcpy(去处, 琪语值转字符串(甲), 字节长度(甲));
  std::memcpy(去处 + 字节长度(甲), 琪语值转字符串(乙), 字节长度(乙));
  return 结果;
}

琪语值 琪语_字符串按字节在前(琪语值 甲, 琪语值 乙) {
  return 爻值(std::strcmp(琪语值转字符串(甲), 琪语值转字符串(乙)) < 0);
}

琪语值 琪语_获取通字符(琪语值 串) {
  const std::string_view 字节们 = 字节(串);
  size_t 数量 = 0;
  size_t 所需 = 0;
  for (size_t 始 = 0; 始 < 字节们.size();) {
    const size_t 终 = 字符终点(字节们, 始);
    ++数量;
    所需 += 字符串块大小(终 - 始);
    始 = 终;
  }
  确保空间(所需 + 数组形式大小(数量));
  琪语值* 元素;
  const 琪语值 结果 = 新数组形式(数量, 元素);
  // The bytes may move no more than the heap does: a primitive never collects.
  size_t 序 = 0;
  for (size_t 始 = 0; 始 < 字节们.size(); ++序) {
    const size_t 终 = 字符终点(字节们, 始);
    元素[序] = 新字符串(切片(字节们, 始, 终));
    始 = 终;
  }
  return 结果;
}

琪语值 琪语_字符串字符数(琪语值 串) {
  const std::string_view 字节们 = 字节(串);
  int64_t 数量 = 0;
  for (size_t 始 = 0; 始 < 字节们.size(); 始 = 字符终点(字节们, 始)) ++数量;
  return 整数值(数量);
}

琪语值 琪语_通字符拼接(琪语值 数组形式) {
  const 琪语值* 元素 = 槽(槽(数组形式)[0]);
  const auto 数量 = static_cast<uint64_t>(整数之(槽(数组形式)[1]));
  uint64_t 总长 = 0;
  for (uint64_t 序 = 0; 序 < 数量; ++序) {
    总长 += 字节长度(元素[序]);
    if (总长 > 最长字节串 + 1) 报错并中止("通字符拼接结果超过运行时长度上限");
  }
  琪语值 结果;
  char* 去处 = 新字符串(总长, 结果);
  for (uint64_t 序 = 0; 序 < 数量; ++序) {
    std::memcpy(去处, 琪语值转字符串(元素[序]), 字节长度(元素[序]));
    去处 += 字节长度(元素[序]);
  }
  return 结果;
}

琪语值 琪语_字符串字节长度(琪语值 串) { return 整数值(字节长度(串)); }

琪语值 琪语_字符转整数(琪语值 串, 琪语值 序数) {
  if (!在内(序数, 字节长度(串))) 报错并中止("字符串取字节：序数越界");
  return 整数值(static_cast<unsigned char>(琪语值转字符串(串)[整数之(序数)]));
}

琪语值 琪语_字节转字符串(琪语值 数) {
  if (整数之(数) < 1 || 整数之(数) > 255) 报错并中止("字节转字符串只接受一至二百五十五之间的整数");
  const char 字节 = static_cast<char>(整数之(数));
  return 新字符串({&字节, 1});
}

琪语值 琪语_是子字符串(琪语值 子串, 琪语值 串) {
  return 爻值(字节(串).find(字节(子串)) != std::string_view::npos);
}

琪语值 琪语_字符串字节数组长度(琪语值 串) { return 整数值(字节长度(串)); }

琪语值 琪语_字符串获取字节数组(琪语值 串) { return 串; }

琪语值 琪语_子字符串从字节序数开始(琪语值 串, 琪语值 序数) {
  if (!在内(序数, 字节长度(串))) 报错并中止("取子字符串：序数越界");
  return 新字符串(切片(字节(串), 整数之(序数), 字节长度(串)));
}

琪语值 琪语_字符串匹配(琪语值 串, 琪语值 序数, 琪语值 模式) {
  if (!在内(序数, 字节长度(串))) return 爻值(false);
  const std::string_view 其余 = 切片(字节(串), 整数之(序数), 字节长度(串));
  const std::string_view 样 = 字节(模式);
  return 爻值(其余.size() >= 样.size() && std::memcmp(其余.data(), 样.data(), 样.size()) == 0);
}

琪语值 琪语_字符串获取字节序数当前字符(琪语值 串, 琪语值 序数) {
  const std::string_view 字节们 = 字节(串);
  if (字节们.empty() || !在内(序数, 字节们.size() - 1)) 报错并中止("取 UTF-8 字符：序数越界");
  const auto 始 = static_cast<size_t>(整数之(序数));
  return 新字符串(切片(字节们, 始, 字符终点(字节们, 始)));
}

琪语值 琪语_字符串获取JSON字符串(琪语值 串, 琪语值 序数) {
  const std::string_view 字节们 = 字节(串);
  if (字节们.empty() || !在内(序数, 字节们.size() - 1)) 报错并中止("JSON 字符串开始序数越界");
  const auto 始 = static_cast<size_t>(整数之(序数));
  if (字节们[始] != '"') 报错并中止("JSON字符串必须以引号开始");
  size_t 终 = 始 + 1;
  while (终 < 字节们.size() && 字节们[终] != '"') 终 += 字节们[终] == '\\' ? 2 : 1;
  if (终 >= 字节们.size()) 报错并中止("JSON字符串必须以引号结束");
  确保空间(字符串块大小(终 - 始) + 32);
  琪语值 文;
  char* const 去处 = 新字符串(终 - 始 - 1, 文);
  size_t 写 = 0;
  for (size_t 读 = 始 + 1; 读 < 终; ++读) {
    char 字 = 字节们[读];
    if (字 == '\\') {
      switch (字节们[++读]) {
        case '"': 字 = '"'; break;
        case '\\': 字 = '\\'; break;
        case '/': 字 = '/'; break;
        case 'b': 字 = '\b'; break;
        case 'f': 字 = '\f'; break;
        case 'n': 字 = '\n'; break;
        case 'r': 字 = '\r'; break;
        case 't': 字 = '\t'; break;
        default: 报错并中止("JSON字符串中的转义字符不合法");
      }
    }
    去处[写++] = 字;
  }
  // The block was sized for the literal; the decoded text is as long or shorter, so the rest is given back.
  *reinterpret_cast<琪语值*>(去处 - 16) = 值(0, 元信息字(类型标记::字符串头, static_cast<uint32_t>(写 + 1)));
  std::memset(去处 + 写, 0, 终 - 始 - 写);
  琪语_当前分配指针 = 去处 - 16 + 字符串块大小(写);
  文 = 值(载荷(文), 元信息字(类型标记::堆字符串, static_cast<uint32_t>(写 + 1)));
  return 对子(文, 整数值(static_cast<int64_t>(终 - 始 + 1)));
}
