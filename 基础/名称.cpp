#include "基础/名称.h"

#include <memory_resource>
#include <vector>

namespace 琪 {
namespace {

uint32_t 散列(std::string_view 文) { return static_cast<uint32_t>(std::hash<std::string_view>()(文)); }

}  // namespace

// Open addressing over the entries themselves: they already hold their hash, and none is ever removed.
struct 名称表::存储 {
  /// The slot that holds `文`, or the empty one where it belongs.
  名称& 定位(std::string_view 文, uint32_t 散列值) {
    for (size_t 位 = 散列值;; ++位) {
      名称& 槽 = 槽们[位 & (槽们.size() - 1)];
      if (!槽 || (槽.项_->散列值 == 散列值 && 槽 == 文)) return 槽;
    }
  }

  void 扩容() {
    std::vector<名称> 旧槽们(槽们.size() * 2);
    槽们.swap(旧槽们);
    for (名称 名 : 旧槽们) {
      if (名) 定位(名.文本(), 名.项_->散列值) = 名;
    }
  }

  名称 新建(std::string_view 文, uint32_t 散列值) {
    void* 处 = 内存.allocate(sizeof(名称::表项) + 文.size() + 1, alignof(名称::表项));
    auto* 项 = new (处) 名称::表项{文.size(), 个数++, 散列值};
    char* 字节 = reinterpret_cast<char*>(项 + 1);
    字节[文.copy(字节, 文.size())] = '\0';
    return 名称(项);
  }

  std::pmr::monotonic_buffer_resource 内存;
  std::vector<名称> 槽们{1024};
  uint32_t 个数 = 0;
};

名称表::名称表() : 存储_(std::make_unique<存储>()) {}
名称表::~名称表() = default;

名称 名称表::驻留(std::string_view 文) {
  if (存储_->个数 >= 存储_->槽们.size() / 2) 存储_->扩容();
  uint32_t 散列值 = 散列(文);
  名称& 槽 = 存储_->定位(文, 散列值);
  if (!槽) 槽 = 存储_->新建(文, 散列值);
  return 槽;
}

名称 名称表::查找(std::string_view 文) const { return 存储_->定位(文, 散列(文)); }

}  // namespace 琪
