#pragma once

#include <tsl/robin_map.h>
#include <tsl/robin_set.h>

#include <cstdint>
#include <string_view>

namespace 琪 {

/// A flat hash map. Inserting moves its values; change one through `operator[]` or an iterator's `value()`.
template <class 键, class 值, class 散列 = std::hash<键>>
using 散列表 = tsl::robin_map<键, 值, 散列>;

template <class 键, class 散列 = std::hash<键>>
using 散列集 = tsl::robin_set<键, 散列>;

/// The 64-bit FNV-1a hash of the bytes of `文`, the same in every run, for the names of files that runs
/// share.
inline uint64_t 稳定散列(std::string_view 文) {
  uint64_t 值 = 0xcbf29ce484222325;
  for (const unsigned char 字 : 文) 值 = (值 ^ 字) * 0x100000001b3;
  return 值;
}

}  // namespace 琪
