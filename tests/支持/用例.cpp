/*
 * Turns case files into GoogleTest tests. 注册用例 finds the files and registers a 用例测试 for each; when
 * run, that splits the file at the expectation heading, unpacks the inputs into a temporary
 * directory, calls the suite's function and compares or rewrites the expected text. Headings are
 * searched for with their leading line break, so a line break is put before the text to let a
 * heading on the first line match.
 */
#include "tests/支持/用例.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tests/支持/环境.h"
#include "基础/错误.h"

namespace 琪::测试 {
namespace {

constexpr std::string_view 标题起始 = "\n--- ";
constexpr std::string_view 期望标题 = "\n--- 期望\n";

/// Writes out the files of `输入`, which starts with a line break.
用例 展开(const std::string& 输入, const std::string& 目录) {
  size_t 位 = 输入.find(标题起始);
  // The count 位 takes in the line break before the heading: in "\nab\n--- x" 位 is 3 and the
  // description is "ab\n". Without a heading it runs to the end.
  用例 例{输入.substr(1, 位)};
  while (位 != std::string::npos) {
    size_t 名始 = 位 + 标题起始.size();
    size_t 名终 = 输入.find('\n', 名始);
    // Starts at the line break that ends the name, so a heading directly below is found and the
    // file between them is empty.
    位 = 输入.find(标题起始, 名终);
    例.文件们.push_back(目录 + "/" + 输入.substr(名始, 名终 - 名始));
    写入(例.文件们.back(), 输入.substr(名终 + 1, 位 - 名终));
  }
  return 例;
}

class 用例测试 : public testing::Test {
 public:
  用例测试(std::filesystem::path 路径, std::string (*运行)(const 用例&))
      : 路径_(std::move(路径)), 运行_(运行) {}

  void TestBody() override {
    std::string 全文 = "\n" + 读取(路径_);
    // Without an expectation heading this is the last character, so the whole text is input and
    // the expected part below is empty.
    size_t 分界 = std::min(全文.find(期望标题), 全文.size() - 1);
    std::string 实际 = 求结果(全文.substr(0, 分界 + 1));
    if (std::getenv("QY_UPDATE")) {
      写入(路径_, 全文.substr(1, 分界 - 1).append(期望标题).append(实际));
    } else {
      EXPECT_EQ(全文.substr(std::min(分界 + 期望标题.size(), 全文.size())), 实际) << 路径_.string();
    }
  }

 private:
  std::string 求结果(const std::string& 输入) const {
    bool 应失败 = 路径_.filename().string().starts_with("失败_");
    临时目录 目录;
    std::string 果;
    try {
      果 = 运行_(展开(输入, 目录.路径()));
      EXPECT_FALSE(应失败) << "the case should have raised";
    } catch (const 事故& 错) {
      果 = 错.消息;
      EXPECT_TRUE(应失败) << 果;
    }
    if (!果.ends_with('\n')) 果 += '\n';
    // The temporary path differs on each run, so it is masked before the comparison.
    return 全部替换(果, 目录.路径(), "@");
  }

  std::filesystem::path 路径_;
  std::string (*运行_)(const 用例&);
};

bool 是数字(char 字) { return 字 >= '0' && 字 <= '9'; }

bool 以名称字符结尾(std::string_view 文) {
  if (文.empty()) return false;
  auto 末 = static_cast<unsigned char>(文.back());
  if (末 < 0x80) return std::isalpha(末) || 末 == '_';
  auto 首 = static_cast<unsigned char>(文.size() >= 3 ? 文[文.size() - 3] : 0);
  // These lead bytes begin the three-byte UTF-8 forms of U+4000 to U+9FFF.
  return 首 >= 0xE4 && 首 <= 0xE9;
}

}  // namespace

bool 注册用例(const char* 套件, const char* 目录, std::string (*运行)(const 用例&)) {
  // Directory iteration has no set order; the set sorts the paths, so tests register in the same
  // order each time.
  std::set<std::filesystem::path> 路径们;
  for (const auto& 项 : std::filesystem::directory_iterator(源码路径(目录))) {
    if (项.path().extension() == ".用例") 路径们.insert(项.path());
  }
  for (const auto& 路径 : 路径们) {
    // The lambda copies 路径, since the set is gone by the time the tests run.
    testing::RegisterTest(套件, 路径.stem().c_str(), nullptr, nullptr, 路径.c_str(), 1,
                          [=]() -> testing::Test* { return new 用例测试(路径, 运行); });
  }
  return true;
}

std::string 遮蔽序数(const std::string& 文) {
  std::string 果;
  for (size_t 位 = 0; 位 < 文.size();) {
    // Looks at the output so far, so 甲12 becomes 甲# while the digits in "(12)" stay.
    if (是数字(文[位]) && 以名称字符结尾(果)) {
      果 += '#';
      while (位 < 文.size() && 是数字(文[位])) ++位;
    } else {
      果 += 文[位++];
    }
  }
  return 果;
}

}  // namespace 琪::测试
