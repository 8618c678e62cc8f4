#pragma once

#include <tsl/robin_map.h>
#include <tsl/robin_set.h>

#include "运行时支持库/原生/系统/散列.h"

namespace 琪 {

/// A flat hash map. Inserting moves its values; change one through `operator[]` or an iterator's `value()`.
template <class 键, class 值, class 散列 = std::hash<键>>
using 散列表 = tsl::robin_map<键, 值, 散列>;

template <class 键, class 散列 = std::hash<键>>
using 散列集 = tsl::robin_set<键, 散列>;

using 系统::稳定散列;

}  // namespace 琪
