/*
 * Wraps the file calls of the operating-system layer in functions that take and return standard
 * strings. A returned 故障 goes to 确认无故障, which does nothing on success and otherwise ends the run;
 * callers that cannot go on without a file's status use 必取状态, which reports through the same
 * function. Queries for which a missing path is an ordinary answer return false or nothing
 * instead.
 */
#include "基础/文件.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

#include "基础/路径.h"
#include "基础/错误.h"
#include "运行时支持库/原生/系统/文件.h"
#include "运行时支持库/原生/系统/进程.h"

namespace 琪 {
namespace {

// The caller words the failure in advance; it is used only if no status can be had.
系统::文件状态 必取状态(const std::string& 路径, 系统::故障 故障) {
  const auto 状态 = 系统::取状态(路径.c_str());
  if (!状态) 确认无故障(故障, 路径);
  return *状态;
}

}  // namespace

void 确认无故障(系统::故障 故障, std::string_view 路径) {
  if (!故障) return;
  // Without a cause there is no text to lead up to the path, so the path is left out too.
  if (故障.起因 == nullptr) 发生致命错误("{}", 故障.结语);
  发生致命错误("{}{}\n{}", 故障.起因, 路径, 故障.结语);
}

std::string 读文件(const std::string& 路径) {
  系统::缓冲 内容;
  确认无故障(系统::读文件(路径.c_str(), 内容), 路径);
  return std::string(内容.视图());
}

void 写文件(const std::string& 路径, std::string_view 内容) {
  确认无故障(系统::替换文件(路径.c_str(), 内容), 路径);
}

void 写可执行文件(const std::string& 路径, std::string_view 内容) {
  确认无故障(系统::替换文件(路径.c_str(), 内容, 0777), 路径);
}

// The empty callback is only borrowed, but the temporary lives until the delegated constructor has
// returned.
文件锁::文件锁(const std::string& 路径, 方式 所用) : 文件锁(路径, 所用, [] {}) {}

// O_NOFOLLOW makes the open fail if the last part of the path is a symbolic link, and a newly made
// lock file gets no permissions for group or others.
文件锁::文件锁(const std::string& 路径, 方式 所用, 函数引用<void()> 将等候)
    : 描述符_(系统::描述符::打开(路径.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW, 0600)) {
  const bool 共享 = 所用 == 方式::共享;
  bool 已锁 = 描述符_ && 描述符_.尝试锁定(共享);
  // Only EWOULDBLOCK means that another holder is in the way; then the callback runs before the
  // blocking call. A failed open or any other error skips the wait and ends in the fatal error
  // below. errno must be read before another call can change it.
  if (描述符_ && !已锁 && errno == EWOULDBLOCK) {
    将等候();
    已锁 = 共享 ? 描述符_.共享锁定() : 描述符_.独占锁定();
  }
  if (!已锁) 发生致命错误("无法锁定文件：{}", 路径);
}

void 删文件(const std::string& 路径) { 确认无故障(系统::删文件(路径.c_str()), 路径); }

void 写穿文件(const std::string& 路径, 文件身份 身份, std::string_view 内容, std::string_view 所报路径,
              函数引用<void()> 将等候) {
  // The lower layer takes a plain function and a data pointer, so the address of 将等候 travels as
  // the data and this captureless lambda calls it.
  const auto 转告 = [](void* 数据) { (*static_cast<函数引用<void()>*>(数据))(); };
  确认无故障(系统::写穿文件(路径.c_str(), 身份.设备, 身份.节点, 内容, 转告, &将等候), 所报路径);
}

void 删遗留临时文件(const std::string& 文件夹, std::optional<std::string_view> 文件名) {
  确认无故障(系统::删遗留临时文件(文件夹.c_str(), 文件名), 文件夹);
}

std::vector<std::string> 读文件夹(const std::string& 路径) {
  std::vector<std::string> 诸名;
  系统::文件夹列表 列表(路径.c_str());
  while (const auto 条目 = 列表.下一项()) {
    if (条目->名称 != "." && 条目->名称 != "..") 诸名.emplace_back(条目->名称);
  }
  // The loop ends without saying why, so this check keeps a partly read folder from passing for a
  // complete one.
  确认无故障(列表.结果(), 路径);
  std::sort(诸名.begin(), 诸名.end());
  return 诸名;
}

void 递归创建文件夹(const std::string& 路径) { 确认无故障(系统::递归创建文件夹(路径), 路径); }

bool 路径存在(const std::string& 路径) { return 系统::取状态(路径.c_str()).has_value(); }

bool 路径是文件夹(const std::string& 路径) {
  return 必取状态(路径, {"判断路径是否为文件夹失败", "无法读取路径状态："}).种类 == 系统::文件种类::文件夹;
}

bool 路径是普通文件(const std::string& 路径) {
  return 必取状态(路径, {"判断路径是否为普通文件失败", "无法读取路径状态："}).种类 ==
         系统::文件种类::普通文件;
}

bool 路径为符号链接(const std::string& 路径) {
  const auto 状态 = 系统::取链接状态(路径.c_str());
  // A missing path is simply no link, but other failures, such as a parent folder that may not be
  // searched, are fatal.
  if (!状态 && errno != ENOENT) 发生致命错误("无法检查路径的符号链接状态");
  return 状态 && 状态->种类 == 系统::文件种类::符号链接;
}

std::optional<std::pair<文件身份, uint64_t>> 查询文件身份(const std::string& 路径) {
  const auto 状态 = 系统::取状态(路径.c_str());
  if (!状态) return std::nullopt;
  return std::pair{文件身份{状态->设备, 状态->节点}, 状态->名数};
}

std::optional<std::string> 查找同一文件(const std::string& 文件夹, 文件身份 身份) {
  // Folders still to be read wait on this explicit stack, so a deep tree does not deepen the call
  // stack.
  std::vector<std::string> 待查{文件夹};
  while (!待查.empty()) {
    const std::string 夹 = std::move(待查.back());
    待查.pop_back();
    系统::文件夹列表 列表(夹.c_str());
    while (const auto 条目 = 列表.下一项()) {
      if (条目->名称 == "." || 条目->名称 == "..") continue;
      std::string 路径 = 路径合并(夹, 条目->名称);
      // Taking the status of the link itself keeps linked folders from being entered, so a cycle
      // of links cannot trap the search. Device and node must both match below, for node numbers
      // are unique only within one device.
      const auto 状态 = 系统::取链接状态(路径.c_str());
      if (!状态) continue;
      if (状态->种类 == 系统::文件种类::文件夹) {
        待查.push_back(std::move(路径));
      } else if (状态->设备 == 身份.设备 && 状态->节点 == 身份.节点) {
        return 路径;
      }
    }
  }
  return std::nullopt;
}

std::string 真实路径(const std::string& 路径) {
  系统::缓冲 结果;
  确认无故障(系统::真实路径(路径.c_str(), 结果), 路径);
  return std::string(结果.视图());
}

std::string 获取当前路径() {
  系统::缓冲 结果;
  确认无故障(系统::当前路径(结果));
  return std::string(结果.视图());
}

std::string 获取本程序路径() {
  系统::缓冲 结果;
  确认无故障(系统::本程序路径(结果));
  return std::string(结果.视图());
}

std::optional<文件时间> 查询文件修改时间(const std::string& 路径) {
  const auto 状态 = 系统::取状态(路径.c_str());
  return 状态 ? std::optional(状态->修改纳秒) : std::nullopt;
}

文件时间 获得文件修改时间(const std::string& 路径) {
  return 必取状态(路径, {"获取文件修改时间失败", "无法读取文件状态："}).修改纳秒;
}

void 设定文件修改时间(const std::string& 路径, 文件时间 时间) {
  确认无故障(系统::设定修改时间(路径.c_str(), 时间), 路径);
}

}  // namespace 琪
