#include "时间.h"

namespace 琪::系统 {

int64_t 单调纳秒() {
  timespec 此刻{};
  clock_gettime(CLOCK_MONOTONIC, &此刻);
  return 化为纳秒(此刻);
}

void 格式化本地时间(const char* 格式, 缓冲& 结果) {
  const time_t 此刻 = std::time(nullptr);
  tm 本地{};
  localtime_r(&此刻, &本地);
  // strftime answers 0 both for an empty text and for lack of room; a leading blank rules out the first.
  缓冲 非空格式(" ");
  非空格式.追加(格式);
  缓冲 展开;
  size_t 长度 = 0;
  for (size_t 空位 = 4 * 非空格式.长度(); 长度 == 0; 空位 *= 2) {
    长度 = std::strftime(展开.预留(空位), 空位, 非空格式.文本(), &本地);
  }
  结果.追加({展开.文本() + 1, 长度 - 1});
}

}  // namespace 琪::系统
