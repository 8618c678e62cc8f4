// TCP over non-blocking sockets and the poll of the task scheduler. Every function reports its outcome as a
// pair (status, value): 0 done, 1 would block or still connecting, 2 the peer closed, below zero a negated
// errno, or a resolver code offset by -20000. None raises and none ends the program for a failed call.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "原语.h"
#include "运行时.h"

#ifndef __wasi__
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

using namespace 琪::运行时;

namespace {

/// A fresh result pair; the value is built by the caller before the pair, so the room for both is checked.
琪语值 结果(int64_t 状态, 琪语值 值) {
  确保空间(32);
  return 对子(整数值(状态), 值);
}
琪语值 数结果(int64_t 状态, int64_t 值) { return 结果(状态, 整数值(值)); }

琪语值 空串() { return 新字符串(std::string_view{}); }

琪语值 空数组() {
  琪语值* 元素;
  return 新数组形式(0, 元素);
}

}  // namespace

#ifdef __wasi__
// WebAssembly programs have no sockets: every operation fails with ENOSYS.
琪语值 琪语_传输控制协议_监听(琪语值, 琪语值, 琪语值) { return 数结果(-ENOSYS, -1); }
琪语值 琪语_传输控制协议_开始连接(琪语值, 琪语值) { return 数结果(-ENOSYS, -1); }
琪语值 琪语_传输控制协议_完成连接(琪语值 描述符) { return 结果(-ENOSYS, 描述符); }
琪语值 琪语_传输控制协议_接受(琪语值) { return 数结果(-ENOSYS, -1); }
琪语值 琪语_传输控制协议_读取(琪语值, 琪语值) { return 结果(-ENOSYS, 空串()); }
琪语值 琪语_传输控制协议_读取字节串(琪语值, 琪语值) { return 结果(-ENOSYS, 空串()); }
琪语值 琪语_传输控制协议_从字节序数写入(琪语值, 琪语值, 琪语值) { return 数结果(-ENOSYS, 0); }
琪语值 琪语_传输控制协议_从字节序数写入字节串(琪语值, 琪语值, 琪语值) { return 数结果(-ENOSYS, 0); }
琪语值 琪语_传输控制协议_等待(琪语值, 琪语值, 琪语值) { return 数结果(-ENOSYS, 0); }
琪语值 琪语_传输控制协议_获取本地端口(琪语值) { return 数结果(-ENOSYS, -1); }
琪语值 琪语_传输控制协议_设置无延迟(琪语值, 琪语值) { return 结果(-ENOSYS, 空值); }
琪语值 琪语_传输控制协议_关闭写入(琪语值) { return 结果(-ENOSYS, 空值); }
琪语值 琪语_传输控制协议_关闭(琪语值) { return 结果(-ENOSYS, 空值); }
琪语值 琪语_传输控制协议_错误消息(琪语值 状态) {
  const char* 文 = std::strerror(static_cast<int>(-整数之(状态)));
  return 新字符串(文 != nullptr ? std::string_view(文) : std::string_view("未知传输控制协议错误"));
}
琪语值 琪语_异步_输入输出多路等待(琪语值, 琪语值) { return 结果(-ENOSYS, 空数组()); }
#else

namespace {

constexpr int64_t 完成 = 0;
constexpr int64_t 需等待 = 1;
constexpr int64_t 已关闭 = 2;
constexpr int64_t 解析偏移 = 20000;

/// Non-blocking, closed on exec and, where the system has the option, silent on a broken pipe.
bool 设置套接字非阻塞且执行时关闭(int 套接字) {
  const int 状态旗 = fcntl(套接字, F_GETFL);
  if (状态旗 < 0 || fcntl(套接字, F_SETFL, 状态旗 | O_NONBLOCK) < 0) return false;
  const int 描述旗 = fcntl(套接字, F_GETFD);
  if (描述旗 < 0 || fcntl(套接字, F_SETFD, 描述旗 | FD_CLOEXEC) < 0) return false;
#ifdef SO_NOSIGPIPE
  const int 开 = 1;
  if (setsockopt(套接字, SOL_SOCKET, SO_NOSIGPIPE, &开, sizeof 开) < 0) return false;
#endif
  return true;
}

/// Closes a socket of ours on a failure path without losing the failure's errno.
void 关闭并保留错误号(int 套接字) {
  const int 错 = errno;
  close(套接字);
  errno = 错;
}

/// The resolved addresses of a host and port, freed with the object.
class 地址表 {
 public:
  地址表() = default;
  地址表(const 地址表&) = delete;
  地址表& operator=(const 地址表&) = delete;
  ~地址表() {
    if (表_ != nullptr) freeaddrinfo(表_);
  }
  /// The resolver's result code: 0 when it found addresses.
  int 解析(const char* 主机, uint64_t 端口, int 旗) {
    char 端口文[6];
    std::snprintf(端口文, sizeof 端口文, "%lld", static_cast<long long>(端口));
    addrinfo 提示{};
    提示.ai_flags = 旗;
    提示.ai_family = AF_UNSPEC;
    提示.ai_socktype = SOCK_STREAM;
    提示.ai_protocol = IPPROTO_TCP;
    return getaddrinfo(主机, 端口文, &提示, &表_);
  }
  addrinfo* 首() const { return 表_; }

 private:
  addrinfo* 表_ = nullptr;
};

/// A socket bound and listening on one address, or -1 with errno set.
int 在地址上监听(const addrinfo& 址, int 积压) {
  const int 套接字 = socket(址.ai_family, 址.ai_socktype, 址.ai_protocol);
  if (套接字 < 0) return -1;
  const int 开 = 1;
  const int 关 = 0;
  if (!设置套接字非阻塞且执行时关闭(套接字) ||
      setsockopt(套接字, SOL_SOCKET, SO_REUSEADDR, &开, sizeof 开) < 0 ||
      (址.ai_family == AF_INET6 && setsockopt(套接字, IPPROTO_IPV6, IPV6_V6ONLY, &关, sizeof 关) < 0) ||
      bind(套接字, 址.ai_addr, 址.ai_addrlen) < 0 || listen(套接字, 积压) < 0) {
    关闭并保留错误号(套接字);
    return -1;
  }
  return 套接字;
}

/// The events of poll for an interest of 1 to 3.
short 关注之事件(int64_t 关注) {
  short 事件 = 0;
  if (关注 == 1 || 关注 == 3) 事件 |= POLLIN;
  if (关注 == 2 || 关注 == 3) 事件 |= POLLOUT;
  return 事件;
}

int64_t 事件旗(short 得) {
  int64_t 旗 = 0;
  if ((得 & (POLLIN | POLLPRI)) != 0) 旗 |= 1;
  if ((得 & POLLOUT) != 0) 旗 |= 2;
  if ((得 & (POLLERR | POLLNVAL)) != 0) 旗 |= 4;
  if ((得 & POLLHUP) != 0) 旗 |= 8;
  return 旗;
}

int 轮询(pollfd* 项, nfds_t 数量, int 毫秒) {
  int 得;
  do 得 = poll(项, 数量, 毫秒);
  while (得 < 0 && errno == EINTR);
  return 得;
}

/// Receives at most `数量` bytes into a fresh string; `上限` is the first refused count.
琪语值 读取(琪语值 描述符, 琪语值 数量, uint64_t 上限) {
  const uint64_t 数 = 载荷(数量);
  if (数 >= 上限) return 结果(-EINVAL, 空串());
  if (数 == 0) return 结果(完成, 空串());
  char* const 缓冲 = static_cast<char*>(std::malloc(数));
  if (缓冲 == nullptr) return 结果(-ENOMEM, 空串());
  ssize_t 得;
  do 得 = recv(static_cast<int>(整数之(描述符)), 缓冲, 数, 0);
  while (得 < 0 && errno == EINTR);
  const int 错 = errno;
  if (得 <= 0) {
    std::free(缓冲);
    if (得 == 0) return 结果(已关闭, 空串());
    return 结果(错 == EAGAIN || 错 == EWOULDBLOCK ? 需等待 : -错, 空串());
  }
  确保空间(32 + 字符串块大小(static_cast<uint64_t>(得)));
  const 琪语值 串 = 新字符串({缓冲, static_cast<size_t>(得)});
  std::free(缓冲);
  return 结果(完成, 串);
}

琪语值 写入(琪语值 描述符, 琪语值 串, 琪语值 起点) {
  const int64_t 起 = 整数之(起点);
  const size_t 长 = 字节长度(串);
  if (起 < 0 || static_cast<uint64_t>(起) > 长) return 数结果(-EINVAL, 0);
  if (static_cast<uint64_t>(起) == 长) return 数结果(完成, 0);
  ssize_t 得;
  do
    得 = send(static_cast<int>(整数之(描述符)), 琪语值转字符串(串) + 起, 长 - static_cast<size_t>(起),
              MSG_NOSIGNAL);
  while (得 < 0 && errno == EINTR);
  if (得 >= 0) return 数结果(完成, 得);
  return 数结果(errno == EAGAIN || errno == EWOULDBLOCK ? 需等待 : -errno, 0);
}

琪语值 单元结果(int 得) { return 结果(得 < 0 ? -errno : 完成, 空值); }

}  // namespace

琪语值 琪语_传输控制协议_监听(琪语值 主机, 琪语值 端口, 琪语值 积压) {
  if (载荷(积压) >= 2147483648ULL) return 数结果(-EINVAL, -1);
  if (载荷(端口) >= 65536) {
    errno = EINVAL;
    return 数结果(-EINVAL, -1);
  }
  const bool 任意主机 = 字节长度(主机) == 0;
  地址表 址们;
  if (const int 码 = 址们.解析(任意主机 ? nullptr : 琪语值转字符串(主机), 载荷(端口), AI_PASSIVE)) {
    return 数结果(码 - 解析偏移, -1);
  }
  if (址们.首() == nullptr) return 数结果(-EADDRNOTAVAIL, -1);
  // Every local address: an IPv6 socket that also takes IPv4 where the system has one, else IPv4 alone.
  const int 积压数 = static_cast<int>(载荷(积压));
  int 错 = 0;
  for (const int 轮 : {0, 1}) {
    for (const addrinfo* 址 = 址们.首(); 址 != nullptr; 址 = 址->ai_next) {
      if (任意主机 && (址->ai_family == AF_INET6) != (轮 == 0)) continue;
      if (!任意主机 && 轮 == 1) break;
      const int 套接字 = 在地址上监听(*址, 积压数);
      if (套接字 >= 0) return 数结果(完成, 套接字);
      错 = errno;
    }
  }
  return 数结果(-错, -1);
}

琪语值 琪语_传输控制协议_开始连接(琪语值 主机, 琪语值 端口) {
  if (字节长度(主机) == 0) return 数结果(-EINVAL, -1);
  if (载荷(端口) >= 65536) {
    errno = EINVAL;
    return 数结果(-EINVAL, -1);
  }
  地址表 址们;
  if (const int 码 = 址们.解析(琪语值转字符串(主机), 载荷(端口), 0)) return 数结果(码 - 解析偏移, -1);
  if (址们.首() == nullptr) return 数结果(-ECONNREFUSED, -1);
  int 错 = 0;
  for (const addrinfo* 址 = 址们.首(); 址 != nullptr; 址 = 址->ai_next) {
    const int 套接字 = socket(址->ai_family, 址->ai_socktype, 址->ai_protocol);
    if (套接字 < 0) {
      错 = errno;
      continue;
    }
    if (!设置套接字非阻塞且执行时关闭(套接字)) {
      错 = errno;
      close(套接字);
      continue;
    }
    if (connect(套接字, 址->ai_addr, 址->ai_addrlen) == 0) return 数结果(完成, 套接字);
    if (errno == EINPROGRESS || errno == EALREADY || errno == EINTR) return 数结果(需等待, 套接字);
    错 = errno;
    close(套接字);
  }
  return 数结果(-错, -1);
}

琪语值 琪语_传输控制协议_完成连接(琪语值 描述符) {
  const int 套接字 = static_cast<int>(整数之(描述符));
  int 错 = 0;
  socklen_t 长 = sizeof 错;
  if (getsockopt(套接字, SOL_SOCKET, SO_ERROR, &错, &长) < 0) return 结果(-errno, 描述符);
  if (错 == EINPROGRESS || 错 == EALREADY) return 结果(需等待, 描述符);
  if (错 != 0) return 结果(-错, 描述符);
  // No pending error also while the handshake is still under way: only a peer address shows it is made.
  sockaddr_storage 对端;
  socklen_t 址长 = sizeof 对端;
  if (getpeername(套接字, reinterpret_cast<sockaddr*>(&对端), &址长) == 0) return 结果(完成, 描述符);
  return 结果(errno == ENOTCONN ? 需等待 : -errno, 描述符);
}

琪语值 琪语_传输控制协议_接受(琪语值 描述符) {
  int 新;
  do 新 = accept(static_cast<int>(整数之(描述符)), nullptr, nullptr);
  while (新 < 0 && errno == EINTR);
  if (新 < 0) return 数结果(errno == EAGAIN || errno == EWOULDBLOCK ? 需等待 : -errno, -1);
  if (!设置套接字非阻塞且执行时关闭(新)) {
    关闭并保留错误号(新);
    return 数结果(-errno, -1);
  }
  return 数结果(完成, 新);
}

琪语值 琪语_传输控制协议_读取(琪语值 描述符, 琪语值 数量) { return 读取(描述符, 数量, 4294967295ULL); }

琪语值 琪语_传输控制协议_读取字节串(琪语值 描述符, 琪语值 数量) { return 读取(描述符, 数量, 4294967296ULL); }

琪语值 琪语_传输控制协议_从字节序数写入(琪语值 描述符, 琪语值 文, 琪语值 起点) {
  return 写入(描述符, 文, 起点);
}

琪语值 琪语_传输控制协议_从字节序数写入字节串(琪语值 描述符, 琪语值 串, 琪语值 起点) {
  return 写入(描述符, 串, 起点);
}

琪语值 琪语_传输控制协议_等待(琪语值 描述符, 琪语值 关注, 琪语值 毫秒) {
  const int64_t 注 = 整数之(关注);
  const int64_t 时 = 整数之(毫秒);
  if (注 < 1 || 注 > 3 || 时 < -1 || 时 > 2147483647) return 数结果(-EINVAL, 0);
  pollfd 项{static_cast<int>(整数之(描述符)), 关注之事件(注), 0};
  const int 得 = 轮询(&项, 1, static_cast<int>(时));
  if (得 < 0) return 数结果(-errno, 0);
  if (得 == 0) return 数结果(完成, 0);
  if ((项.revents & POLLNVAL) != 0) return 数结果(-EBADF, 0);
  return 数结果(完成, 事件旗(项.revents));
}

琪语值 琪语_传输控制协议_获取本地端口(琪语值 描述符) {
  alignas(sockaddr_storage) unsigned char 址[128];
  socklen_t 长 = sizeof 址;
  if (getsockname(static_cast<int>(整数之(描述符)), reinterpret_cast<sockaddr*>(址), &长) < 0) {
    return 数结果(-errno, -1);
  }
  const auto* 通 = reinterpret_cast<const sockaddr*>(址);
  if (通->sa_family == AF_INET)
    return 数结果(完成, ntohs(reinterpret_cast<const sockaddr_in*>(址)->sin_port));
  if (通->sa_family == AF_INET6)
    return 数结果(完成, ntohs(reinterpret_cast<const sockaddr_in6*>(址)->sin6_port));
  return 数结果(-EAFNOSUPPORT, -1);
}

琪语值 琪语_传输控制协议_设置无延迟(琪语值 描述符, 琪语值 开) {
  const int 值 = 载荷(开) != 0 ? 1 : 0;
  return 单元结果(setsockopt(static_cast<int>(整数之(描述符)), IPPROTO_TCP, TCP_NODELAY, &值, sizeof 值));
}

琪语值 琪语_传输控制协议_关闭写入(琪语值 描述符) {
  return 单元结果(shutdown(static_cast<int>(整数之(描述符)), SHUT_WR));
}

琪语值 琪语_传输控制协议_关闭(琪语值 描述符) { return 单元结果(close(static_cast<int>(整数之(描述符)))); }

琪语值 琪语_传输控制协议_错误消息(琪语值 状态) {
  const int64_t 态 = 整数之(状态);
  const char* 文;
  if (态 >= -20100 && 态 <= -19900) {
    文 = gai_strerror(static_cast<int>(态 + 解析偏移));
  } else {
    const uint64_t 号 = 态 < 0 ? 0 - static_cast<uint64_t>(态) : static_cast<uint64_t>(态);
    文 = std::strerror(号 >= 2147483648ULL ? EINVAL : static_cast<int>(号));
  }
  return 新字符串(文 != nullptr ? std::string_view(文) : std::string_view("未知传输控制协议错误"));
}

琪语值 琪语_异步_输入输出多路等待(琪语值 对们, 琪语值 毫秒) {
  const int64_t 时 = 整数之(毫秒);
  const uint64_t 数 = static_cast<uint64_t>(整数之(槽(对们)[1]));
  if (时 < -1 || 时 > 2147483647 || 数 >= 2147483648ULL) return 结果(-EINVAL, 空数组());
  if (数 == 0) {
    // Nothing to wait for would never end: refuse it instead of hanging the program.
    if (时 < 0) return 结果(-EINVAL, 空数组());
    轮询(nullptr, 0, static_cast<int>(时));
    return 结果(完成, 空数组());
  }
  auto* const 项 = static_cast<pollfd*>(std::calloc(数, sizeof(pollfd)));
  if (项 == nullptr) return 结果(-ENOMEM, 空数组());
  const 琪语值* 元素 = 槽(槽(对们)[0]);
  for (uint64_t 序 = 0; 序 < 数; ++序) {
    const int64_t 描述符 = 整数之(槽(元素[序])[0]);
    const int64_t 注 = 整数之(槽(元素[序])[1]);
    if (描述符 < 0 || 描述符 > 2147483647 || 注 < 1 || 注 > 3) {
      std::free(项);
      return 结果(-EINVAL, 空数组());
    }
    项[序] = {static_cast<int>(描述符), 关注之事件(注), 0};
  }
  if (轮询(项, 数, static_cast<int>(时)) < 0) {
    const int 错 = errno;
    std::free(项);
    return 结果(-错, 空数组());
  }
  确保空间(数组形式大小(数) + 32);
  琪语值* 旗们;
  const 琪语值 数组 = 新数组形式(数, 旗们);
  for (uint64_t 序 = 0; 序 < 数; ++序) 旗们[序] = 整数值(事件旗(项[序].revents));
  std::free(项);
  return 结果(完成, 数组);
}
#endif
