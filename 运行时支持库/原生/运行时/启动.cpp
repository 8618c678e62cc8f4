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

#ifdef __wasi__
// Slots that fit, with the collector's second half-space, into the 256 MiB of a WebAssembly memory.
constexpr uint64_t 默认初始堆 = uint64_t{1048576};
constexpr uint64_t 默认最大堆 = uint64_t{4194304};
constexpr uint64_t 默认栈 = uint64_t{2097152};
constexpr uint64_t 线性内存槽数 = 网页汇编内存字节数 / 16;
/// What the defaults leave of linear memory beside the stack and the two spaces of a collection, for what
/// primitives allocate with malloc.
constexpr uint64_t 默认余下槽数 = 线性内存槽数 - 默认栈 - 2 * 默认最大堆;

/// The largest space of a WebAssembly program. Each space takes its whole reservation from linear memory,
/// which must hold the stack, both spaces of a collection and as much room as the defaults leave; a larger
/// maximum acts as the largest space that fits so, unless the first space is larger still and never grows.
uint64_t 网页汇编最大堆(uint64_t 初始堆, uint64_t 最大堆, uint64_t 栈) {
  const uint64_t 可用 = 栈 + 默认余下槽数 < 线性内存槽数 ? (线性内存槽数 - 栈 - 默认余下槽数) / 2 : 0;
  const uint64_t 首堆 = 初始堆 < 最大堆 ? 初始堆 : 最大堆;
  const uint64_t 上限 = 可用 > 首堆 ? 可用 : 首堆;
  return 最大堆 < 上限 ? 最大堆 : 上限;
}
#else
constexpr uint64_t 默认初始堆 = uint64_t{16777216};
constexpr uint64_t 默认最大堆 = uint64_t{2147483648};
constexpr uint64_t 默认栈 = uint64_t{33554432};
#endif
constexpr char 性能分析开关[] = "@琪语:启用性能分析=1";

/// A size in MiB from the environment, as slots; `默认` when the variable is not set.
uint64_t 兆设置(const char* 名称, uint64_t 默认) {
  const char* 文 = std::getenv(名称);
  if (文 == nullptr) return 默认;
  return (static_cast<uint64_t>(static_cast<int64_t>(std::atoi(文))) % (uint64_t{1} << 44)) * 65536;
}

double 兆数(uint64_t 槽数) { return static_cast<double>(槽数) * 16 / (1 << 20); }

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
  if (初始堆 != 默认初始堆) std::fprintf(stderr, "琪语初始堆已设为 %.2f MB\n", 兆数(初始堆));
  if (最大堆 != 默认最大堆) std::fprintf(stderr, "琪语最大堆已设为 %.2f MB\n", 兆数(最大堆));
  const uint64_t 栈 = 兆设置("QY_GC_INITIAL_STACK_SIZE_MB", 默认栈);
#ifdef __wasi__
  初始化堆(初始堆, 网页汇编最大堆(初始堆, 最大堆, 栈));
#else
  初始化堆(初始堆, 最大堆, 栈 + 保护区大小 / 16);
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
  if (栈 != 默认栈) std::fprintf(stderr, "琪语初始栈已设为 %.0f MB\n", 兆数(栈));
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
