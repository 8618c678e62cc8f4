/*
 * Lets language programs run child processes: each primitive turns the program and its argument
 * array into a null-terminated vector, runs it through the system layer, and wraps the result as a
 * value.
 */
#include <cstdlib>

#include "../系统/进程.h"
#include "系统原语.h"

using namespace 琪::运行时;
namespace 系统 = 琪::系统;

namespace {

/// The argument vector of a program and the array form of its arguments, ended by a null pointer.
class 命令行 {
 public:
  命令行(琪语值 程序, 琪语值 参数) {
    const 琪语值* 元素 = 槽(槽(参数)[0]);
    const auto 数量 = static_cast<uint64_t>(整数之(槽(参数)[1]));
    // At this limit 数量 + 2 is 2^61 - 1, whose product with 8-byte pointers still fits 64 bits; a
    // negative count becomes huge and stops here too.
    if (数量 > 2305843009213693949ULL) 报错并中止("子进程参数过多");
    词_ = static_cast<const char**>(std::malloc((数量 + 2) * sizeof(char*)));
    if (词_ == nullptr) 报错并中止("无法分配子进程参数数组");
    词_[0] = 路径之(程序);
    for (uint64_t 序 = 0; 序 < 数量; ++序) 词_[序 + 1] = 路径之(元素[序]);
    词_[数量 + 1] = nullptr;
  }
  命令行(const 命令行&) = delete;
  命令行& operator=(const 命令行&) = delete;
  ~命令行() { std::free(static_cast<void*>(词_)); }

  const char* const* 词() const { return 词_; }

 private:
  const char** 词_;
};

}  // namespace

琪语值 琪语_同步运行子进程并获取输出(琪语值 程序, 琪语值 参数) {
  系统::子进程输出 输出;
  {
    const 命令行 命令(程序, 参数);
    if (const 系统::故障 错 = 系统::运行并获取输出(命令.词(), 输出)) 因故中止(错, "");
  }
  // The 48 bytes are the three tuple slots; the rest holds both output strings.
  确保空间(48 + 字符串块大小(输出.标准输出.长度()) + 字符串块大小(输出.错误输出.长度()));
  const 琪语值 结果 = 新元组(3);
  槽(结果)[0] = 爻值(输出.成功);
  槽(结果)[1] = 新字符串(输出.标准输出.视图());
  槽(结果)[2] = 新字符串(输出.错误输出.视图());
  return 结果;
}

琪语值 琪语_同步运行子进程(琪语值 程序, 琪语值 参数) {
  const 命令行 命令(程序, 参数);
  return 爻值(系统::静默运行(命令.词()));
}

琪语值 琪语_同步运行子进程并传递输出(琪语值 程序, 琪语值 参数) {
  const 命令行 命令(程序, 参数);
  return 整数值(系统::运行并传递输出(命令.词()));
}

琪语值 琪语_同步运行子进程并继承标准流(琪语值 程序, 琪语值 参数) {
  const 命令行 命令(程序, 参数);
  return 整数值(系统::运行并继承标准流(命令.词()));
}
