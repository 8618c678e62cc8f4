#include "编译器核心/编译步骤/语法分析/解析栈.h"

#include <algorithm>

#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译数据/操作符/内建操作符/总集.h"
#include "编译器核心/编译数据/操作符/操作符操作.h"

namespace 琪 {

草稿串 草稿串::单个(语义标记草稿 草稿) {
  草稿串 串;
  串.节_ = new 节{};
  串.节_->片们.emplace_back(草稿);
  return 串;
}

草稿串 草稿串::连接(std::vector<片> 片们) {
  std::erase_if(片们, [](const 片& 片) { return !片.单 && 片.子.为空(); });
  if (片们.empty()) return {};
  if (片们.size() == 1 && !片们[0].单) return std::move(片们[0].子);
  草稿串 串;
  串.节_ = new 节{1, std::move(片们)};
  return 串;
}

std::vector<语义标记草稿> 草稿串::展开() const {
  std::vector<语义标记草稿> 出;
  // Ropes nest as deeply as the tree, so the walk keeps its own stack of pieces still to visit.
  std::vector<std::pair<const 节*, size_t>> 待访;
  if (节_) 待访.emplace_back(节_, 0);
  while (!待访.empty()) {
    auto& [节, 序] = 待访.back();
    if (序 == 节->片们.size()) {
      待访.pop_back();
      continue;
    }
    const 片& 片 = 节->片们[序++];
    if (片.单)
      出.push_back(片.草稿);
    else
      待访.emplace_back(片.子.节_, 0);
  }
  return 出;
}

void 草稿串::释放(节* 首) noexcept {
  std::vector<节*> 待放{首};
  while (!待放.empty()) {
    节* 节 = 待放.back();
    待放.pop_back();
    for (片& 片 : 节->片们) {
      if (片.子.节_ && --片.子.节_->引用数 == 0) 待放.push_back(片.子.节_);
      片.子.节_ = nullptr;
    }
    delete 节;
  }
}

const 栈& 栈::弹出(size_t 个数) const {
  const 栈* 处 = this;
  while (个数-- > 0) 处 = &处->格_->下;
  return *处;
}

// An operator element waits when each candidate wants a further keyword. A keyword that continues an
// instance ends the wait of the nearest waiting element: that is the one it continues whenever the elements
// above are complete; otherwise dropping it merely leaves a weaker condition.
栈 栈::压入(栈素 素) const {
  bool 是操作符 = 素.是(栈素::形::栈操作符);
  bool 等待 = 是操作符 && !素.符序们.empty() && std::all_of(素.符序们.begin(), 素.符序们.end(), [](符序 候) {
                size_t 下一 = size_t(候.序) + 2;
                return 下一 < 候.符->组.size() && 候.符->组[下一].是字符串组件();
              });
  bool 续接 = 是操作符 && std::any_of(素.符序们.begin(), 素.符序们.end(), [](符序 候) { return 候.序 >= 2; });
  const 格* 下方等待 = 格_ ? 格_->最近开放 : nullptr;
  if (续接 && 下方等待) 下方等待 = 下方等待->其下开放;
  格* 新格 =
      new 格{1, uint32_t(长度() + 1), 是操作符 || 有操作符(), std::move(素), *this, nullptr, nullptr, {}};
  新格->最近开放 = 等待 ? 新格 : 下方等待;
  新格->其下开放 = 等待 ? 下方等待 : nullptr;
  return 栈(新格);
}

栈 栈::最近开放() const {
  格* 处 = 格_ ? const_cast<格*>(格_->最近开放) : nullptr;
  if (处) ++处->引用数;
  return 栈(处);
}

栈 栈::下一开放() const {
  格* 处 = const_cast<格*>(格_->其下开放);
  if (处) ++处->引用数;
  return 栈(处);
}

// A stack can be deeper than any C++ stack, so the cells are freed in a loop down the chain.
void 栈::释放(格* 首) noexcept {
  while (首) {
    格* 下格 = std::exchange(首->下.格_, nullptr);
    delete 首;
    首 = 下格 && --下格->引用数 == 0 ? 下格 : nullptr;
  }
}

std::string 栈素表示(const 栈素& 素) {
  switch (素.种类) {
    case 栈素::形::栈操作符: {
      std::string 文 = "操作符(";
      for (size_t 序 = 0; 序 < 素.符序们.size(); ++序) {
        if (序 > 0) 文 += ",";
        文 += 操作符表示(*素.符序们[序].符);
        文 += ".";
        文 += std::to_string(素.符序们[序].序);
      }
      文 += ")：";
      if (!素.符序们.empty()) 文 += 组件表示(获取组件(*素.符序们[0].符, 素.符序们[0].序));
      return 文 + "|";
    }
    case 栈素::形::栈绑定: return fmt::format("绑定：{}|", 素.名);
    // A comma's draft shows as the sequence node that it stands for.
    case 栈素::形::栈式: return "式：" + 表达式表示(定形草稿(素.式)) + "|";
    case 栈素::形::栈文件结尾: break;
  }
  return "EOF";
}

std::string 栈表示(std::span<const 栈素> 自底向上) {
  std::string 文 = "（已反转）";
  for (size_t 序 = 0; 序 < 自底向上.size(); ++序) {
    if (序 > 0) 文 += "··";
    文 += 栈素表示(自底向上[序]);
  }
  return 文;
}

std::string 栈表示(const 栈& 栈) {
  std::vector<const 栈素*> 素们;
  for (const 琪::栈* 处 = &栈; !处->为空(); 处 = &处->下()) 素们.push_back(&处->顶());
  std::string 文 = "（已反转）";
  for (size_t 序 = 素们.size(); 序-- > 0;) {
    文 += 栈素表示(*素们[序]);
    if (序 > 0) 文 += "··";
  }
  return 文;
}

}  // namespace 琪
