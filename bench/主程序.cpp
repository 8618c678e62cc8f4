/*
 * Runs the registered benchmarks on a large stack, after refusing unrecognized arguments.
 */
#include <benchmark/benchmark.h>

#include "基础/栈.h"

int main(int 个数, char** 参数) {
  benchmark::Initialize(&个数, 参数);
  if (benchmark::ReportUnrecognizedArguments(个数, 参数)) return 1;
  琪::在大栈上运行([] { benchmark::RunSpecifiedBenchmarks(); });
}
