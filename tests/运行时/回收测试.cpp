#include <gmock/gmock.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "助手.h"
#include "运行时支持库/原生/运行时/堆.h"

namespace 琪::测试 {
namespace {

using ::testing::ExitedWithCode;
using 运行时::布局;
using 运行时::槽;

bool 在堆中(琪语值 v) {
  const auto 地址 = reinterpret_cast<char*>(运行时::载荷(v));
  return 地址 >= 布局.堆开始 && 地址 < 琪语_当前堆结束;
}

琪语值 根格;

TEST(Collector, CopiesWhatRootsAndStackSlotsReachAndLeavesTheRest) {
  static bool 已登记 = false;
  if (!已登记)
    琪语_登记垃圾回收根(运行时::值(reinterpret_cast<uint64_t>(&根格), 元信息字(类型标记::静态指针)));
  已登记 = true;
  const 琪语值 共享 = 运行时::对子(串("十五个字节的文字啊"), 数(7));
  const 琪语值 字段们 = 运行时::新元组(20);
  for (int 序 = 0; 序 < 20; ++序) 槽(字段们)[序] = 数(序);
  const 琪语值 构造 = 运行时::值(运行时::载荷(字段们), 元信息字(类型标记::唯一构造器序数元组, 3, 20));
  const 琪语值 静态 = 静态串("静");
  const 琪语值 空组 = 运行时::新元组(0);
  根格 = 共享;
  琪语值* const 栈 = 栈底();
  const 琪语值 原值[] = {共享, 构造, 静态, 空组, 数(-1), 运行时::值(0, 0x1000D)};
  std::copy(std::begin(原值), std::end(原值), 栈);
  // A slot above the scan that a dead frame left behind.
  栈[6] = 运行时::对子(数(1), 数(2));
  const uint64_t 次数 = 布局.回收次数;
  回收(6);
  EXPECT_EQ(布局.回收次数, 次数 + 1);
  EXPECT_TRUE(在堆中(根格));
  EXPECT_EQ(根格, 栈[0]) << "one copy for both references";
  EXPECT_EQ(文(槽(栈[0])[0]), "十五个字节的文字啊");
  EXPECT_EQ(整(槽(栈[0])[1]), 7);
  EXPECT_EQ(运行时::元(栈[1]), 运行时::元(构造));
  for (int 序 = 0; 序 < 20; ++序) EXPECT_EQ(整(槽(栈[1])[序]), 序);
  for (int 序 = 2; 序 < 6; ++序) EXPECT_EQ(栈[序], 原值[序]) << 序;
  EXPECT_EQ(栈[6], 运行时::空值);
  // The handler closure (1 slot), the pair (2), its string (1 + 2: 27 bytes and the zero) and the 20 fields.
  EXPECT_EQ((琪语_当前分配指针 - 布局.堆开始) / 16, 26);
  EXPECT_FALSE(布局.应扩展堆);
  根格 = 运行时::空值;
  回收(0);
  EXPECT_EQ(琪语_当前分配指针, 布局.堆开始 + 16);
}

TEST(CollectorDeathTest, ReportsAnOverrunHeapAndADeepFrame) {
  EXPECT_EXIT(
      {
        琪语_当前分配指针 = 琪语_当前堆结束 + 16;
        回收(0);
      },
      ::testing::ExitedWithCode(1),
      "\\[运行时栈\\] 堆空间已经用尽，且当前尚不能执行垃圾回收。\n堆开始 .*\n堆大小 16777216，.*\n"
      "主堆空间已经用尽；请降低垃圾回收阈值，使回收更早发生");
  EXPECT_EXIT(
      {
        const 琪语值 帧 =
            运行时::值(reinterpret_cast<uint64_t>(琪语栈垃圾回收阈值), 元信息字(类型标记::栈指针));
        琪语_函数调用前垃圾回收(帧, 数(5));
      },
      ::testing::ExitedWithCode(1), "琪语栈已溢出，请增大栈空间后重试");
  EXPECT_EXIT(
      {
        for (int 次 = 0; 次 < 65536; ++次) 琪语_登记垃圾回收根(运行时::值(0, 元信息字(类型标记::静态指针)));
      },
      ::testing::ExitedWithCode(1), "垃圾回收根数量超过上限");
}

TEST(CollectorDeathTest, LiveDataThatReachTheThresholdOfTheLargestSpaceEndTheProgram) {
  // The threshold of a 1 MiB space lies at 58982 slots; a tuple on the stack is all that stays live.
  struct 情形 {
    uint64_t 最大兆;
    size_t 存活;
    bool 终止;
  };
  for (const 情形& 例 : {情形{1, 58981, false}, 情形{1, 58982, true}, 情形{2, 58982, false}}) {
    EXPECT_EXIT(
        {
          换堆(1, 例.最大兆);
          栈底()[0] = 运行时::新元组(例.存活);
          回收(1);
          std::exit(0);
        },
        ExitedWithCode(例.终止 ? 1 : 0),
        例.终止 ? "堆大小 65536，堆偏移 58982，回收点大小 58982\n主堆空间已经用尽" : "^$")
        << 例.最大兆 << " MiB, " << 例.存活;
  }
}

TEST(HeapDeathTest, CompiledCodeThatRunsPastTheEndGrowsTheSpaceUnderItsWrite) {
  // Compiled code writes its tuples without a test. In a first space of 1 MiB (65536 slots) with a maximum
  // of 16 MiB, reserved up to twice that, a write past the end doubles the space until its threshold lies
  // above the write, and is made; past the maximum the space grows only by the pages that the write needs.
  // A write beyond the reservation gives the heap message, and so does the guard region after it.
  struct 情形 {
    uint64_t 槽;
    const char* 期望;
  };
  const 情形 情形们[] = {
      {65536, "^原址不变 槽数 131072 阈值 117964 写得 7 余皆为零是\n$"},
      {600000, "^原址不变 槽数 1048576 阈值 943718 写得 7 余皆为零是\n$"},
      {1048575, "^原址不变 槽数 1048576 阈值 943718 写得 7 余皆为零是\n$"},
      {1048576, "^原址不变 槽数 1048832 阈值 943948 写得 7 余皆为零是\n$"},
      {1048576 + 65535, "^原址不变 槽数 1114112 阈值 1002700 写得 7 余皆为零是\n$"},
      {2097151, "^原址不变 槽数 2097152 阈值 1887436 写得 7 余皆为零是\n$"},
      {2097152, "堆大小 65536，堆偏移 2097152，回收点大小 58982\n主堆空间已经用尽"},
      {2097152 + 65535, "堆大小 65536，堆偏移 2162687，回收点大小 58982\n主堆空间已经用尽"},
  };
  for (const 情形& 例 : 情形们) {
    EXPECT_EXIT(
        {
          换堆(1, 16);
          char* const 开始 = 布局.堆开始;
          *reinterpret_cast<volatile 琪语值*>(开始 + 16 * 例.槽) = 数(7);
          std::atomic_signal_fence(std::memory_order_seq_cst);
          bool 余皆为零 = true;
          for (const char* 位 = 开始; 位 < 琪语_当前堆结束; ++位) {
            if (位 < 开始 + 16 * 例.槽 || 位 >= 开始 + 16 * (例.槽 + 1)) 余皆为零 &= *位 == 0;
          }
          std::fprintf(stderr, "原址%s 槽数 %llu 阈值 %td 写得 %lld 余皆为零%s\n",
                       布局.堆开始 == 开始 ? "不变" : "已变", static_cast<unsigned long long>(布局.堆槽数),
                       (琪语_当前堆垃圾回收阈值 - 开始) / 16,
                       static_cast<long long>(整(*reinterpret_cast<琪语值*>(开始 + 16 * 例.槽))),
                       余皆为零 ? "是" : "否");
          std::exit(0);
        },
        ExitedWithCode(例.槽 < 2097152 ? 0 : 1), 例.期望)
        << 例.槽;
  }
}

TEST(HeapDeathTest, AResultThatDoesNotFitInASpaceAtItsMaximumGrowsItPastTheMaximum) {
  // A space of 1 MiB at its maximum (65536 slots) holds garbage and a tuple, and a primitive's string of
  // 50002 slots does not fit beside them: the space grows past the maximum by the pages that the string
  // needs. The next collection takes a space within the maximum again, and the live data fit in it or end
  // the program with the heap report.
  struct 情形 {
    size_t 垃圾槽;
    size_t 组槽;
    bool 留串;
    int 状态;
    const char* 期望;
  };
  const 情形 情形们[] = {
      {30000, 5000, true, 0, "^长后 85248 回收后 65536 串长 800000 组末 7\n$"},
      {0, 30000, false, 0, "^长后 80128 回收后 65536 串长 0 组末 7\n$"},
      {0, 30000, true, 1,
       "^\\[运行时栈\\] 堆空间已经用尽，且当前尚不能执行垃圾回收。\n堆开始 .*\n"
       "堆大小 80128，堆偏移 80002，回收点大小 "
       "72115\n主堆空间已经用尽；请降低垃圾回收阈值，使回收更早发生\n$"},
  };
  for (const 情形& 例 : 情形们) {
    EXPECT_EXIT(
        {
          换堆(1, 1);
          运行时::新元组(例.垃圾槽);
          栈底()[0] = 运行时::新元组(例.组槽);
          槽(栈底()[0])[例.组槽 - 1] = 数(7);
          栈底()[1] = 串(std::string(800000, 'a'));
          const uint64_t 长后 = 布局.堆槽数;
          if (!例.留串) 栈底()[1] = 运行时::空值;
          回收(2);
          std::fprintf(stderr, "长后 %llu 回收后 %llu 串长 %zu 组末 %lld\n",
                       static_cast<unsigned long long>(长后), static_cast<unsigned long long>(布局.堆槽数),
                       例.留串 ? 文(栈底()[1]).size() : 0,
                       static_cast<long long>(整(槽(栈底()[0])[例.组槽 - 1])));
          std::exit(0);
        },
        ExitedWithCode(例.状态), 例.期望)
        << 例.垃圾槽 << " " << 例.组槽 << " " << 例.留串;
  }
}

/// The bytes of address space that the process has mapped.
rlim_t 已映射字节() {
  unsigned long 页数 = 0;
  if (FILE* 统计 = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(统计, "%lu", &页数) != 1) 页数 = 0;
    std::fclose(统计);
  }
  return static_cast<rlim_t>(页数) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

/// Limits the address space to what the process has mapped and `兆` MiB more.
void 只再留(rlim_t 兆) {
  const rlimit 限{已映射字节() + (兆 << 20), 已映射字节() + (兆 << 20)};
  setrlimit(RLIMIT_AS, &限);
}

TEST(HeapDeathTest, UnderAnAddressSpaceLimitASpaceLeavesRoomForTheNextCollection) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory counts against the limit";
#endif
  // With 1 GiB of address space left, a first space of 16 MiB cannot reserve its maximum of 1 TiB. It
  // reserves what still lets a second space as large be mapped beside it: grown to the whole reservation,
  // it is collected into a space of the same size. A first space of 1 TiB is cut to that share itself.
  for (const uint64_t 首兆 : {16, 1048576}) {
    EXPECT_EXIT(
        {
          只再留(1024);
          换堆(首兆, 1048576);
          const uint64_t 预留 = 布局.堆预留槽数;
          *reinterpret_cast<volatile 琪语值*>(布局.堆开始 + 16 * (预留 - 1)) = 数(7);
          // The fault handler changes the layout behind the compiler's back.
          std::atomic_signal_fence(std::memory_order_seq_cst);
          const bool 长满 = 布局.堆槽数 == 预留;
          回收(0);
          std::fprintf(stderr, "预留%s 长满%s 回收后同大%s\n",
                       预留 > 16 * 65536 && 预留 < (uint64_t{1} << 25) ? "在半吉之内" : "不对",
                       长满 ? "是" : "否", 布局.堆槽数 == 预留 ? "是" : "否");
          std::exit(0);
        },
        ExitedWithCode(0), "^预留在半吉之内 长满是 回收后同大是\n$")
        << 首兆;
  }
}

TEST(HeapDeathTest, ADoublingThatTheSystemRefusesTakesWhatItGrantsDownToTheUsedPart) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory counts against the limit";
#endif
  // A space of 128 MiB is left 46 % live, under a limit that leaves about 200 MiB when it is to double.
  // The space then takes what the system grants between the old size and the double, and the next
  // collection finds a space as large again. With 64 MiB left, less than the old size but more than its
  // used part, the space is cut to them and the live data lie above its threshold, which ends the program
  // at once; with less than the used part left, it ends at the collection.
  constexpr uint64_t 旧槽数 = uint64_t{128} << 16;
  struct 情形 {
    rlim_t 只留兆;
    int 状态;
    const char* 期望;
  };
  const 情形 情形们[] = {
      {0, 0, "^介于是 再回收同大是 存活7\n$"},
      {64, 1, "^\\[运行时栈\\] 堆空间已经用尽(.|\n)*主堆空间已经用尽；请降低垃圾回收阈值，使回收更早发生\n$"},
      {32, 1, "^无法分配新的主堆\n$"},
  };
  for (const 情形& 例 : 情形们) {
    EXPECT_EXIT(
        {
          只再留(384);
          换堆(128, 1048576);
          栈底()[0] = 运行时::新元组(旧槽数 * 46 / 100);
          槽(栈底()[0])[100] = 数(7);
          回收(1);
          if (例.只留兆 != 0) {
            rlimit 限{};
            getrlimit(RLIMIT_AS, &限);
            mmap(nullptr, 限.rlim_cur - 已映射字节() - (例.只留兆 << 20), PROT_NONE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
          }
          回收(1);
          const uint64_t 新槽数 = 布局.堆槽数;
          回收(1);
          std::fprintf(stderr, "介于%s 再回收同大%s 存活%lld\n",
                       新槽数 > 旧槽数 && 新槽数 < 2 * 旧槽数 ? "是" : "否",
                       布局.堆槽数 == 新槽数 ? "是" : "否", static_cast<long long>(整(槽(栈底()[0])[100])));
          std::exit(0);
        },
        ExitedWithCode(例.状态), 例.期望)
        << 例.只留兆;
  }
}

TEST(Exceptions, ContinuationIdsGrowTheTableAndKeepTheirFrames) {
  const int64_t 首 = 整(琪语_获取下个续延异常编号());
  for (int 序 = 1; 序 < 40; ++序) {
    const int64_t 编号 = 整(琪语_获取下个续延异常编号());
    EXPECT_EQ(编号, 首 + 序);
    琪语_设置续延异常处理器(数(编号), 运行时::值(static_cast<uint64_t>(编号), 8));
  }
  for (int64_t 编号 = 首 + 1; 编号 < 首 + 40; ++编号) {
    EXPECT_EQ(琪语_获取续延异常处理器(数(编号)), 运行时::值(static_cast<uint64_t>(编号), 8));
  }
  const 琪语值 原 = 琪语_获取当前异常处理器();
  琪语_设置当前异常处理器(数(5));
  EXPECT_EQ(整(琪语_获取当前异常处理器()), 5);
  琪语_设置当前异常处理器(原);
}

}  // namespace
}  // namespace 琪::测试
