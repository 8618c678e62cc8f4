// Fixed places in the pass list that a real pass can later take without touching the list.

#include "编译器核心/编译步骤/优化/优化内部.h"

namespace 琪 {

表达式 结构顶层绑定优化顶层(名称, const 表达式& 式) { return 式; }

表达式 去柯里化顶层(名称, const 表达式& 式) { return 式; }

表达式 函数参数优化顶层(名称, const 表达式& 式) { return 式; }

void 记录优化(上下文& 境) { ++境.部件<优化统计信息>().当前优化数量; }

}  // namespace 琪
