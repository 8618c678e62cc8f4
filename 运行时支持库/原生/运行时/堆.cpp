#include "堆.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "原语.h"

#ifndef __wasi__
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#endif

extern "C" {
char* 琪语_当前分配指针 = nullptr;
char* 琪语_当前堆垃圾回收阈值 = nullptr;
char* 琪语_当前堆结束 = nullptr;
char* 琪语_栈指针 = nullptr;
char* 琪语栈垃圾回收阈值 = nullptr;
}

namespace 琪::运行时 {

内存布局 布局;

namespace {

constexpr size_t 根数上限 = 65536;
琪语值* 根们[根数上限];
size_t 根数 = 0;

#ifndef __wasi__
/// The system's page size, read at start-up: the fault handler grows the heap, and may not ask then.
size_t 页字节 = 4096;
#else
/// The unit in which linear memory grows.
constexpr size_t 页字节 = 65536;
#endif

/// The to-space of a running collection and its free pointer.
char* 新堆 = nullptr;
char* 新堆结束 = nullptr;
char* 空闲 = nullptr;

/// The bytes of `槽数` slots, or the most that an address can span: WebAssembly's addresses have 32 bits.
size_t 槽字节(uint64_t 槽数) {
  return 槽数 < SIZE_MAX / 16 ? static_cast<size_t>(16 * 槽数) : SIZE_MAX / 16 * 16;
}

/// The smallest space that the runtime cuts one to, unless less is asked for: it holds any object that
/// compiled code builds between two calls, which is smaller than a guard region.
constexpr size_t 最小空间字节 = 保护区大小;

/// The bytes that a space of the largest size reserves. Natively the reservation costs address space only,
/// and room past the maximum lets a space at the maximum take a result that does not fit below it.
size_t 空间预留字节(uint64_t 最大槽数) {
#ifdef __wasi__
  return 槽字节(最大槽数);
#else
  return 槽字节(最大槽数 < UINT64_MAX / 2 ? 2 * 最大槽数 : UINT64_MAX);
#endif
}

/// The share of a space, in percent, below its collection threshold.
constexpr int 回收阈值百分比 = 90;

char* 阈值之(char* 开始, uint64_t 槽数, int 百分比) {
  return 开始 + 16 * static_cast<uint64_t>(static_cast<double>(槽数) * 百分比 / 100);
}

/// Makes `槽数` slots from `开始` the current space: its size, end and threshold.
void 设当前堆(char* 开始, uint64_t 槽数) {
  布局.堆开始 = 开始;
  布局.堆槽数 = 槽数;
  琪语_当前堆结束 = 开始 + 16 * 槽数;
  琪语_当前堆垃圾回收阈值 = 阈值之(开始, 槽数, 回收阈值百分比);
}

/// The slots of the object that a heap reference leads to.
uint64_t 对象槽数(琪语值 v) {
  switch (标记(v)) {
    case 类型标记::元组: return 长度(v);
    case 类型标记::唯一构造器序数元组: return 子类型(v);
    default: return 字符串块大小(字节长度(v)) / 16;
  }
}

void 复制垃圾回收根(琪语值* 位置) {
  const 琪语值 v = *位置;
  const 类型标记 种 = 标记(v);
  if (种 != 类型标记::元组 && 种 != 类型标记::堆字符串 && 种 != 类型标记::唯一构造器序数元组) return;
  char* const 旧址 = reinterpret_cast<char*>(载荷(v));
  if ((旧址 >= 新堆 && 旧址 < 新堆结束) || 旧址 < 布局.堆开始 || 旧址 >= 琪语_当前堆结束) return;
  琪语值* const 首槽 = reinterpret_cast<琪语值*>(旧址);
  uint64_t 新址;
  if (标记(*首槽) == 类型标记::转移地址) {
    新址 = 载荷(*首槽);
  } else {
    const uint64_t 槽数 = 对象槽数(v);
    const ptrdiff_t 偏移 = (空闲 - 新堆) / 16;
    if (槽数 > static_cast<uint64_t>(新堆结束 - 空闲) / 16) {
      // Only a space grown past the maximum is collected into one smaller than its used part: live data that
      // do not fit then exhaust the heap.
      if (新堆结束 - 新堆 < 琪语_当前分配指针 - 布局.堆开始) 堆已用尽();
      std::fprintf(stderr,
                   "垃圾回收期间新堆空间不足：新堆大小 %td，堆偏移 %td，请求后偏移 %td，请求大小 %llu\n",
                   (新堆结束 - 新堆) / 16, 偏移, 偏移 + static_cast<ptrdiff_t>(槽数),
                   static_cast<unsigned long long>(槽数));
      报错并中止("垃圾回收器未为新堆预留足够空间，或对象头标记不正确");
    }
    std::memcpy(空闲, 旧址, 16 * 槽数);
    新址 = reinterpret_cast<uint64_t>(空闲);
    空闲 += 16 * 槽数;
    *首槽 = 值(新址, 元信息字(类型标记::转移地址));
  }
  *位置 = 值(新址, 元(v));
}

/// Zeroes the stack above the scan, so that no later collection takes what dead frames left for a value.
void 清空栈(char* 自) {
  char* 页界 = 布局.栈结束;
#ifndef __wasi__
  // Whole pages are given back to the system, which maps them anew filled with zeros.
  const uintptr_t 页 = 页字节;
  char* const 上取整 = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(自) + 页 - 1) / 页 * 页);
  if (上取整 < 页界) {
    madvise(上取整, static_cast<size_t>(页界 - 上取整), MADV_DONTNEED);
    页界 = 上取整;
  }
#endif
  if (自 < 页界) std::memset(自, 0, static_cast<size_t>(页界 - 自));
}

void 登记根(琪语值* 位置) {
  if (根数 == 根数上限) 报错并中止("垃圾回收根数量超过上限");
  根们[根数++] = 位置;
}

#ifdef __wasi__
/// The latest area obtained. The pointer escapes through it, for the compiler drops an allocation whose only
/// use is its release, and a probe of what the memory holds would then always succeed.
char* volatile 最近取区 = nullptr;

// Linear memory has nothing to reserve: the whole reservation is allocated.
char* 取区(size_t 长) {
  char* const 区 = static_cast<char*>(std::malloc(长));
  最近取区 = 区;
  return 区;
}
void 还区(char* 区, size_t) { std::free(区); }
#else
// Pages beyond what is in use stay inaccessible until the space grows over them, so the guard region always
// follows the end; the system gives them zero-filled when they are first touched.
char* 取区(size_t 长) {
  void* const 区 =
      mmap(nullptr, 长 + 保护区大小, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return 区 == MAP_FAILED ? nullptr : static_cast<char*>(区);
}
void 还区(char* 区, size_t 长) { munmap(区, 长 + 保护区大小); }
#endif

/// The most bytes, from `下限` up to `上限`, that the system grants as one area: `上限` when it is granted,
/// else found by halving and then bisecting to the page. 0 when not even `下限` is granted. Found to the
/// page, what it gives grows with what the system grants, so that more room never makes a space smaller.
size_t 可得字节(size_t 下限, size_t 上限) {
  size_t 可 = 0, 不可 = 上限, 试 = 上限;
  bool 有 = false;
  for (;;) {
    if (char* 区 = 取区(试)) {
      还区(区, 试);
      可 = 试;
      有 = true;
    } else {
      不可 = 试;
      if (试 <= 下限) return 0;
    }
    if (有 && (可 == 上限 || 不可 - 可 <= 页字节)) return 可;
    试 = 有 ? (可 + (不可 - 可) / 2) / 16 * 16 : (不可 / 32 * 16 > 下限 ? 不可 / 32 * 16 : 下限);
  }
}

/// Makes the first `字节` of an area of `预留` usable: zero-filled and, natively, readable and writable.
char* 放开区(char* 区, size_t 字节, size_t 预留) {
  if (区 == nullptr) return nullptr;
#ifdef __wasi__
  // The allocator may hand back memory that was used before.
  (void)预留;
  std::memset(区, 0, 字节);
#else
  if (mprotect(区, 字节, PROT_READ | PROT_WRITE) != 0) {
    还区(区, 预留);
    return nullptr;
  }
#endif
  return 区;
}

/// Reserves up to `预留` bytes and a guard region after them, of which the first `字节` are usable, and sets
/// `预留` to what was reserved, never less than `字节`. When the system does not grant `字节`, they become
/// the most that it grants down to `最少`; null when not even `最少` can be had.
///
/// Natively a space leaves room beside it for the `留` bytes that are mapped next, for a next space of its
/// own size once the `将还` bytes of the old space are given back, and for a sixteenth more for what the
/// program allocates elsewhere. When the system would not grant all of them, the reservation and the usable
/// bytes alike are cut to the share of what it grants that leaves the rest, though never below `最少`; when
/// `最少须留次区` and not even `最少` leaves that room, null. A WebAssembly program's spaces are sized at
/// start-up to fit its memory beside each other, and take what they ask for if they can.
char* 映射堆空间(size_t& 字节, size_t 最少, size_t& 预留, size_t 留, size_t 将还, bool 最少须留次区) {
  if (预留 < 字节) 预留 = 字节;
#ifdef __wasi__
  (void)留;
  (void)将还;
  (void)最少须留次区;
  if (char* 区 = 取区(预留)) return 放开区(区, 字节, 预留);
  size_t 份 = 可得字节(字节, 预留);
  if (份 == 0 && 最少 < 字节) 字节 = 份 = 可得字节(最少, 字节);
  if (份 == 0) return nullptr;
#else
  // The largest area asked for, beyond any that a process is granted: the sums below stay far from overflow.
  constexpr size_t 最大区 = size_t{1} << 46;
  if (最少 > 最大区) return nullptr;
  if (字节 > 最大区) 字节 = 最大区;
  if (预留 > 最大区) 预留 = 最大区;
  if (留 > 最大区) 留 = 最大区;
  const size_t 另 = 预留 > 将还 ? 预留 - 将还 : 0;
  const size_t 全需 = 预留 + 另 + 留 + 保护区大小;
  const size_t 可得 = 可得字节(最少 + 留, 全需 + 全需 / 16);
  if (可得 == 0) return nullptr;
  size_t 份 = 预留;
  if (可得 < 全需 + 全需 / 16) {
    const size_t 让 = 留 + 保护区大小 + 可得 / 16;
    // In whole pages, so that the guard region begins where the reservation ends.
    份 = 可得 + 将还 > 让 ? (可得 + 将还 - 让) / 2 / 页字节 * 页字节 : 0;
    if (份 > 可得 - 留) 份 = (可得 - 留) / 页字节 * 页字节;
    if (份 < 最少 && 最少须留次区) return nullptr;
    if (字节 > 份) 字节 = 份 > 最少 ? 份 : 最少;
  }
#endif
  预留 = 份 < 字节 ? 字节 : 份 > 预留 ? 预留 : 份;
  return 放开区(取区(预留), 字节, 预留);
}

}  // namespace

char* 映射带保护区(size_t 字节) { return 放开区(取区(字节), 字节, 字节); }

void 解除映射(char* 开始, size_t 字节) { 还区(开始, 字节); }

namespace {

/// Makes the reserved bytes of a space from `旧字节` to `新字节` usable, reading as zero slots.
bool 放开堆空间(char* 开始, size_t 旧字节, size_t 新字节) {
#ifdef __wasi__
  std::memset(开始 + 旧字节, 0, 新字节 - 旧字节);
  return true;
#else
  // The page that holds the old end is usable already.
  const size_t 页 = 页字节;
  const size_t 起 = (旧字节 + 页 - 1) / 页 * 页;
  return 起 >= 新字节 || mprotect(开始 + 起, 新字节 - 起, PROT_READ | PROT_WRITE) == 0;
#endif
}

}  // namespace

bool 扩展堆至(const char* 结束) {
  char* const 开始 = 布局.堆开始;
  const uint64_t 上限 = 布局.堆预留槽数;
  if (结束 < 开始 || static_cast<uint64_t>(结束 - 开始) > 16 * 上限) return false;
  const uint64_t 所需 = (static_cast<uint64_t>(结束 - 开始) + 15) / 16;
  // Doubled as collections double it, until the request ends below the threshold: compiled code that goes on
  // keeps the room between threshold and end that it may fill before its next call.
  const uint64_t 倍增上限 = 上限 < 布局.最大堆槽数 ? 上限 : 布局.最大堆槽数;
  uint64_t 新槽数 = 布局.堆槽数;
  while (新槽数 < 倍增上限 && 阈值之(开始, 新槽数, 回收阈值百分比) < 开始 + 16 * 所需) {
    新槽数 = 新槽数 == 0 ? 所需 : 2 * 新槽数;
    if (新槽数 > 倍增上限) 新槽数 = 倍增上限;
  }
  // At the maximum the space grows past it, in whole pages, only by what the request needs; the next
  // collection takes a space within the maximum again.
  if (新槽数 < 所需) {
    const uint64_t 页槽 = 页字节 / 16;
    新槽数 = (所需 + 页槽 - 1) / 页槽 * 页槽;
    if (新槽数 > 上限) 新槽数 = 上限;
  }
  if (!放开堆空间(开始, 16 * 布局.堆槽数, 16 * 新槽数)) return false;
  设当前堆(开始, 新槽数);
  return true;
}

bool 扩展当前堆(size_t 字节) {
  if (琪语_当前分配指针 > 琪语_当前堆结束 || 字节 / 16 >= 布局.堆预留槽数) return false;
  return 扩展堆至(琪语_当前分配指针 + 字节);
}

void 栈已溢出() { 报错并中止("琪语栈已溢出，请增大栈空间后重试"); }

#ifndef __wasi__
namespace {

bool 落在(const char* 地址, const char* 区始) { return 地址 >= 区始 && 地址 < 区始 + 保护区大小; }

void 保护区故障(int 信号, siginfo_t* 信息, void*) {
  char* const 地址 = static_cast<char*>(信息->si_addr);
  if (落在(地址, 布局.栈结束)) 栈已溢出();
  const char* const 预留结束 = 布局.堆开始 + 16 * 布局.堆预留槽数;
  if (地址 >= 琪语_当前堆结束 && 地址 < 预留结束 + 保护区大小) {
    // Compiled code allocates without a test and has run past the end. While the reservation holds the
    // address, the space grows over it and the write is made again on return.
    if (地址 < 预留结束 && 扩展堆至(地址 + 1)) return;
    // Compiled code keeps the allocation pointer to itself; what it ran into is past the end.
    if (琪语_当前分配指针 <= 琪语_当前堆结束) 琪语_当前分配指针 = 地址;
    堆已用尽();
  }
  signal(信号, SIG_DFL);
}

}  // namespace

void 安装保护区处理() {
  static char 备用栈[64 * 1024];
  stack_t 栈{};
  栈.ss_sp = 备用栈;
  栈.ss_size = sizeof 备用栈;
  sigaltstack(&栈, nullptr);
  struct sigaction 动作 {};
  动作.sa_sigaction = 保护区故障;
  动作.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&动作.sa_mask);
  sigaction(SIGSEGV, &动作, nullptr);
  sigaction(SIGBUS, &动作, nullptr);
}
#else
void 安装保护区处理() {}
#endif

void 初始化堆(uint64_t 堆槽数, uint64_t 最大堆槽数, uint64_t 留槽数) {
#ifndef __wasi__
  页字节 = static_cast<size_t>(sysconf(_SC_PAGESIZE));
#endif
  布局.最大堆槽数 = 最大堆槽数;
  const uint64_t 槽数 = 堆槽数 < 最大堆槽数 ? 堆槽数 : 最大堆槽数;
  const size_t 所求 = 槽字节(槽数);
  const size_t 最少 = 所求 < 最小空间字节 ? 所求 : 最小空间字节;
  size_t 预留 = 空间预留字节(最大堆槽数);
  size_t 字节 = 所求;
  char* const 开始 = 映射堆空间(字节, 最少, 预留, 槽字节(留槽数), 0, true);
  if (开始 == nullptr) {
    // What is mapped next is to blame when the smallest space would be granted without it.
    size_t 独字节 = 所求, 独预留 = 空间预留字节(最大堆槽数);
    const bool 独可 = 留槽数 != 0 && 映射堆空间(独字节, 最少, 独预留, 0, 0, true) != nullptr;
    报错并中止(独可 ? "无法初始化琪语栈" : "无法初始化主堆");
  }
  设当前堆(开始, 字节 / 16);
  布局.堆预留槽数 = 预留 / 16;
  琪语_当前分配指针 = 开始;
}

void 初始化栈(uint64_t 栈槽数) {
  布局.栈开始 = 映射带保护区(槽字节(栈槽数));
  if (布局.栈开始 == nullptr) 报错并中止("无法初始化琪语栈");
#ifdef __wasi__
  // Linear memory must hold, beside the stack, a collection's second space and 1 MiB more for what the
  // program allocates with malloc: found missing here, the stack is what leaves no room for them, and the
  // program ends now rather than at its first collection.
  const size_t 次区字节 = 槽字节(布局.堆预留槽数) + (size_t{1} << 20);
  char* const 次区 = 取区(次区字节);
  if (次区 == nullptr) 报错并中止("无法初始化琪语栈");
  还区(次区, 次区字节);
#endif
  布局.栈结束 = 布局.栈开始 + 槽字节(栈槽数);
  琪语栈垃圾回收阈值 = 阈值之(布局.栈开始, 栈槽数, 80);
  琪语_栈指针 = 布局.栈开始;
  安装保护区处理();
}

}  // namespace 琪::运行时

using namespace 琪::运行时;

琪语值 琪语_登记垃圾回收根(琪语值 格) {
  登记根(reinterpret_cast<琪语值*>(载荷(格)));
  return 格;
}

琪语值 琪语_函数调用前垃圾回收(琪语值 帧, 琪语值 已写槽数) {
  char* const 帧址 = reinterpret_cast<char*>(载荷(帧));
  琪语_栈指针 = 帧址;
  if (琪语_当前分配指针 > 琪语_当前堆结束) 堆已用尽();
  if (帧址 >= 琪语栈垃圾回收阈值) 栈已溢出();
  琪语_栈指针 = 帧址 + 16 * 整数之(已写槽数);
  const uint64_t 次数 = ++布局.回收次数;
  char* const 旧堆 = 布局.堆开始;
  const uint64_t 旧槽数 = 布局.堆槽数;
  if (布局.调试) {
    std::fprintf(stderr, "第 %llu 次垃圾回收，当前堆偏移 %td。", static_cast<unsigned long long>(次数),
                 (琪语_当前分配指针 - 旧堆) / 16);
    std::fflush(stderr);
  }
  uint64_t 新槽数 = 布局.应扩展堆 ? 2 * 旧槽数 : 旧槽数;
  布局.应扩展堆 = false;
  if (新槽数 > 布局.最大堆槽数) 新槽数 = 布局.最大堆槽数;
  size_t 新预留 = 空间预留字节(布局.最大堆槽数);
  // A space that the system refuses takes what it grants down to the used part of the old space, in which
  // the live data always fit. A space that grew past the maximum may hold more than the maximum does.
  const size_t 所求 = 槽字节(新槽数);
  const size_t 已用 = static_cast<size_t>(琪语_当前分配指针 - 旧堆);
  size_t 最少 = 所求 < 最小空间字节 ? 所求 : 最小空间字节;
  if (最少 < 已用) 最少 = 已用 < 所求 ? 已用 : 所求;
  size_t 新字节 = 所求;
  新堆 = 映射堆空间(新字节, 最少, 新预留, 0, 槽字节(布局.堆预留槽数), false);
  if (新堆 == nullptr) 报错并中止("无法分配新的主堆");
  新槽数 = 新字节 / 16;
  新堆结束 = 新堆 + 16 * 新槽数;
  空闲 = 新堆;
  for (size_t 序 = 0; 序 < 根数; ++序) 复制垃圾回收根(根们[序]);
  for (char* 位置 = 布局.栈开始; 位置 < 琪语_栈指针; 位置 += 16)
    复制垃圾回收根(reinterpret_cast<琪语值*>(位置));
  for (char* 扫描 = 新堆; 扫描 < 空闲;) {
    琪语值* const 位置 = reinterpret_cast<琪语值*>(扫描);
    if (标记(*位置) == 类型标记::字符串头) {
      扫描 += 字符串块大小(字节长度(*位置));
    } else {
      复制垃圾回收根(位置);
      扫描 += 16;
    }
  }
  const ptrdiff_t 旧用 = (琪语_当前分配指针 - 旧堆) / 16;
  解除映射(旧堆, 16 * 布局.堆预留槽数);
  const ptrdiff_t 存活 = (空闲 - 新堆) / 16;
  if (布局.调试) {
    std::fprintf(stderr,
                 "垃圾回收完成：%td 个存活槽位，原共 %td 个槽位（每槽十六字节）。"
                 "新堆 %p 至 %p，大小 %llu；旧堆 %p 至 %p，大小 %llu。\n",
                 存活, 旧用, static_cast<void*>(新堆), static_cast<void*>(新堆结束),
                 static_cast<unsigned long long>(新槽数), static_cast<void*>(旧堆),
                 static_cast<void*>(旧堆 + 16 * 旧槽数), static_cast<unsigned long long>(旧槽数));
    std::fflush(stderr);
  }
  设当前堆(新堆, 新槽数);
  布局.堆预留槽数 = 新预留 / 16;
  琪语_当前分配指针 = 空闲;
  新堆 = 新堆结束 = 空闲 = nullptr;
  if (static_cast<double>(存活) / static_cast<double>(新槽数) > 0.45) 布局.应扩展堆 = true;
  // Live data that reach the threshold of a space that cannot grow, at the maximum or cut short of what was
  // asked, leave no room below it: from the first allocation on, every call would collect again with nothing
  // gained, so the heap is as exhausted as one that has run out.
  if ((新槽数 >= 布局.最大堆槽数 || 新字节 < 所求) && 琪语_当前分配指针 >= 琪语_当前堆垃圾回收阈值)
    堆已用尽();
  清空栈(琪语_栈指针);
  琪语_栈指针 = 帧址;
  return 空值;
}
