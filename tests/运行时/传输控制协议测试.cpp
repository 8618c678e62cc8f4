/*
 * Drives the runtime's TCP primitives over real loopback sockets and reads each result as a pair
 * of a status and a value. Status 0 means done, 1 means would block or still pending, 2 means end
 * of input, and a negative status is an error code. The small helpers wrap one primitive each and
 * check its status, so a test can chain listen, connect, accept and close. The fixture compares
 * the number of open descriptors before and after a test, so a test must close every descriptor it
 * obtains. The closing tests need no socket: they check the texts of statuses and the cut between
 * HTTP headers and body.
 */
#include <gmock/gmock.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "助手.h"

namespace 琪::测试 {
namespace {

/// The status and the value of a result pair.
std::pair<int64_t, 琪语值> 拆(琪语值 对) { return {整(运行时::槽(对)[0]), 运行时::槽(对)[1]}; }
// For primitives whose value is a number; a string or an array has to go through 拆, which leaves
// the second slot undecoded.
std::pair<int64_t, int64_t> 拆数(琪语值 对) { return {整(运行时::槽(对)[0]), 整(运行时::槽(对)[1])}; }

// The iterator holds a descriptor of its own while it walks the directory, so the count includes
// it. That cancels out because only two such counts are compared.
size_t 打开的描述符数() {
  size_t 数 = 0;
  for ([[maybe_unused]] const auto& 项 : std::filesystem::directory_iterator("/proc/self/fd")) ++数;
  return 数;
}

// Port 0 lets the system choose a free port, which 端口 reads back, so tests never compete for a
// fixed one.
int 监听(std::string_view 主机, int64_t 积压 = 16) {
  const auto [态, 描述符] = 拆数(琪语_传输控制协议_监听(串(主机), 数(0), 数(积压)));
  EXPECT_EQ(态, 0);
  return static_cast<int>(描述符);
}

int 端口(int 描述符) {
  const auto [态, 口] = 拆数(琪语_传输控制协议_获取本地端口(数(描述符)));
  EXPECT_EQ(态, 0);
  return static_cast<int>(口);
}

// 关注 is a mask, 1 for readable and 2 for writable. The result holds the flags that came true, or 0
// when the time ran out.
int64_t 等待(int 描述符, int64_t 关注, int64_t 毫秒) {
  const auto [态, 旗] = 拆数(琪语_传输控制协议_等待(数(描述符), 数(关注), 数(毫秒)));
  EXPECT_EQ(态, 0);
  return 旗;
}

/// A connection made to completion, waiting for writability as long as it is pending.
int 连接(std::string_view 主机, int 口) {
  auto [态, 描述符] = 拆数(琪语_传输控制协议_开始连接(串(主机), 数(口)));
  while (态 == 1) {
    EXPECT_NE(等待(static_cast<int>(描述符), 2, 5000), 0);
    态 = 拆数(琪语_传输控制协议_完成连接(数(描述符))).first;
  }
  EXPECT_EQ(态, 0);
  return static_cast<int>(描述符);
}

// Accepting does not block and gives status 1 on an empty queue, so the listener is first awaited
// until it is readable.
int 接受(int 听) {
  EXPECT_NE(等待(听, 1, 5000), 0);
  const auto [态, 描述符] = 拆数(琪语_传输控制协议_接受(数(听)));
  EXPECT_EQ(态, 0);
  return static_cast<int>(描述符);
}

void 关闭(int 描述符) { EXPECT_EQ(拆(琪语_传输控制协议_关闭(数(描述符))).first, 0); }

class Tcp : public ::testing::Test {
 protected:
  // The runtime starts before the count is taken; a descriptor opened by start-up would otherwise
  // look like a leak of the first test.
  void SetUp() override {
    确保已启动();
    描述符数_ = 打开的描述符数();
  }
  void TearDown() override { EXPECT_EQ(打开的描述符数(), 描述符数_) << "a descriptor leaked"; }

 private:
  size_t 描述符数_ = 0;
};

TEST_F(Tcp, ListenConnectAcceptSendReceiveAndClose) {
  const int 听 = 监听("127.0.0.1");
  EXPECT_EQ(拆数(琪语_传输控制协议_接受(数(听))), std::make_pair(int64_t{1}, int64_t{-1}));
  const int 客 = 连接("127.0.0.1", 端口(听));
  const int 服 = 接受(听);
  EXPECT_EQ(拆(琪语_传输控制协议_设置无延迟(数(客), 运行时::爻值(true))).first, 0);

  // Five bytes: a, zero, 0x89, P, N. Sending from byte 1 leaves four, and the zero and the
  // non-UTF-8 byte must arrive unchanged.
  const std::string 消息("a\0\x89PNG", 5);
  EXPECT_EQ(拆数(琪语_传输控制协议_从字节序数写入字节串(数(客), 串(消息), 数(1))),
            std::make_pair(int64_t{0}, int64_t{4}));
  EXPECT_NE(等待(服, 1, 5000) & 1, 0);
  const auto [态, 收] = 拆(琪语_传输控制协议_读取字节串(数(服), 数(100)));
  EXPECT_EQ(态, 0);
  EXPECT_EQ(文(收), 消息.substr(1));

  // Nothing more has come: would block, and a poll with no time-out finds nothing.
  EXPECT_EQ(拆(琪语_传输控制协议_读取(数(服), 数(100))).first, 1);
  EXPECT_EQ(等待(服, 1, 0), 0);
  EXPECT_EQ(文(拆(琪语_传输控制协议_读取(数(服), 数(0))).second), "");

  // Closing only the writing side makes the peer readable with nothing to read: status 2 tells
  // this end from the status 1 of a read that merely came too early.
  EXPECT_EQ(拆(琪语_传输控制协议_关闭写入(数(客))).first, 0);
  EXPECT_NE(等待(服, 1, 5000), 0);
  const auto [末态, 末] = 拆(琪语_传输控制协议_读取(数(服), 数(100)));
  EXPECT_EQ(末态, 2);
  EXPECT_EQ(文(末), "");
  关闭(客);
  关闭(服);
  关闭(听);
}

// The values lie just outside what the system calls take, so a check after narrowing would miss
// them: 65536 becomes port 0 in 16 bits, and 4294967295 becomes -1 in a 32-bit int.
TEST_F(Tcp, RefusedArgumentsAreStatusesNotFailures) {
  const int 听 = 监听("127.0.0.1");
  const std::pair<int64_t, int64_t> 拒{-EINVAL, -1};
  EXPECT_EQ(拆数(琪语_传输控制协议_监听(串("127.0.0.1"), 数(65536), 数(1))), 拒);
  EXPECT_EQ(拆数(琪语_传输控制协议_监听(串("127.0.0.1"), 数(-1), 数(1))), 拒);
  EXPECT_EQ(拆数(琪语_传输控制协议_监听(串("127.0.0.1"), 数(0), 数(2147483648))), 拒);
  EXPECT_EQ(拆数(琪语_传输控制协议_监听(串("127.0.0.1"), 数(0), 数(-1))), 拒);
  EXPECT_EQ(拆数(琪语_传输控制协议_开始连接(串(""), 数(80))), 拒);
  EXPECT_EQ(拆数(琪语_传输控制协议_开始连接(串("127.0.0.1"), 数(65536))), 拒);
  EXPECT_EQ(拆(琪语_传输控制协议_读取(数(听), 数(4294967295))).first, -EINVAL);

  for (const auto& [关注, 毫秒] :
       std::vector<std::pair<int64_t, int64_t>>{{0, 0}, {4, 0}, {1, -2}, {1, 2147483648}}) {
    EXPECT_EQ(拆数(琪语_传输控制协议_等待(数(听), 数(关注), 数(毫秒))),
              std::make_pair(int64_t{-EINVAL}, int64_t{0}));
  }
  const int 客 = 连接("127.0.0.1", 端口(听));
  // Offset 3 is the end of "abc" and writes nothing successfully; 4 and -1 lie outside it.
  for (const auto& [起点, 期望] :
       std::vector<std::pair<int64_t, int64_t>>{{3, 0}, {4, -EINVAL}, {-1, -EINVAL}}) {
    EXPECT_EQ(拆数(琪语_传输控制协议_从字节序数写入(数(客), 串("abc"), 数(起点))),
              std::make_pair(int64_t{期望}, int64_t{0}));
  }
  关闭(客);
  关闭(接受(听));
  关闭(听);

  // A descriptor that is no longer open: the single wait names it, the multi-wait flags it.
  EXPECT_EQ(拆数(琪语_传输控制协议_等待(数(听), 数(1), 数(0))), std::make_pair(int64_t{-EBADF}, int64_t{0}));
}

// Closing the listener leaves a port where nobody listens. The refusal may come at once, with -1
// and nothing to close, or on completion, where the descriptor is handed back and stays the
// caller's to close.
TEST_F(Tcp, ARefusedConnectionGivesTheRefusalAndClosesNothingOfTheCaller) {
  const int 听 = 监听("127.0.0.1");
  const int 口 = 端口(听);
  关闭(听);
  const auto [态, 描述符] = 拆数(琪语_传输控制协议_开始连接(串("127.0.0.1"), 数(口)));
  if (态 == 1) {
    EXPECT_NE(等待(static_cast<int>(描述符), 2, 5000), 0);
    EXPECT_EQ(拆数(琪语_传输控制协议_完成连接(数(描述符))), std::make_pair(int64_t{-ECONNREFUSED}, 描述符));
    关闭(static_cast<int>(描述符));
  } else {
    EXPECT_EQ(std::make_pair(态, 描述符), std::make_pair(int64_t{-ECONNREFUSED}, int64_t{-1}));
  }
}

TEST_F(Tcp, AConnectionStillBeingSetUpIsPendingUntilItIsMade) {
  // A listener whose queue is full drops further handshakes, so the next connection stays pending.
  const int 听 = 监听("127.0.0.1", 0);
  const int 口 = 端口(听);
  std::vector<int> 已连;
  int 待 = -1;
  for (int 次 = 0; 次 < 8 && 待 < 0; ++次) {
    const auto [态, 描述符] = 拆数(琪语_传输控制协议_开始连接(串("127.0.0.1"), 数(口)));
    ASSERT_GE(态, 0);
    if (态 == 0 || 等待(static_cast<int>(描述符), 2, 300) != 0) {
      // Completion must also give 0 for a connection that was made at once, so both cases share
      // this check.
      ASSERT_EQ(拆数(琪语_传输控制协议_完成连接(数(描述符))).first, 0);
      已连.push_back(static_cast<int>(描述符));
    } else {
      待 = static_cast<int>(描述符);
    }
  }
  ASSERT_GE(待, 0) << "no connection stayed pending";
  // Asking too early changes nothing: the descriptor comes back with status 1 and can be completed
  // later.
  EXPECT_EQ(拆数(琪语_传输控制协议_完成连接(数(待))), std::make_pair(int64_t{1}, int64_t{待}));

  // Room in the queue lets the retried handshake through.
  for (size_t 次 = 0; 次 < 已连.size(); ++次) 关闭(接受(听));
  // The handshake gets through only when the client sends it again, hence the longer wait.
  EXPECT_NE(等待(待, 2, 10000), 0);
  EXPECT_EQ(拆数(琪语_传输控制协议_完成连接(数(待))), std::make_pair(int64_t{0}, int64_t{待}));
  关闭(接受(听));
  for (const int 描述符 : 已连) 关闭(描述符);
  关闭(待);
  关闭(听);
}

TEST_F(Tcp, AnEmptyHostListensOnIpv6AndIpv4Alike) {
  const int 听 = 监听("");
  sockaddr_storage 址{};
  socklen_t 长 = sizeof 址;
  ASSERT_EQ(getsockname(听, reinterpret_cast<sockaddr*>(&址), &长), 0);
  std::vector<std::string> 主机们{"127.0.0.1"};
  // An IPv6 listener has to serve both families through its one socket; an IPv4 one is tried with
  // IPv4 alone.
  if (址.ss_family == AF_INET6) 主机们.emplace_back("::1");
  for (const auto& 主机 : 主机们) {
    const int 客 = 连接(主机, 端口(听));
    关闭(接受(听));
    关闭(客);
  }
  关闭(听);
  // Where the system has IPv6 on loopback the wildcard must be the dual one.
  int 探 = socket(AF_INET6, SOCK_STREAM, 0);
  // Creating an IPv6 socket does not prove that loopback has an address, so the probe also binds
  // to it.
  if (探 >= 0) {
    sockaddr_in6 回环{};
    回环.sin6_family = AF_INET6;
    回环.sin6_addr = in6addr_loopback;
    const bool 有 = bind(探, reinterpret_cast<sockaddr*>(&回环), sizeof 回环) == 0;
    close(探);
    EXPECT_TRUE(!有 || 址.ss_family == AF_INET6);
  }
}

// The flags come back in the order of the pairs: the server has nothing to read (0), the client
// can write (2), and the listener has nobody queued (0).
TEST_F(Tcp, TheMultiWaitFlagsEachPairInOrder) {
  const int 听 = 监听("127.0.0.1");
  const int 客 = 连接("127.0.0.1", 端口(听));
  const int 服 = 接受(听);
  const auto 对 = [](int 描述符, int64_t 关注) { return 运行时::对子(数(描述符), 数(关注)); };

  const auto [态, 旗们] = 拆(琪语_异步_输入输出多路等待(数组形式({对(服, 1), 对(客, 2), 对(听, 3)}), 数(0)));
  EXPECT_EQ(态, 0);
  std::vector<int64_t> 数们;
  for (const 琪语值 旗 : 元素们(旗们)) 数们.push_back(整(旗));
  EXPECT_THAT(数们, ::testing::ElementsAre(0, 2, 0));

  EXPECT_EQ(拆(琪语_异步_输入输出多路等待(数组形式({对(服, 0)}), 数(0))).first, -EINVAL);
  // With no descriptors and no time limit nothing could end the wait, so it is refused; with a
  // limit it succeeds with an empty array.
  EXPECT_EQ(拆(琪语_异步_输入输出多路等待(数组形式({}), 数(-1))).first, -EINVAL);
  const auto [空态, 空] = 拆(琪语_异步_输入输出多路等待(数组形式({}), 数(1)));
  EXPECT_EQ(空态, 0);
  EXPECT_TRUE(元素们(空).empty());

  关闭(客);
  关闭(服);
  关闭(听);
  // A closed descriptor does not fail the whole call as it does the single wait: the status stays
  // 0 and its own flag is 4.
  const auto [闭态, 闭旗] = 拆(琪语_异步_输入输出多路等待(数组形式({对(服, 1)}), 数(0)));
  EXPECT_EQ(闭态, 0);
  EXPECT_EQ(整(元素们(闭旗).at(0)), 4);
}

TEST(TcpErrors, TextsOfStatuses) {
  确保已启动();
  const auto 消息 = [](int64_t 态) { return 文(琪语_传输控制协议_错误消息(数(态))); };
  EXPECT_EQ(消息(-EINVAL), std::strerror(EINVAL));
  EXPECT_EQ(消息(-ECONNREFUSED), std::strerror(ECONNREFUSED));
  // The negation of this value does not fit a 32-bit int, so it gets the text of EINVAL.
  EXPECT_EQ(消息(-2147483648LL), std::strerror(EINVAL));
  // Resolver codes are shifted down by 20000, which keeps them apart from negated errno values.
  EXPECT_EQ(消息(EAI_NONAME - 20000), gai_strerror(EAI_NONAME));
}

// The cut falls at the first CR LF CR LF, which belongs to neither part; later blank lines stay in
// the body. Two bare line feeds do not count, and without a cut both parts are empty.
TEST(HttpResponse, TheHeadersEndAtTheFirstBlankLineAmongTheBytes) {
  struct 例 {
    std::string 响应;
    bool 找到;
    std::string 头;
    std::string 体;
  };
  const std::string 图("\x89PNG\0\r\n\x1a\n\x80\xbf", 11);
  for (const auto& [响应, 找到, 头, 体] : std::vector<例>{
           {"HTTP/1.1 200 OK\r\n\r\n" + 图, true, "HTTP/1.1 200 OK", 图},
           {"HTTP/1.1 200 OK\r\nA: b\r\n\r\n\r\n\r\n", true, "HTTP/1.1 200 OK\r\nA: b", "\r\n\r\n"},
           {"\r\n\r\n", true, "", ""},
           {"HTTP/1.1 200 OK\n\n", false, "", ""},
           {"", false, "", ""},
       }) {
    const 琪语值 结果 = 琪语_超文本传输协议_分开标头与正文(串(响应));
    EXPECT_EQ(运行时::爻之(运行时::槽(结果)[0]), 找到) << 响应;
    const 琪语值 两段 = 运行时::槽(结果)[1];
    EXPECT_EQ(文(运行时::槽(两段)[0]), 头);
    EXPECT_EQ(文(运行时::槽(两段)[1]), 体);
  }
}

}  // namespace
}  // namespace 琪::测试
