#pragma once

#include "运行时.h"

namespace 琪::运行时 {

/// Everything `main` does before the program entry: arguments, settings, heap, stack, handler and seed.
void 启动运行时(int 数量, char** 参数);
/// Builds the bottom frame at the start of the stack and returns it.
琪语值 底帧();

}  // namespace 琪::运行时
