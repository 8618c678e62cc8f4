#include "启动.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "原语.h"
#include "堆.h"

extern "C" {
int 全局参数数量 = 0;
char** 全局参数值 = nullptr;
}

namespace 琪::运行时 {
namespace {

double 兆数(uint64_t 槽数) { return static_cast<double>(槽数) * 16 / (1 << 20); }

#ifdef __wasi__
// Slots that fit, with the collector's second half-space, into the 256 MiB of a WebAssembly memory.
constexpr uint64_t 默认初始堆 = uint64_t{1048576};
constexpr uint64_t 默认最大堆 = uint64_t{4194304};
constexpr uint64_t 默认栈 = uint64_t{2097152};
constexpr uint64_t 线性内存槽数 = 网页汇编内存字节数 / 16;

/// The largest space of a WebAssembly program beside a stack of `栈` slots. Each space takes its whole
/// reservation from linear memory, which must hold the stack and both spaces of a collection: of what the
/// stack leaves, each space takes at most two sevenths and the other three sevenths stay for the program's
/// data and what primitives allocate with malloc. Under the default stack that is the default maximum. A
/// stack that fills the memory cuts nothing, since start-up refuses it before any heap is set up.
constexpr uint64_t 网页汇编堆上限(uint64_t 栈) {
  return 栈 < 线性内存槽数 ? (线性内存槽数 - 栈) * 2 / 7 : UINT64_MAX;
}
static_assert(网页汇编堆上限(默认栈) == 默认最大堆);
#else
constexpr uint64_t 默认初始堆 = uint64_t{16777216};
constexpr uint64_t 默认最大堆 = uint64_t{2147483648};
constexpr uint64_t 默认栈 = uint64_t{33554432};
#endif
constexpr char 性能分析开关[] = "@琪语:启用性能分析=1";

/// Says on standard error that a heap setting differs from its default, and what the program gets when that
/// is less.
void 说堆设置(const char* 名, uint64_t 设置, uint64_t 默认, uint64_t 所得) {
  if (设置 != 默认) std::fprintf(stderr, "琪语%s已设为 %.2f MB\n", 名, 兆数(设置));
  if (所得 < 设置) std::fprintf(stderr, "琪语%s受网页汇编内存所限，实为 %.2f MB\n", 名, 兆数(所得));
}

/// A size in MiB from the environment, as slots; `默认` when the variable is not set.
uint64_t 兆设置(const char* 名称, uint64_t 默认) {
  const char* 文 = std::getenv(名称);
  if (文 == nullptr) return 默认;
  return (static_cast<uint64_t>(static_cast<int64_t>(std::atoi(文))) % (uint64_t{1} << 44)) * 65536;
}

void 去除性能分析开关(int 数量, char** 参数) {
  int 留 = 1;
  for (int 序 = 1; 序 < 数量; ++序) {
    if (std::strncmp(参数[序], 性能分析开关, sizeof 性能分析开关 - 1) != 0) 参数[留++] = 参数[序];
  }
  if (留 < 数量) 参数[留] = nullptr;
  全局参数数量 = 数量 < 1 ? 数量 : 留;
  全局参数值 = 参数;
}

}  // namespace

void 启动运行时(int 数量, char** 参数) {
  去除性能分析开关(数量, 参数);
  const uint64_t 初始堆 = 兆设置("QY_GC_INITIAL_HEAP_SIZE_MB", 默认初始堆);
  const uint64_t 最大堆 = 兆设置("QY_GC_MAX_HEAP_SIZE_MB", 默认最大堆);
  const uint64_t 栈 = 兆设置("QY_GC_INITIAL_STACK_SIZE_MB", 默认栈);
#ifdef __wasi__
  const uint64_t 上限 = 网页汇编堆上限(栈);
  // The first space is the smaller setting; the cap cuts it and the maximum alike.
  const uint64_t 初始所得 = (初始堆 < 最大堆 ? 初始堆 : 最大堆) > 上限 ? 上限 : 初始堆;
  const uint64_t 最大所得 = 最大堆 > 上限 ? 上限 : 最大堆;
#else
  const uint64_t 初始所得 = 初始堆;
  const uint64_t 最大所得 = 最大堆;
#endif
  说堆设置("初始堆", 初始堆, 默认初始堆, 初始所得);
  说堆设置("最大堆", 最大堆, 默认最大堆, 最大所得);
  if (栈 != 默认栈) std::fprintf(stderr, "琪语初始栈已设为 %.0f MB\n", 兆数(栈));
#ifdef __wasi__
  // A stack that fills the memory leaves nothing for any heap, whatever the heap settings.
  if (栈 >= 线性内存槽数) 报错并中止("无法初始化琪语栈");
  初始化堆(初始所得, 最大所得);
#else
  初始化堆(初始所得, 最大所得, 栈 + 保护区大小 / 16);
#endif
  const char* 调试 = std::getenv("QY_GC_DEBUG_FLAG");
  布局.调试 = 调试 != nullptr && std::strcmp(调试, "1") == 0;
  // The handler closure must fit, however small the heap was made.
  if (!有空间(16)) 报错并中止("无法初始化主堆");
  const 琪语值 处理器 = 新元组(1);
  槽(处理器)[0] = 值(reinterpret_cast<uint64_t>(&全局异常处理器), 元信息字(类型标记::函数指针));
  琪语_当前异常处理器 = 处理器;
  琪语_登记垃圾回收根(值(reinterpret_cast<uint64_t>(&琪语_当前异常处理器), 元信息字(类型标记::静态指针)));
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  初始化栈(栈);
}

琪语值 底帧() {
  琪语值* const 帧 = reinterpret_cast<琪语值*>(布局.栈开始);
  const 琪语值 自身 = 值(reinterpret_cast<uint64_t>(帧), 元信息字(类型标记::栈指针));
  帧[上个栈序数] = 自身;
  帧[返回函数地址序数] = 值(reinterpret_cast<uint64_t>(&琪语程序退出续延), 元信息字(类型标记::函数指针));
  帧[返回函数调用序数] = 值(1, 元信息字(类型标记::整数));
  帧[返回参数存储序数] = 空值;
  帧[调用序数栈序数] = 值(初始调用序数, 元信息字(类型标记::整数));
  return 自身;
}

}  // namespace 琪::运行时

void 琪语程序退出续延(琪语值 帧, 琪语值) { 琪语_栈指针 = reinterpret_cast<char*>(琪::运行时::载荷(帧)); }
