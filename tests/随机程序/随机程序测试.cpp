// Each generated program is built by the driver with optimisation and without it, run on the default heap
// and on a tiny one, and built as WebAssembly and run under Node; every run must print what the generator
// computed. QY_RANDOM_PROGRAMS=n registers seeds 1 to n instead of the short form; scripts/随机程序.sh runs
// such a long form in parallel shards.

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/支持/测试包.h"
#include "tests/支持/环境.h"
#include "tests/程序/支持.h"
#include "tests/网页汇编/支持.h"
#include "tests/随机程序/生成器.h"

namespace 琪::测试 {
namespace {

namespace fs = std::filesystem;

std::string 找输出(std::string_view 名) {
  for (const auto& 项 : fs::recursive_directory_iterator(".qybuild")) {
    if (项.path().filename() == 名) return 项.path().string();
  }
  throw std::runtime_error(fmt::format("no output {}", 名));
}

// The runs that differ from the expected output, each with what it printed.
std::string 比对(uint64_t 种子) {
  const 随机程序 程序 = 生成随机程序(种子);
  准备构建目录();
  写包描述();
  写入("基础。琪", 读取(源码路径("tests/程序/基础。琪")));
  写入("程序。琪", 程序.源码);
  std::string 不同;
  auto 核对 = [&](std::string_view 方式, const std::string& 得) {
    if (得 != 程序.期望输出) 不同 += fmt::format("--- {}\n{}\n", 方式, 得);
  };
  const std::vector<std::string> 小堆{"QY_GC_INITIAL_HEAP_SIZE_MB=1", "QY_GC_MAX_HEAP_SIZE_MB=1"};
  for (const char* 设置 : {"--进行优化=阳", "--不进行优化=阳"}) {
    清空缓存();
    构建程序("程序。琪", 设置);
    const std::string 可执行 = 程序路径("程序。琪");
    核对(设置, 运行程序(可执行, {}));
    核对(fmt::format("{} 小堆", 设置), 运行程序(可执行, {}, 小堆));
  }
  const std::string 工具链 = 测试工具链();
  if (!工具链.empty()) {
    构建程序("程序。琪", fmt::format("--生成网页汇编=阳 --网页汇编工具链目录={}", 加引号(工具链)));
    const std::string 模块 = 找输出("qy_程序_琪语编译器默认执行包.wasm");
    核对("网页汇编", 运行网页汇编(模块, {}));
    核对("网页汇编 小堆", 运行网页汇编(模块, {}, 小堆));
  }
  return 不同.empty() ? "" : fmt::format("种子 {}\n{}--- 期望\n{}", 种子, 程序.源码, 程序.期望输出) + 不同;
}

class 随机程序测试 : public testing::Test {
 public:
  explicit 随机程序测试(uint64_t 种子) : 种子_(种子) {}
  void TestBody() override {
    临时目录 目录;
    const std::string 不同 = 比对(种子_);
    EXPECT_TRUE(不同.empty()) << 不同;
  }

 private:
  uint64_t 种子_;
};

bool 注册() {
  const char* 数目 = std::getenv("QY_RANDOM_PROGRAMS");
  const uint64_t 个数 = 数目 != nullptr ? std::strtoull(数目, nullptr, 10) : 24;
  for (uint64_t 种子 = 1; 种子 <= 个数; ++种子) {
    testing::RegisterTest("RandomPrograms", fmt::format("Seed{}", 种子).c_str(), nullptr, nullptr, __FILE__,
                          __LINE__, [=]() -> testing::Test* { return new 随机程序测试(种子); });
  }
  return true;
}

const bool 已注册 = 注册();

}  // namespace
}  // namespace 琪::测试
