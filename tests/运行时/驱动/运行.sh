#!/bin/sh
# Builds the runtime libraries with the makefile, links each driver with plain clang against them and checks
# what the programs print and their exit status. Arguments: the source folder and a scratch folder.
set -u
src=$1
out=$2
mkdir -p "$out/运行时支持库"
# make cannot name a target whose path holds a blank, so the libraries are built with paths relative to $out.
ln -sfn "$src/运行时支持库/原生" "$out/运行时支持库/原生"
ln -sfn "$src/运行时支持库/运行时.mk" "$out/运行时支持库/运行时.mk"
(cd "$out" && make -s -f 运行时支持库/运行时.mk qy_runtime_lib QY_RUNTIME_OUT=库 QY_RUNTIME_OBJ=目标 -j4) || exit 1
failed=0

build() {
  for variant in 优化 调试; do
    clang -std=gnu11 -Wall -Wextra -Werror -g -o "$out/$1$variant" "$src/tests/运行时/驱动/$1.c" \
      "$out/库/lib琪语运行时${variant}v0.1.0rc2+0019.a" || exit 1
  done
  clang -std=gnu11 -Wall -Wextra -Werror -o "$out/$1动态" "$src/tests/运行时/驱动/$1.c" -L "$out/库" \
    -Wl,-rpath,"$out/库" -l "琪语运行时调试v0.1.0rc2+0019" || exit 1
}

# check program status expected-stdout expected-last-stderr-line "VAR=value …" [args…]
check() {
  prog=$1 want_status=$2 want_out=$3 want_err=$4 envs=$5
  shift 5
  for variant in 优化 调试 动态; do
    # shellcheck disable=SC2086
    env $envs "$out/$prog$variant" "$@" >"$out/输出" 2>"$out/错误"
    status=$?
    got_out=$(cat "$out/输出")
    got_err=$(tail -n 1 "$out/错误")
    # The last line of standard error need only begin with the expected text: addresses and the shell's
    # note on an abort may follow.
    case "$got_err" in "$want_err"*) err_ok=1 ;; *) err_ok=0 ;; esac
    if [ "$status" != "$want_status" ] || [ "$got_out" != "$want_out" ] || [ $err_ok = 0 ]; then
      echo "失败：$prog$variant $*"
      echo "  状态 $status（应为 $want_status）"
      echo "  标准输出：$got_out"
      echo "  错误输出：$(cat "$out/错误")"
      failed=1
    fi
  done
}

build 启动与回收
build 异常与续延
build 溢出
build 扩展

check 启动与回收 0 "数组完好
2000
构建
路径" "琪语最大堆已设为 1.00 MB" "QY_GC_MAX_HEAP_SIZE_MB=1" 构建 @琪语:启用性能分析=1 路径
check 启动与回收 0 "数组完好
2000" "第 21 次垃圾回收，当前堆偏移 58983。垃圾回收完成：5975 个存活槽位" "QY_GC_MAX_HEAP_SIZE_MB=1 QY_GC_DEBUG_FLAG=1"
check 启动与回收 0 "数组完好
2000" "琪语初始堆已设为 512.00 MB" "QY_GC_INITIAL_HEAP_SIZE_MB=512"
check 启动与回收 0 "数组完好
2000" "琪语初始栈已设为 1024 MB" "QY_GC_INITIAL_STACK_SIZE_MB=1024 QY_GC_INITIAL_HEAP_SIZE_MB=256"
check 启动与回收 0 "数组完好
2000" "琪语最大堆已设为 1.00 MB" "QY_GC_MAX_HEAP_SIZE_MB=1 QY_GC_DEBUG_FLAG=true"
check 异常与续延 1 "正常返回
处理器已复原
捕获：x
处理器已复原
捕获：再抛：x
处理器已复原
逃出了
处理器已复原" "无人捕获" ""
check 溢出 1 "" "琪语栈已溢出，请增大栈空间后重试" "QY_GC_INITIAL_STACK_SIZE_MB=8" 栈
check 溢出 1 "" "琪语栈已溢出，请增大栈空间后重试" "QY_GC_INITIAL_STACK_SIZE_MB=8" 栈分配
check 溢出 1 "" "主堆空间已经用尽；请降低垃圾回收阈值，使回收更早发生" "QY_GC_MAX_HEAP_SIZE_MB=1" 堆
check 溢出 134 "" "整数：7" "" 序数
check 扩展 0 "100000" "琪语最大堆已设为 4.00 MB" "QY_GC_INITIAL_HEAP_SIZE_MB=1 QY_GC_MAX_HEAP_SIZE_MB=4"
# The space doubles once the live data pass 45 %, and never beyond the maximum.
QY_GC_DEBUG_FLAG=1 QY_GC_INITIAL_HEAP_SIZE_MB=1 QY_GC_MAX_HEAP_SIZE_MB=4 "$out/扩展调试" 2>"$out/错误" >/dev/null
for size in 131072 262144; do
  grep -q "新堆 .* 至 .*，大小 $size；" "$out/错误" || { echo "失败：堆未扩展到 $size"; failed=1; }
done
if grep -q "大小 524288" "$out/错误"; then echo "失败：堆超过上限"; failed=1; fi
exit $failed
