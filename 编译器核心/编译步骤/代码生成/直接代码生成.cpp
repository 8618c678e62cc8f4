/*
 * Turns one expression into LLVM IR text that leaves an i128 under the given result name; a jump
 * binds no name and ends its block instead. 直接代码生成 takes a fresh suffix and builds a generator for
 * that expression, which picks a method by node kind, gathers lines in one buffer and moves the
 * buffer out at the end. String constants leave through 写声明, while the definitions and external
 * functions used are noted in 代码生成登记. 包裹函数体前 writes the opening of a function, whose %"栈顶" and
 * %"当前分配顶" the text of jumps and external calls relies on.
 */
#include <fmt/format.h>

#include <algorithm>
#include <bit>

#include "基础/错误.h"
#include "编译器核心/编译数据/上下文.h"
#include "编译器核心/编译数据/抽象绑定树结构/查询.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译数据/文件管理/输出路径.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"
#include "编译器核心/编译步骤/代码生成/代码生成内部.h"
#include "运行时支持库/原生/值布局.h"

namespace 琪::低级虚拟机 {
namespace {

// The right-hand side of an assignment, not an operand. LLVM has no plain move instruction, so a
// bitcast to the same type does the copying.
constexpr std::string_view 空值文 = "bitcast i128 0 to i128";

// True for an empty text as well, so 小数字面量 has to rule out two empty parts itself.
bool 全是数字(std::string_view 文) {
  return std::all_of(文.begin(), 文.end(), [](char 字) { return 字 >= '0' && 字 <= '9'; });
}

// The literal of a double as LLVM reads it. Either part of the written literal may be empty, as in ".5"; a
// literal in any other shape is written in hexadecimal from its value.
std::string 小数字面量(const 节点名称& 名) {
  std::string_view 整部 = 名.串().文本(), 小部 = 名.次串().文本();
  if (!全是数字(整部) || !全是数字(小部) || (整部.empty() && 小部.empty())) {
    // LLVM reads 0x and sixteen digits as the bits of a double, so the value is kept exactly: 1.5
    // becomes 0x3FF8000000000000.
    return fmt::format("0x{:016X}", std::bit_cast<uint64_t>(名.小数()));
  }
  // LLVM wants digits before the point, so ".5" is written "0.5" and "3." is written "3.0".
  return fmt::format("{}.{}", 整部.empty() ? "0" : 整部, 小部.empty() ? "0" : 小部);
}

// The text of one call, with the suffix `后` of its temporaries.
class 直接生成器 {
 public:
  // Serves one call of 生成, since the buffer is moved out with the answer. 结果名_ only views the
  // caller's text, which must outlive the generator. The suffix goes into the names of
  // temporaries: one word gives one name throughout the call, so a method may define each word
  // only once, as SSA form demands.
  直接生成器(上下文& 境, 声明接收 写声明, std::string_view 结果, std::string 后)
      : 境_(境), 写声明_(写声明), 结果_(局部名(结果)), 结果名_(结果), 后_(std::move(后)) {}

  // A bare free variable is answered before the node test, and anything else that is no node is
  // refused before its kind is asked for. Operands are read as variables already bound, so no
  // method here descends into nested expressions.
  std::string 生成(const 表达式& 式) {
    if (式.是(节点::自由变量)) return 复制(式.变量名());
    if (!式.是式节点()) 拒绝(式);
    switch (式.种类()) {
      case 节点::自由变量标注节点: return 标注变量(式);
      case 节点::非自由变量节点: return 非自由变量(式);
      case 节点::整数节点: return 整数(式);
      case 节点::小数节点: return 小数(式);
      case 节点::字符串节点: return 字符串(式);
      // An erased type carries nothing at run time and shares the zero value of the null node.
      case 节点::擦除后类型节点:
      case 节点::空值节点: return 空值(式);
      case 节点::展开后内建节点: return 内建(式);
      case 节点::元组解构节点: return 元组读取(式);
      case 节点::元组更新节点: return 元组写入(式);
      case 节点::指针偏移节点: return 指针偏移(式);
      case 节点::运行时元组构造转换节点: return 元组转换(式);
      case 节点::唯一构造器序数元组节点: return 构造器值(式);
      case 节点::唯一构造器序数元组投影序数节点: return 构造器序数(式);
      case 节点::唯一构造器序数元组投影元组节点: return 构造器字段(式);
      case 节点::文件定义引用节点: return 定义读取(式);
      case 节点::文件定义内存引用节点: return 定义地址(式);
      case 节点::文件定义存储节点: return 定义写入(式);
      case 节点::全局指针读取节点: return 全局读取(式);
      case 节点::全局指针更新节点: return 全局写入(式);
      case 节点::局部指针读取节点: return 局部读取(式);
      case 节点::局部指针更新节点: return 局部写入(式);
      case 节点::函数引用节点: return 函数引用(式);
      case 节点::函数引用调用节点: return 跳转(式);
      case 节点::解析后外部调用节点无类型: return 外部调用(式);
      case 节点::文件引用节点: 发生事故("名称解析未消除文件引用，不能进入代码生成：{}", 式->串());
      default: 拒绝(式);
    }
  }

 private:
  template <class... 类>
  void 行(fmt::format_string<const 类&...> 格式, const 类&... 参数) {
    fmt::vformat_to(std::back_inserter(文_), 格式, fmt::make_format_args(参数...));
    文_ += '\n';
  }

  // Writes the closing line that binds the result, then gives the whole buffer away. It must
  // therefore come last in a method, after every line that defines a temporary it reads.
  template <class... 类>
  std::string 赋值(fmt::format_string<const 类&...> 格式, const 类&... 参数) {
    文_ += 结果_;
    文_ += " = ";
    行(格式, 参数...);
    return std::move(文_);
  }

  // A temporary of this call.
  std::string 临时(std::string_view 词) const { return 局部名(fmt::format("{}{}", 词, 后_)); }

  static std::string 变量(const 表达式& 式) { return 局部名(读取直接变量(式).文本()); }

  代码生成登记& 登记() { return 境_.部件<代码生成登记>(); }

  static std::string 定义格(const 节点名称& 名) {
    return 文件定义转全局名(名.文件名().文本(), 名.定义名().文本(), 名.数());
  }

  [[noreturn]] static void 拒绝(const 表达式& 式) { 发生事故("未有直接代码生成497：{}", 式); }

  // Runs before a method indexes the children, so that 式[0] and 式[1] exist when they are read.
  static void 须有子(const 表达式& 式, size_t 个数) {
    if (式.子数() != 个数) 拒绝(式);
  }

  std::string 空值(const 表达式& 式) {
    须有子(式, 0);
    return 赋值("{}", 空值文);
  }

  std::string 非自由变量(const 表达式& 式) {
    须有子(式, 0);
    return 复制(式->串());
  }

  std::string 复制(名称 名) { return 赋值("bitcast i128 {} to i128", 局部名(名.文本())); }

  std::string 标注变量(const 表达式& 式) {
    if (!式.是(节点::自由变量标注节点, 1) || !式[0].是(节点::自由变量)) 拒绝(式);
    return 复制(式[0].变量名());
  }

  // The payload alone, so that a negative number leaves the meta word to the tag.
  std::string 整数(const 表达式& 式) {
    须有子(式, 0);
    // The unsigned cast turns -1 into 18446744073709551615, which fills the low 64 bits only.
    // Written as -1, the i128 constant would have its upper 64 bits set as well, and the or could
    // not clear them.
    return 赋值("or i128 {}, {}", static_cast<uint64_t>(式->数()), 整数类型标记值);
  }

  std::string 小数(const 表达式& 式) {
    须有子(式, 0);
    const std::string 值 = 局部名(境_.下个字符序数("小数值").文本());
    const std::string 长值 = 局部名(境_.下个字符序数("长小数值").文本());
    行("{} = bitcast double {} to i64", 值, 小数字面量(式.节点名()));
    // Zero extension leaves the upper 64 bits clear for the tag, even when the sign bit of the
    // double is set.
    行("{} = zext i64 {} to i128", 长值, 值);
    return 赋值("or i128 {}, {}", 长值, 小数类型标记值);
  }

  std::string 字符串(const 表达式& 式) {
    须有子(式, 0);
    std::string_view 串 = 式->串().文本();
    const std::string 常量名(境_.下个字符序数("字符串" + 后_).文本());
    // A global constant cannot be declared inside a function body, so it goes out through the
    // receiver while the lines below refer to it by name. The declaration and the pointer type
    // both come from the same text and so agree on the array's size.
    写声明_(字符串声明(常量名, 串));
    行("{} = ptrtoint {}* {} to i128", 临时("字符串指针"), 字符串声明类型(串), 全局名(常量名));
    // The recorded length is the byte count plus one: two Chinese characters, six bytes in UTF-8,
    // record 7.
    行("{} = shl i128 {}, {}", 临时("字符串长度标记"), 串.size() + 1, 长度偏移);
    行("{} = or i128 {}, {}", 临时("字符串带长度"), 临时("字符串指针"), 临时("字符串长度标记"));
    return 赋值("or i128 {}, {}", 临时("字符串带长度"), 字符串类型标记值);
  }

  std::string 元组读取(const 表达式& 式) {
    须有子(式, 1);
    // Must come before the load, as it defines the 目标指针 that the load reads.
    元组目标(式[0], 式->数());
    return 赋值("load i128, i128* {}", 临时("目标指针"));
  }

  std::string 元组写入(const 表达式& 式) {
    须有子(式, 2);
    元组目标(式[0], 式->数());
    行("store i128 {}, i128* {}", 变量(式[1]), 临时("目标指针"));
    // A store yields no value in LLVM, so the result name is bound to null separately. The other
    // writing methods do the same.
    return 赋值("{}", 空值文);
  }

  std::string 指针偏移(const 表达式& 式) {
    须有子(式, 1);
    // The offset is counted in slots and scaled to bytes. It is added to the whole word, so the
    // metadata in the upper bits stays with the pointer.
    return 赋值("add i128 {}, {}", 变量(式[0]), 式->数() * 默认元素大小);
  }

  std::string 元组转换(const 表达式& 式) {
    须有子(式, 1);
    const std::string 值 = 变量(式[0]);
    // Has to precede the lines below, for it ends the current block and they belong to the block
    // it opens.
    if (境_.配置.生成网页汇编) 堆界检查(值, 式->数());
    行("{} = shl i128 {}, {}", 临时("元组长"), 式->数(), 长度偏移);
    // The old tag is cleared first because an or can only add bits; otherwise the two tags would
    // mix.
    行("{} = and i128 {}, {}", 临时("暂存零"), 值, 清除类型标记值);
    行("{} = or i128 {}, {}", 临时("暂存一"), 临时("暂存零"), 临时("元组长"));
    return 赋值("or i128 {}, {}", 临时("暂存一"), 元组类型标记值);
  }

  // No guard region follows the heap under WebAssembly: a tuple of `长` slots at `分配指针` that would end
  // past the heap's end has the runtime grow the heap over it first, and its writes follow either way.
  void 堆界检查(const std::string& 分配指针, int64_t 长) {
    const std::string 扩展 = 临时("扩展堆"), 写入 = 临时("写入元组");
    登记().添加外部调用("琪语_网页汇编扩展堆", 1);
    行("{} = trunc i128 {} to i64", 临时("元组起址"), 分配指针);
    行("{} = add i64 {}, {}", 临时("元组终址"), 临时("元组起址"), 长 * 默认元素大小);
    行("{} = load i128*, i128** @\"琪语_当前堆结束\"", 临时("堆界指针"));
    行("{} = ptrtoint i128* {} to i64", 临时("堆界"), 临时("堆界指针"));
    // Unsigned and strict: with the heap's end at 4096, a tuple ending at 4096 goes straight to
    // the writes, and one ending at 4112 has the heap grown first.
    行("{} = icmp ugt i64 {}, {}", 临时("元组超出"), 临时("元组终址"), 临时("堆界"));
    行("br i1 {}, label {}, label {}", 临时("元组超出"), 扩展, 写入);
    // A label is defined without the leading percent sign that its uses carry, hence the substr.
    行("{}:", 扩展.substr(1));
    行("{} = zext i64 {} to i128", 临时("元组终值"), 临时("元组终址"));
    行("{} = call i128 @\"琪语_网页汇编扩展堆\"(i128 {})", 临时("扩展结果"), 临时("元组终值"));
    // LLVM lets no block fall through into the next, so the growing path needs its own branch.
    // Whatever is emitted afterwards lies in the 写入元组 block, not in the block where the expression
    // began.
    行("br label {}", 写入);
    行("{}:", 写入.substr(1));
  }

  std::string 构造器值(const 表达式& 式) {
    须有子(式, 1);
    const std::string 值 = 变量(式[0]);
    // Here the tuple's length sits at 子类型偏移 and the constructor's ordinal takes the length field,
    // the reverse of what a plain tuple would suggest. 构造器序数 and 构造器字段 depend on this layout and
    // must change with it.
    行("{} = shl i128 {}, {}", 临时("元组长"), 式.节点名().元组长(), 子类型偏移);
    行("{} = shl i128 {}, {}", 临时("唯一序数"), 式->数(), 长度偏移);
    行("{} = and i128 {}, {}", 临时("暂存零"), 值, 清除类型标记值);
    行("{} = or i128 {}, {}", 临时("暂存一"), 临时("暂存零"), 唯一构造器序数元组类型标记值);
    行("{} = or i128 {}, {}", 临时("暂存二"), 临时("暂存一"), 临时("元组长"));
    return 赋值("or i128 {}, {}", 临时("暂存二"), 临时("唯一序数"));
  }

  std::string 构造器序数(const 表达式& 式) {
    须有子(式, 1);
    const std::string 值 = 变量(式[0]);
    行("{} = lshr i128 {}, {}", 临时("暂存零"), 值, 长度偏移);
    // The shift brings the ordinal down to bit 0, and the mask drops the fields that lay above it.
    行("{} = and i128 {}, {}", 临时("暂存一"), 临时("暂存零"), 清除长度标记值);
    return 赋值("or i128 {}, {}\n", 临时("暂存一"), 整数类型标记值);
  }

  std::string 构造器字段(const 表达式& 式) {
    须有子(式, 1);
    const std::string 值 = 变量(式[0]);
    行("{} = lshr i128 {}, {}", 临时("长度暂存零"), 值, 子类型偏移);
    // Recovers the length stored by 构造器值 and moves it to the field where a plain tuple keeps it.
    // Eight bits are kept, so a length must be at most 255 to survive the round trip.
    行("{} = and i128 {}, u0xFF", 临时("长度暂存一"), 临时("长度暂存零"));
    行("{} = shl i128 {}, {}", 临时("长度暂存二"), 临时("长度暂存一"), 长度偏移);
    行("{} = and i128 {}, {}", 临时("元组暂存零"), 值, 清除类型标记值);
    行("{} = or i128 {}, {}", 临时("元组暂存一"), 临时("元组暂存零"), 元组类型标记值);
    return 赋值("or i128 {}, {}\n", 临时("元组暂存一"), 临时("长度暂存二"));
  }

  std::string 定义读取(const 表达式& 式) {
    须有子(式, 0);
    const std::string 格 = 定义格(式.节点名());
    登记().文件定义读取.push_back(格);
    return 赋值("load i128, i128* {}", 全局名(格));
  }

  std::string 定义地址(const 表达式& 式) {
    须有子(式, 0);
    const std::string 格 = 定义格(式.节点名());
    // Taking an address is registered in the same list as a write, not among the reads.
    登记().文件定义存储.push_back(格);
    行("{}  = ptrtoint i128* {} to i128", 临时("文件定义内存引用"), 全局名(格));
    return 赋值("or i128 {}, {}", 临时("文件定义内存引用"), 静态指针类型标记值);
  }

  std::string 定义写入(const 表达式& 式) {
    须有子(式, 1);
    const std::string 格 = 定义格(式.节点名());
    登记().文件定义存储.push_back(格);
    行("store i128 {}, i128* {}", 变量(式[0]), 全局名(格));
    return 赋值("{}", 空值文);
  }

  std::string 全局读取(const 表达式& 式) {
    须有子(式, 0);
    行("{} = load i128*, i128** {}", 临时("读取指针"), 全局名(式->串().文本()));
    行("{} = ptrtoint i128* {} to i128", 临时("基本指针"), 临时("读取指针"));
    return 赋值("or i128 {}, {}", 临时("基本指针"), 全局指针类型标记值);
  }

  std::string 全局写入(const 表达式& 式) {
    须有子(式, 1);
    // inttoptr cuts the integer to the pointer's width, which drops the tag; 全局读取 puts the tag
    // back on loading.
    行("{} = inttoptr i128 {} to i128*", 临时("更新指针"), 变量(式[0]));
    行("store i128* {}, i128** {}", 临时("更新指针"), 全局名(式->串().文本()));
    return 赋值("{}", 空值文);
  }

  std::string 局部读取(const 表达式& 式) {
    须有子(式, 0);
    行("{} = load i128, i128* {}", 临时("读取指针"), 局部名(式->串().文本()));
    // Adding a tag that is already there changes nothing, so the slot may hold the address with or
    // without it.
    return 赋值("or i128 {}, {}", 临时("读取指针"), 局部指针类型标记值);
  }

  std::string 局部写入(const 表达式& 式) {
    须有子(式, 1);
    行("store i128 {}, i128* {}", 变量(式[0]), 局部名(式->串().文本()));
    return 赋值("{}", 空值文);
  }

  std::string 函数引用(const 表达式& 式) {
    须有子(式, 0);
    行("{} = ptrtoint {} {} to i128", 临时("函数引用"), 函数指针类型, 全局名(式->串().文本()));
    return 赋值("or i128 {}, {}", 临时("函数引用"), 函数指针类型标记值);
  }

  // The jump that ends a block; what follows it is the block's "ret void".
  std::string 跳转(const 表达式& 式) {
    须有子(式, 2);
    const std::string 函数 = 变量(式[0]), 帧 = 变量(式[1]);
    行("{} = inttoptr i128 {} to {}", 临时("函数调用引用"), 函数, 函数指针类型);
    // The allocation top is loaded afresh because an external call earlier in the function may
    // have moved it.
    行("{} = load i128, i128* %\"当前分配顶\"", 临时("下个分配参数"));
    // musttail demands a return right after the call and matching parameters, here the two i128
    // values declared by 包裹函数体前. The stack frame is reused, so long chains of jumps do not deepen
    // the native stack.
    行("musttail call void {}(i128 {}, i128 {})", 临时("函数调用引用"), 帧, 临时("下个分配参数"));
    return std::move(文_);
  }

  void 元组目标(const 表达式& 元组, int64_t 序) {
    行("{} = inttoptr i128 {} to i128*", 临时("元组数组"), 变量(元组));
    // The index counts i128 elements, not bytes: index 2 lies 32 bytes in.
    行("{} = getelementptr i128, i128* {}, i128 {}", 临时("目标指针"), 临时("元组数组"), 序);
  }

  std::string 内建(const 表达式& 式) {
    std::vector<std::string> 名们;
    for (const 表达式& 子 : 式.子式()) 名们.emplace_back(读取直接变量(子).文本());
    auto 两参数 = [&] {
      if (名们.size() != 2) 发生事故("期待两个参数");
    };
    switch (式->常量()) {
      case 内建爻阳: return 赋值("zext i1 1 to i128");
      case 内建爻阴: return 赋值("zext i1 0 to i128");
      case 内建有元: return 赋值("{}", 空值文);
      case 内建函数整数相等:
        两参数();
        // The helper appends to the buffer and binds the result itself, so it gets the bare result
        // name and 赋值 is not used.
        生成数值比较代码(文_, 名们[0], 名们[1], 后_, "i64", "eq", 结果名_);
        return std::move(文_);
      case 内建函数整数大于:
        两参数();
        生成数值比较代码(文_, 名们[0], 名们[1], 后_, "i64", "sgt", 结果名_);
        return std::move(文_);
      case 内建函数整数减:
        两参数();
        生成数值计算代码(文_, 名们[0], 名们[1], 后_, "i64", "sub", 整数类型标记值, 结果名_);
        return std::move(文_);
      default: 发生事故("未有213：{}", 式);
    }
  }

  std::string 外部调用(const 表达式& 式) {
    std::string 参数文;
    for (const 表达式& 子 : 式.子式()) {
      if (!参数文.empty()) 参数文 += ",";
      参数文 += "i128 " + 变量(子);
    }
    const std::string_view 函数名 = 目标外部调用名称(境_, 式->串().文本());
    登记().添加外部调用(函数名, static_cast<int64_t>(式.子数()));
    行("{} = load i128, i128* %\"当前分配顶\"", 临时("局部分配值_"));
    行("{} = inttoptr i128 {} to i128*", 临时("局部分配指针_"), 临时("局部分配值_"));
    // The runtime sees the allocation top and the stack top only through these globals, so both
    // are stored before the call. Afterwards the allocation top is read back, since the callee may
    // have allocated; without that, later allocations would overwrite its objects.
    行("store i128* {}, i128** @\"琪语_当前分配指针\"", 临时("局部分配指针_"));
    行("{} = inttoptr i128 %\"栈顶\" to i128*", 临时("局部栈指针_"));
    行("store i128* {}, i128** @\"琪语_栈指针\"", 临时("局部栈指针_"));
    行("{} = call i128 {}({})", 临时("返回值"), 全局名(函数名), 参数文);
    行("{} = load i128*, i128** @\"琪语_当前分配指针\"", 临时("新分配指针值_"));
    行("{} = ptrtoint i128* {} to i128", 临时("新分配指针_"), 临时("新分配指针值_"));
    行("{} = or i128 {}, {}", 临时("新分配值_"), 临时("新分配指针_"), 全局指针类型标记值);
    行("store i128 {}, i128* %\"当前分配顶\"", 临时("新分配指针_"));
    return 赋值("bitcast i128 {} to i128", 临时("返回值"));
  }

  上下文& 境_;
  声明接收 写声明_;
  std::string 结果_;
  std::string_view 结果名_;
  std::string 后_;
  std::string 文_;
};

}  // namespace

std::string 直接代码生成(上下文& 境, 声明接收 写声明, std::string_view 结果, const 表达式& 式) {
  std::string 后(境.下个字符序数("__重名_").文本());
  详细调试打印行(境, "直接代码生成中：");
  详细调试打印行(境, "直接代码生成中：{}", 式);
  std::string 文;
  try {
    文 = 直接生成器(境, 写声明, 结果, std::move(后)).生成(式);
  } catch (事故& 错) {
    // Caught by reference and rethrown with a bare throw, so the same exception travels on with
    // the expression added to its message.
    错.消息 += fmt::format("\n在直接代码生成{}时", 式);
    throw;
  }
  非常详细调试打印行(境, "直接代码生成完成：{}。结果是：", 式);
  return 文;
}

std::string 包裹函数体前(上下文& 境, bool 公开, std::string_view 函数名) {
  std::string 文 = fmt::format(
      "define {}{} void {}(i128 %\"栈顶\", i128 %\"当前分配参数\") {{\n"
      "%\"当前分配顶\" = alloca i128\n"
      "store i128 %\"当前分配参数\", i128 * %\"当前分配顶\"\n",
      公开 ? "" : "internal ", 默认调用规范, 全局名(函数名));
  // The text ends with a jump to the entry label and leaves the brace open; the caller has to
  // supply that label's block and the closing brace.
  if (!境.配置.生成网页汇编) return 文 + "br label %\"入口续延名_进入标签\"\n";
  // No guard page follows the stack here, so a frame at or above the threshold stops the program.
  境.部件<代码生成登记>().添加外部调用("琪语_网页汇编栈溢出", 0);
  // The tag is stripped from the stack top first, or its high bits would make every comparison
  // come out as full. The overflow block ends in unreachable because each block needs a terminator
  // and control is not expected back from the call.
  return 文 + fmt::format(
                  "%\"栈界指针\" = load i128*, i128** @\"琪语栈垃圾回收阈值\"\n"
                  "%\"栈界\" = ptrtoint i128* %\"栈界指针\" to i128\n"
                  "%\"栈顶地址\" = and i128 %\"栈顶\", {}\n"
                  "%\"栈已满\" = icmp uge i128 %\"栈顶地址\", %\"栈界\"\n"
                  "br i1 %\"栈已满\", label %\"网页汇编栈溢出标签\", label %\"入口续延名_进入标签\"\n"
                  "\"网页汇编栈溢出标签\":\n"
                  "%\"栈溢出返回值\" = call i128 @\"琪语_网页汇编栈溢出\"()\n"
                  "unreachable\n",
                  清除类型标记值);
}

}  // namespace 琪::低级虚拟机
