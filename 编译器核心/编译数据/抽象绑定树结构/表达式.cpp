#include "编译器核心/编译数据/抽象绑定树结构/表达式.h"

#include <algorithm>
#include <memory>

namespace 琪 {

节点构造器::节点构造器(const 节点名称& 名, size_t 子数) {
  void* 处 = operator new(sizeof(表达式::存储) + 子数 * sizeof(表达式));
  式_.体_ = new (处) 表达式::存储{名, static_cast<uint32_t>(子数)};
  std::uninitialized_default_construct_n(式_.体_->子式(), 子数);
}

表达式 节点构造器::完成() {
  表达式::存储& 体 = *式_.体_;
  for (const 表达式& 子 : 式_.子式()) {
    体.松散上界 = std::max(体.松散上界, 子.体_->松散上界);
    体.自由名.并入(子.体_->自由名);
    体.提示.并入(子.体_->提示);
  }
  if (式_.是(节点::绑定)) {
    if (体.松散上界 > 0) --体.松散上界;
    if (式_.可能名()) 体.提示.并入(名称摘要(式_.可能名()));
  } else if (式_.是(节点::绑定变量)) {
    体.松散上界 = static_cast<uint32_t>(std::clamp<int64_t>(式_.绑定序数(), 0, UINT32_MAX));
  } else if (式_.是(节点::自由变量)) {
    体.自由名 = 名称摘要(式_.变量名());
  }
  return std::move(式_);
}

// A tree can be deeper than any stack, so the dead nodes that still hold children wait in a list. It is
// linked through the slot of each one's last child, which is released first.
void 表达式::释放(存储* 体) noexcept {
  存储* 等待者 = nullptr;
  while (体) {
    if (体->子数 == 0) {
      operator delete(体);
      体 = 等待者;
      if (体) 等待者 = 体->子式()[体->子数].体_;
      continue;
    }
    存储*& 末子 = 体->子式()[--体->子数].体_;
    if (末子 && --末子->引用数 == 0) {
      存储* 子 = std::exchange(末子, 等待者);
      等待者 = std::exchange(体, 子);
    }
  }
}

表达式 式节点(const 节点名称& 名, 表达式段 子式) { return 式节点(名, 子式, {}); }

表达式 式节点(const 节点名称& 名, 表达式段 前, 表达式段 后) {
  节点构造器 式(名, 前.size() + 后.size());
  for (size_t 序 = 0; 序 < 前.size(); ++序) 式[序] = 前[序];
  for (size_t 序 = 0; 序 < 后.size(); ++序) 式[前.size() + 序] = 后[序];
  return 式.完成();
}

表达式 绑定(名称 可能名, 表达式 体) {
  节点构造器 式({节点::绑定, 可能名}, 1);
  式[0] = std::move(体);
  return 式.完成();
}

表达式 绑定变量(int64_t 序数) { return 式节点({节点::绑定变量, 序数}); }

表达式 自由变量(名称 名) { return 式节点({节点::自由变量, 名}); }

}  // namespace 琪
