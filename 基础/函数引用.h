#pragma once

#include <type_traits>
#include <utility>

namespace 琪 {

template <class 签名>
class 函数引用;

/// A borrowed callable, for parameters: two words, no allocation. It must not outlive what it refers to.
template <class 果, class... 参>
class 函数引用<果(参...)> {
 public:
  template <class 函>
  requires(!std::is_same_v<函, 函数引用> && std::is_invocable_r_v<果, const 函&, 参...>)
      函数引用(const 函& 函数)
      : 对象_(static_cast<const void*>(&函数)), 调用_([](const void* 对象, 参... 参数) -> 果 {
          return (*static_cast<const 函*>(对象))(std::forward<参>(参数)...);
        }) {}

  果 operator()(参... 参数) const { return 调用_(对象_, std::forward<参>(参数)...); }

 private:
  const void* 对象_;
  果 (*调用_)(const void*, 参...);
};

}  // namespace 琪
