// The reader finds its first failure in one pass; this checks it against a reader that first builds the whole
// JSON value and then checks each object's shape before anything inside it, on randomly damaged texts.

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <variant>

#include "tests/支持/环境.h"
#include "基础/癸象读者.h"
#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/抽象语法树/序列化/序列化总集.h"

namespace 琪::测试 {
namespace {

/// A JSON value read from canonical text, with the text it spans.
struct 值 {
  char 种;  // n b i f s a o
  // A view into the canonical text, which must outlive the whole tree of values. Failure messages
  // quote this span.
  std::string_view 原文;
  std::string 串;
  std::vector<值> 元素;
  /// An object's members: their keys and their values.
  std::vector<std::string> 键们;
  std::vector<值> 成员;
};

// Relies on well-formed canonical text: it skips no whitespace and has no failure messages of its
// own. Nested values are read by calling 读 again, with 位_ left just past each one.
class 值读者 {
 public:
  explicit 值读者(std::string_view 文) : 文_(文) {}

  值 读() {
    const size_t 起 = 位_;
    值 果{};
    const char 首 = 文_[位_];
    if (首 == '{' || 首 == '[') {
      ++位_;
      果.种 = 首 == '{' ? 'o' : 'a';
      while (文_[位_] != '}' && 文_[位_] != ']') {
        // The comma is consumed at the start of the next round, so the first element needs no
        // special case.
        if (文_[位_] == ',') ++位_;
        if (果.种 == 'o') {
          果.键们.push_back(读().串);
          ++位_;  // :
          果.成员.push_back(读());
        } else {
          果.元素.push_back(读());
        }
      }
      ++位_;
    } else if (首 == '"') {
      癸象读者 读者(文_.substr(位_));
      果.串 = std::string(*读者.取字符串());
      果.种 = 's';
      位_ += 读者.位置();
    } else {
      const size_t 止 = 文_.find_first_of(",]}", 位_);
      const std::string_view 词 = 文_.substr(位_, 止 - 位_);
      // A point decides between the number kinds: 2.5 becomes f, 1 becomes i.
      果.种 = 词 == "null" ? 'n' : 词 == "true" || 词 == "false" ? 'b' : 词.find('.') != 词.npos ? 'f' : 'i';
      位_ = 止;
    }
    果.原文 = 文_.substr(起, 位_ - 起);
    return 果;
  }

 private:
  std::string_view 文_;
  size_t 位_ = 0;
};

// The parameter hides the type of the same name, which is why the functions below spell the type
// as 琪::测试::值.
[[noreturn]] void 错(std::string_view 消息, const 值* 值 = nullptr) {
  发生事故("{}{}", 消息, 值 ? 值->原文 : "");
}

bool 是串(const 值& 值, std::string_view 串) { return 值.种 == 's' && 值.串 == 串; }

// A node name is a bare string when it has no fields, otherwise an object whose first key is 名称,
// followed by the fields in exactly the listed order.
void 参考节点名称(const 值& 值) {
  static const std::vector<std::string_view> 无字段{"空缺", "函数调用", "箭头类型节点"};
  if (值.种 == 's') {
    if (值.串 == "隐式派类型节点" || std::count(无字段.begin(), 无字段.end(), 值.串)) return;
    错("不识别的癸象表达式：", &值);
  }
  if (值.种 != 'o' || 值.成员.empty() || 值.键们[0] != "名称") 错("不识别的癸象表达式：", &值);
  const 琪::测试::值& 名 = 值.成员[0];
  // Each field's key with the kind its value must have: i and s as in 种, p for a parameter form, l
  // for a list of strings.
  std::vector<std::pair<std::string_view, char>> 字段们;
  if (是串(名, "整数节点")) {
    字段们 = {{"数", 'i'}};
  } else if (是串(名, "参数节点")) {
    字段们 = {{"参式", 'p'}};
  } else if (是串(名, "表达式树组节点")) {
    字段们 = {{"串", 'l'}};
  } else if (是串(名, "文件定义引用节点")) {
    字段们 = {{"文件名", 's'}, {"定义名", 's'}, {"序数", 'i'}};
  } else {
    错("不识别的癸象表达式：", &值);
  }
  // Each field is settled before the next is looked at. A wrong parameter form or list element has
  // its own message, without the quoted object.
  for (size_t 序 = 0; 序 < 字段们.size(); ++序) {
    if (序 + 1 >= 值.成员.size() || 值.键们[序 + 1] != 字段们[序].first) 错("不识别的癸象表达式：", &值);
    const 琪::测试::值& 字段 = 值.成员[序 + 1];
    switch (字段们[序].second) {
      case 'p':
        if (!是串(字段, "显式") && !是串(字段, "隐式") && !是串(字段, "合并")) 错("未有97");
        break;
      case 'l':
        if (字段.种 != 'a') 错("不识别的癸象表达式：", &值);
        for (const 琪::测试::值& 元 : 字段.元素) {
          if (元.种 != 's') 错("对象格式不正确232");
        }
        break;
      default:
        if (字段.种 != 字段们[序].second) 错("不识别的癸象表达式：", &值);
    }
  }
  // Surplus members are noticed last: {"名称":"参数节点","参式":"x","又":1} fails with 未有97, not with the
  // quoted object.
  if (值.成员.size() != 字段们.size() + 1) 错("不识别的癸象表达式：", &值);
}

// An integer or a string is a complete tree. For an object, the outer shape is judged before its
// parts, and a failure quotes the innermost object whose shape is wrong.
void 参考树(const 值& 值) {
  if (值.种 == 'i' || 值.种 == 's') return;
  if (值.种 == 'o' && !值.成员.empty() && 值.键们[0] == "类型") {
    const auto& 成 = 值.成员;
    const auto& 键 = 值.键们;
    if (是串(成[0], "绑定")) {
      if (成.size() != 3 || 键[1] != "可能名" || 键[2] != "绑定体") 错("无法解析癸象(718)：", &值);
      if (成[1].种 != 'n' && 成[1].种 != 's') 错("期待可能字符串");
      return 参考树(成[2]);
    }
    if (是串(成[0], "式节点")) {
      // 参数 must be an array before the node name is examined, so with both wrong the message is
      // 718 for this object.
      if (成.size() != 3 || 键[1] != "节点名称" || 键[2] != "参数" || 成[2].种 != 'a')
        错("无法解析癸象(718)：", &值);
      参考节点名称(成[1]);
      for (const 琪::测试::值& 子 : 成[2].元素) 参考树(子);
      return;
    }
  }
  错("无法解析癸象(718)：", &值);
}

void 参考树组(const 值& 值) {
  if (值.种 != 'o') 错("无法解析癸象树组：", &值);
  // An entry's tree is checked to its end before the next entry's shape. A misshapen entry is
  // reported with the text of the whole group, not its own.
  for (const 琪::测试::值& 项 : 值.成员) {
    if (项.种 != 'o' || 项.成员.size() != 2 || 项.键们[0] != "公开性" || 项.成员[0].种 != 'b' ||
        项.键们[1] != "内容")
      错("无法解析癸象(742)：", &值);
    参考树(项.成员[1]);
  }
}

std::string 参考消息(std::string_view 文本, bool 树组) {
  return 事故消息([&] {
    // The tree of values points into 规范, so it has to stay alive until the check has finished.
    const std::string 规范 = 癸象规范文本(文本);
    const 值 根 = 值读者(规范).读();
    树组 ? 参考树组(根) : 参考树(根);
  });
}

/// Tokens of canonical text, and damage that keeps the text well formed.
std::string 损坏(std::string 文本, std::mt19937& 随机) {
  const char* const 词们[] = {"\"类型\"",     "\"式节点\"", "\"绑定\"",     "\"参数\"",
                              "\"节点名称\"", "\"名称\"",   "\"整数节点\"", "\"数\"",
                              "\"x\"",        "\"可能名\"", "\"绑定体\"",   "\"串\"",
                              "\"公开性\"",   "\"内容\"",   "\"参式\"",     "\"合并\""};
  const char* const 值们[] = {"1", "0", "2.5", "null", "true", "\"s\"", "[]", "{}", "[1]"};
  // One to three changes. The positions are collected anew each time because the previous change
  // may have shifted them.
  for (int 次 = 1 + int(随机() % 3); 次 > 0; --次) {
    // The strings, and the numbers and nulls outside them; the samples hold no escapes.
    std::vector<std::pair<size_t, size_t>> 串们, 数们, 关们;
    for (size_t 位 = 0; 位 < 文本.size(); ++位) {
      if (文本[位] == '"') {
        const size_t 止 = 文本.find('"', 位 + 1) + 1;
        串们.emplace_back(位, 止);
        // Jumping to the closing quote keeps digits inside strings out of 数们; the loop's own
        // increment then steps past it.
        位 = 止 - 1;
      } else if (std::isdigit(static_cast<unsigned char>(文本[位])) || 文本.compare(位, 4, "null") == 0) {
        const size_t 止 = 文本.find_first_of(",]}", 位);
        数们.emplace_back(位, 止);
        位 = 止 - 1;
      } else if (文本[位] == '}') {
        关们.emplace_back(位, 位);
      }
    }
    // Each list is picked about a third of the time. The reference binds to the list itself, so
    // the address comparisons below can tell which one it is.
    const auto& 候选 = 随机() % 3 == 0 ? 串们 : 随机() % 2 ? 数们 : 关们;
    if (候选.empty()) continue;
    const auto [起, 止] = 候选[随机() % 候选.size()];
    // 止 is just past the closing quote, so a colon there marks a key. Keys are replaced by strings
    // only, which keeps the text well formed; string values may also become another kind.
    if (&候选 == &串们 && (文本[止] == ':' || 随机() % 2)) {
      文本.replace(起, 止 - 起, 词们[随机() % std::size(词们)]);
    } else if (&候选 != &关们) {
      文本.replace(起, 止 - 起, 值们[随机() % std::size(值们)]);
    } else {
      // An empty object takes no comma: {} becomes {"又":1}, while {"数":5} becomes {"数":5,"又":1}.
      文本.insert(起, 文本[起 - 1] == '{' ? "\"又\":1" : ",\"又\":1");
    }
  }
  return 文本;
}

TEST(TreeJson, FirstFailureIsTheOneOfCheckingShapesOutsideIn) {
  上下文 境;
  const auto 名 = [&](const char* 文) { return 境.名(文); };
  const 表达式 叶 = 式节点({节点::参数节点, 合并式}, {自由变量(名("甲")), 绑定变量(2)});
  // Together with 叶 this holds each node with fields that 参考节点名称 knows, and bindings with and
  // without a name. A node of another kind added here needs an entry there, or the reference
  // rejects it.
  const 表达式 树 =
      式节点(节点::函数调用, {绑定(名("乙"), 叶), 式节点({节点::整数节点, 5}),
                              式节点({节点::表达式树组节点, 境.保管(std::vector{名("a"), 名("b")})}),
                              绑定({}, 式节点({节点::文件定义引用节点, 名("f"), 名("g"), 3}))});
  const std::string 树文 = 抽象语法序列化(树);
  const std::string 组文 = 表达式树组序列化({{名("一"), true, 树}, {名("二"), false, 叶}});
  // The fixed seed repeats the same damage on each run.
  std::mt19937 随机(11);
  for (int 轮 = 0; 轮 < 3000; ++轮) {
    const bool 树组 = 轮 % 2;
    const std::string 文本 = 损坏(树组 ? 组文 : 树文, 随机);
    const std::string 实际 =
        事故消息([&] { 树组 ? (void)表达式树组反序列化(境, 文本) : (void)抽象语法反序列化(境, 文本); });
    EXPECT_EQ(实际, 参考消息(文本, 树组)) << 文本;
  }
}

}  // namespace
}  // namespace 琪::测试
