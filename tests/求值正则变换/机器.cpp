/*
 * Interprets prepared function bodies on a simulated stack and heap, so that tests can run them
 * without generating native code. Construction indexes each function's blocks by label; the run
 * loop then evaluates one block at a time. A call or jump met during evaluation only records its
 * target, and the loop moves there once the block is finished. Values pass between blocks through
 * stack slots, the heap and the machine's tables, because each block starts with an empty
 * environment. Reads and simulated collections check that the stack slots they touch were written.
 */
#include "tests/求值正则变换/机器.h"

#include "基础/散列表.h"
#include "编译器核心/编译数据/抽象绑定树结构/总集.h"
#include "运行时支持库/原生/值布局.h"

namespace 琪::测试 {
namespace {

// The number is the integer itself, or an index into the stack or heap for the two pointer kinds.
// The name carries a string's text or a function's name.
struct 值 {
  enum class 类 { 空, 整, 串, 帧, 堆, 函数 } 种 = 类::空;
  int64_t 数 = 0;
  名称 名;
};

constexpr std::string_view 停机名 = "（停机）";
constexpr std::string_view 全局异常处理器名 = "（全局异常处理器）";

class 机器 {
 public:
  机器(上下文& 境, const 表达式树组& 程序, int64_t 回收阈值) : 境_(境), 回收阈值_(回收阈值) {
    for (const 文件定义& 定义 : 程序) {
      auto& 块表 = 函数们_[定义.名];
      for (const 表达式& 块 : 定义.式.子式()) 块表[块->串()] = 块[0];
    }
    栈_.resize(1 << 16);
    堆_.resize(1 << 16);
    // The handler that is current at start-up is a closure of one slot.
    堆_[分配_] = {值::类::函数, 0, 境_.名(全局异常处理器名)};
    元组长_[分配_] = 1;
    异常处理器_ = {值::类::堆, 分配_++};
  }

  机器结果 运行(std::string_view 入口, const std::vector<int64_t>& 参数们) {
    // The frame at 0 returns into the halt; the entry's frame follows it.
    int64_t 帧 = 8;
    // These slots count as written from the start, since the collector check begins at slot 0.
    // With two arguments the range is 0 to 15: eight slots below the entry frame, six fixed ones
    // and the arguments.
    for (int64_t 序 = 0; 序 < 帧 + 6 + int64_t(参数们.size()); ++序) 栈已写_.insert(序);
    栈_[帧 + 上个栈序数] = {值::类::帧, 0};
    栈_[帧 + 返回函数地址序数] = {值::类::函数, 0, 境_.名(停机名)};
    栈_[帧 + 返回函数调用序数] = {值::类::整, 0};
    栈_[帧 + 调用序数栈序数] = {值::类::整, 初始调用序数};
    栈_[帧 + 调用闭包参数序数] = {};
    for (size_t 序 = 0; 序 < 参数们.size(); ++序) 栈_[帧 + 6 + int64_t(序)] = {值::类::整, 参数们[序]};
    函数_ = 境_.名(入口);
    帧_ = 帧;
    块_ = 境_.名("入口续延名");
    while (true) {
      // Counts blocks rather than nodes, so a program that jumps forever ends with an error.
      if (++结果_.步数 > 1000000) 发生事故("机器：步数过多");
      待跳函数_ = {};
      待跳块_ = {};
      std::vector<值> 环境;
      求值(找块(), 环境);
      if (待跳函数_) {
        if (待跳函数_ == 停机名) break;
        if (待跳函数_ == 全局异常处理器名) {
          // Slot 6 of a callee frame is the first argument, here the raised value. The prefix
          // tells a raised result from a returned one.
          结果_.值 = "！" + 表示(栈_[size_t(待跳帧_ + 6)]);
          return 结果_;
        }
        函数_ = 待跳函数_;
        帧_ = 待跳帧_;
        // Returning to a caller also comes through here: the entry block reads the call ordinal
        // from the frame and picks the continuation to resume.
        块_ = 境_.名("入口续延名");
      } else if (待跳块_) {
        // A jump inside a function keeps the current frame and function.
        块_ = 待跳块_;
      } else {
        发生事故("机器：块没有跳转：{}", 块_);
      }
    }
    结果_.值 = 表示(栈_[0 + 返回参数存储序数]);
    return 结果_;
  }

 private:
  const 表达式& 找块() {
    auto 函 = 函数们_.find(函数_);
    if (函 == 函数们_.end()) 发生事故("机器：没有函数{}", 函数_);
    auto 块 = 函->second.find(块_);
    if (块 == 函->second.end()) 发生事故("机器：函数{}没有块{}", 函数_, 块_);
    return 块->second;
  }

  // Recursive definitions are tuples that hold themselves, so the display stops at a depth.
  std::string 表示(const 值& 量, int 深度 = 0) {
    switch (量.种) {
      case 值::类::空: return "空";
      case 值::类::整: return std::to_string(量.数);
      case 值::类::串: return fmt::format("『{}』", 量.名.文本());
      case 值::类::函数: return "函数";
      case 值::类::堆: {
        // A one-slot tuple that holds itself shows as ⟨⟨⟨…⟩⟩⟩: depths 0 to 2 are opened and depth
        // 3 is cut.
        if (深度 > 2) return "…";
        std::string 文 = "⟨";
        for (int64_t 序 = 0; 序 < 元组长_[量.数]; ++序)
          文 += (序 ? "，" : "") + 表示(堆_[量.数 + 序], 深度 + 1);
        return 文 + "⟩";
      }
      default: return "?";
    }
  }

  值& 槽(const 值& 基, int64_t 序) {
    if (基.种 == 值::类::帧) return 栈_.at(size_t(基.数 + 序));
    if (基.种 == 值::类::堆) return 堆_.at(size_t(基.数 + 序));
    发生事故("机器：不是指针");
  }

  // The collector scans every slot below the callee frame's end, so each must hold a value by then.
  值 读槽(const 值& 基, int64_t 序) {
    if (基.种 == 值::类::帧 && !栈已写_.contains(基.数 + 序)) 发生事故("机器：读了未写的栈槽{}", 基.数 + 序);
    return 槽(基, 序);
  }

  void 写槽(const 值& 基, int64_t 序, const 值& 量) {
    // The store comes first, so a base that is no pointer raises before a slot is marked as
    // written.
    槽(基, 序) = 量;
    if (基.种 == 值::类::帧) 栈已写_.insert(基.数 + 序);
  }

  int64_t 整数(const 值& 量) {
    if (量.种 != 值::类::整) 发生事故("机器：不是整数");
    return 量.数;
  }

  值 求值(const 表达式& 式, std::vector<值>& 环境) {
    检查栈深();
    auto 子 = [&](size_t 序) { return 求值(式[序], 环境); };
    switch (式.种类()) {
      // Ordinals count from 1 at the innermost binder: with three values in scope, ordinal 1 reads
      // index 2.
      case 节点::绑定变量: return 环境.at(环境.size() - size_t(式.绑定序数()));
      case 节点::非自由变量节点: return {值::类::帧, 帧_};
      case 节点::内联虑: {
        值 量 = 子(0);
        环境.push_back(量);
        值 果 = 求值(式[1].绑定体(), 环境);
        环境.pop_back();
        return 果;
      }
      case 节点::顺序执行节点: 子(0); return 子(1);
      case 节点::爻分支节点: return 整数(子(0)) ? 子(1) : 子(2);
      case 节点::整数节点: return {值::类::整, 式->数()};
      case 节点::字符串节点: return {值::类::串, 0, 式->串()};
      case 节点::空值节点: return {};
      case 节点::函数引用节点: return {值::类::函数, 0, 式->串()};
      case 节点::自由变量标注节点: return 子(0);
      case 节点::元组解构节点: return 读槽(子(0), 式->数());
      case 节点::元组更新节点: {
        值 基 = 子(0);
        写槽(基, 式->数(), 子(1));
        return {};
      }
      case 节点::指针偏移节点: {
        值 基 = 子(0);
        基.数 += 式->数();
        return 基;
      }
      case 节点::运行时元组构造转换节点: {
        值 基 = 子(0);
        // The tuple's slots are already in place; only its length is noted, which the display
        // needs later.
        元组长_[基.数] = 式->数();
        return 基;
      }
      case 节点::局部指针读取节点: return {值::类::堆, 分配_};
      // Allocation is moving this index. It is 2 after construction, so a first tuple of three
      // slots takes 2 to 4 and leaves it at 5.
      case 节点::局部指针更新节点: 分配_ = 子(0).数; return {};
      case 节点::全局指针读取节点: return {值::类::整, 回收阈值_};
      case 节点::展开后内建节点: return 内建(式, 环境);
      case 节点::文件定义存储节点: {
        值 量 = 子(0);
        定义们_[式->数()] = 量;
        // The text is made at the moment of storing, so later writes into the tuple do not change
        // it.
        结果_.定义值.push_back(fmt::format("{} = {}", 式->定义名().文本(), 表示(量)));
        return {};
      }
      case 节点::文件定义引用节点: return 定义们_.at(式->数());
      case 节点::文件定义内存引用节点: return {};
      case 节点::解析后外部调用节点无类型: return 外部调用(式, 环境);
      case 节点::函数引用调用节点: {
        值 函 = 子(0);
        // Evaluation goes on after this, since prepared bodies follow the call with an empty
        // value.
        待跳函数_ = 函.名;
        待跳帧_ = 子(1).数;
        return {};
      }
      case 节点::函数调用续延无绑定: 待跳块_ = 式->串(); return {};
      default: 发生事故("机器：不认识{}", 式);
    }
  }

  值 内建(const 表达式& 式, std::vector<值>& 环境) {
    if (式.子数() == 0) {
      if (式->常量() == 内建有元) return {};
      if (式->常量() == 内建爻阳 || 式->常量() == 内建爻阴) return {值::类::整, 式->常量() == 内建爻阳};
    }
    if (式.子数() != 2) 发生事故("机器：不认识内建{}", 式);
    值 甲 = 求值(式[0], 环境), 乙 = 求值(式[1], 环境);
    // The allocation pointer is compared with the threshold as an integer.
    int64_t 左 = 甲.数, 右 = 乙.数;
    switch (式->常量()) {
      case 内建函数整数相等: return {值::类::整, 左 == 右};
      case 内建函数整数大于: return {值::类::整, 左 > 右};
      case 内建函数整数减: return {值::类::整, 左 - 右};
      default: 发生事故("机器：不认识内建{}", 式);
    }
  }

  值 外部调用(const 表达式& 式, std::vector<值>& 环境) {
    std::vector<值> 参数们;
    // Arguments are evaluated from left to right before the name is looked at, so their effects
    // happen even for calls that are ignored below.
    for (const 表达式& 子 : 式.子式()) 参数们.push_back(求值(子, 环境));
    std::string_view 名 = 式->串().文本();
    if (名 == "琪语_获取下个续延异常编号") return {值::类::整, ++续延编号_};
    if (名 == "琪语_设置续延异常处理器") {
      // Keeps the frame that was current at the capture; an escape fetches it by number and
      // returns through its slots.
      续延表_[参数们.at(0).数] = 参数们.at(1);
      return {};
    }
    if (名 == "琪语_获取续延异常处理器") return 续延表_.at(参数们.at(0).数);
    if (名 == "琪语_函数调用前垃圾回收") {
      // The first argument is the callee's frame and the second its slot count: a frame at 14 with
      // 6 slots requires 0 to 19 to be written. Nothing is moved or freed.
      for (int64_t 序 = 0; 序 < 参数们.at(0).数 + 参数们.at(1).数; ++序) {
        if (!栈已写_.contains(序)) 发生事故("机器：回收时栈槽{}未写", 序);
      }
      ++结果_.垃圾回收次数;
      return {};
    }
    if (名 == "琪语_函数调用前调试信息" || 名 == "琪语_登记垃圾回收根") return {};
    if (名 == "琪语_获取当前异常处理器") return 异常处理器_;
    if (名 == "琪语_设置当前异常处理器") {
      异常处理器_ = 参数们.at(0);
      return {};
    }
    if (名 == "琪语_运行时报错并中止") 发生事故("机器：中止：{} {}", 参数们.at(0).名, 表示(参数们.at(1)));
    发生事故("机器：不认识外部调用{}", 名);
  }

  上下文& 境_;
  int64_t 回收阈值_;
  散列表<名称, 散列表<名称, 表达式>> 函数们_;
  std::vector<值> 栈_, 堆_;
  散列表<int64_t, int64_t> 元组长_;
  散列集<int64_t> 栈已写_;
  散列表<int64_t, 值> 续延表_, 定义们_;
  值 异常处理器_;
  int64_t 续延编号_ = 0;
  // Index 0 is skipped, so the start-up handler's closure sits at 1.
  int64_t 分配_ = 1;
  名称 函数_, 块_;
  int64_t 帧_ = 0;
  名称 待跳函数_, 待跳块_;
  int64_t 待跳帧_ = 0;
  机器结果 结果_;
};

}  // namespace

机器结果 运行已准备程序(上下文& 境, const 表达式树组& 已准备, std::string_view 入口,
                        const std::vector<int64_t>& 参数们, int64_t 回收阈值) {
  // A new machine for each run, so no stack, heap or handler state carries over.
  机器 器(境, 已准备, 回收阈值);
  return 器.运行(入口, 参数们);
}

}  // namespace 琪::测试
