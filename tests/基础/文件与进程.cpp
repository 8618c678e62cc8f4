#include <gmock/gmock.h>

#include "tests/支持/环境.h"
#include "基础/子进程.h"
#include "基础/文件.h"

namespace 琪::测试 {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

TEST(Files, WritingKeepsEveryByteAndLeavesNoTemporaryFile) {
  const 临时目录 目录;
  for (const char* 名 : {"甲", "b", "a", "b"}) 写文件("深/处/"s + 名, "前\0后"s);
  EXPECT_EQ(读文件("深/处/b"), "前\0后"s);
  EXPECT_THAT(读文件夹("深/处"), ElementsAre("a", "b", "甲"));
}

TEST(Files, ReplacingAFileLeavesItsReadersTheOldOne) {
  const 临时目录 目录;
  写文件("甲", "旧");
  运行命令("ln 甲 乙");
  写文件("甲", "新");
  EXPECT_EQ(读文件("乙"), "旧");
}

TEST(Files, DanglingLinkIsALinkThatDoesNotExist) {
  const 临时目录 目录;
  运行命令("ln -s 无 链");
  EXPECT_FALSE(路径存在("链"));
  EXPECT_TRUE(路径为符号链接("链"));
  EXPECT_FALSE(路径为符号链接("无"));
}

TEST(Files, FailuresAreFatalAndNameThePath) {
  const 临时目录 目录;
  写文件("夹/甲", "");
  EXPECT_EQ(致命消息([] { 读文件("无"); }), "无法打开文件：无\n读取文件失败");
  EXPECT_EQ(致命消息([] { 读文件("夹"); }), "读取文件失败");
  EXPECT_EQ(致命消息([] { 写文件("夹/甲/乙", ""); }), "无法递归创建文件夹：夹/甲/乙\n创建文件夹失败");
  EXPECT_EQ(致命消息([] { 写文件("夹", ""); }), "无法打开文件：夹\n写入文件失败");
  EXPECT_EQ(致命消息([] { 读文件夹("无"); }), "无法打开文件夹：无\n无法读取文件夹");
  EXPECT_EQ(致命消息([] { 路径是文件夹("无"); }), "无法读取路径状态：无\n判断路径是否为文件夹失败");
  EXPECT_EQ(致命消息([] { 真实路径("无"); }), "无法取得真实路径");
}

TEST(Processes, FailureRaisesTheCommandAndItsOutputs) {
  const std::vector<std::string> 诸参数 = {"-c", "printf 甲; printf 乙 >&2; exit 3"};
  const std::string 详情 = "sh -c " + 诸参数[1] + "\n标准输出：甲\n错误输出：乙";
  EXPECT_EQ(事故消息([&] { 成功运行("sh", 诸参数); }), "命令执行失败：\n" + 详情);

  testing::internal::CaptureStderr();
  EXPECT_EQ(事故消息([&] { 成功运行并打印结果("sh", 诸参数); }), "命令执行失败" + 详情);
  成功运行("true", {});
  成功运行并打印结果("echo", {"丙"});
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::EndsWith("错误输出：乙\necho 丙  \n标准输出：丙\n\n错误输出：\n"));
}

}  // namespace
}  // namespace 琪::测试
