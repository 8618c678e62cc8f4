#pragma once

#include <cstdint>
#include <string_view>

namespace 琪::系统 {

/// The 64-bit FNV-1a hash of the bytes of `文`, the same in every run, for the names of files that runs
/// share.
inline uint64_t 稳定散列(std::string_view 文) {
  uint64_t 值 = 0xcbf29ce484222325;
  for (const unsigned char 字 : 文) 值 = (值 ^ 字) * 0x100000001b3;
  return 值;
}

}  // namespace 琪::系统
