#pragma once

// What the fuzz targets share: each input runs on the compiler's big stack, and a raised error or a fatal
// one is a fine answer to hostile input; only a crash, a sanitizer report or a hang is a finding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "基础/函数引用.h"
#include "基础/栈.h"
#include "基础/错误.h"

namespace 琪::模糊 {

inline std::string_view 文本(const uint8_t* 数据, size_t 长度) {
  return {reinterpret_cast<const char*>(数据), 长度};
}

inline void 运行(函数引用<void()> 动作) {
  try {
    在大栈上运行([&] {
      try {
        动作();
      } catch (const 事故&) {
      }
    });
  } catch (const 致命错误&) {
  }
}

}  // namespace 琪::模糊
