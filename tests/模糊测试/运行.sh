#!/bin/bash
# Builds the fuzz targets in build-fuzz, seeds them from the repository's own sources and runs them side by
# side for FUZZ_SECONDS each (default 1200), at most FUZZ_JOBS (default 4) at once. Findings land in
# build-fuzz/发现/<target>/.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${FUZZ_SECONDS:-1200}
jobs=${FUZZ_JOBS:-4}
build=$PWD/build-fuzz

test -f "$build/build.ninja" ||
  cmake -S . -B "$build" -G Ninja -DQY_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-19 >/dev/null
ninja -C "$build" -j "$jobs" fuzzers

# Seeds: the source files of the examples, the standard library and the test cases (a case file's input
# files split out), package files, and the caches and package contexts that a documentation run writes.
seeds=$build/种子
rm -rf "$seeds" && mkdir -p "$seeds/源码" "$seeds/包文件" "$seeds/包上下文" "$seeds/缓存"
python3 - "$seeds" <<'PY'
import pathlib, sys
种子 = pathlib.Path(sys.argv[1])
号 = 0
def 放(类, 内容):
    global 号
    if 0 < len(内容) <= 8192:
        号 += 1
        (种子 / 类 / f"{号}").write_bytes(内容)
for 路径 in sorted(pathlib.Path(".").glob("示例/**/*。琪")) + sorted(pathlib.Path(".").glob("标准库/**/*。琪")):
    放("包文件" if 路径.name.endswith("。包。琪") else "源码", 路径.read_bytes())
for 路径 in sorted(pathlib.Path("tests").glob("*/用例/**/*.用例")) + sorted(pathlib.Path("tests").glob("*/*/**/*.用例")):
    名, 段 = None, []
    for 行 in 路径.read_bytes().split(b"\n") + [b"--- "]:
        if 行.startswith(b"--- "):
            if 名 and 名.endswith("。琪".encode()):
                放("包文件" if 名.endswith("。包。琪".encode()) else "源码", b"\n".join(段))
            名, 段 = 行[4:].strip(), []
        else:
            段.append(行)
PY
if [ -x build/qy文档网站生成器 ]; then
  tmp=$(mktemp -d)
  cp -r 示例 "$tmp/示例"
  (cd "$tmp" && "$OLDPWD/build/qy文档网站生成器" 构建包 示例/示例。包。琪 站点 >/dev/null 2>&1 || true)
  n=0
  while IFS= read -r -d '' file; do
    n=$((n + 1))
    case "$file" in
      *.上下文) cp "$file" "$seeds/包上下文/$n" ;;
      *语义标记.json) { printf '\x02'; cat "$file"; } >"$seeds/缓存/$n" ;;
      *.json) { printf '\x01'; cat "$file"; } >"$seeds/缓存/$n" ;;
    esac
  done < <(find "$tmp/.qybuild" -type f -size -16k -print0)
  rm -rf "$tmp"
fi
printf '琪构包上下文二\n琪语\t甲\t/包/甲。包。琪\t琪语\t乙\n琪语\t乙\t/包/乙。包。琪\n' >"$seeds/包上下文/手写"

run_one() {
  local name=$1
  mkdir -p "$build/语料/$name" "$build/发现/$name"
  "$build/tests/模糊测试/模糊_$name" "$build/语料/$name" "$seeds/$name" -max_total_time="$seconds" -max_len=8192 -timeout=20 \
    -rss_limit_mb=4096 -artifact_prefix="$build/发现/$name/" -print_final_stats=1 >"$build/发现/$name.log" 2>&1 &&
    echo "$name: ran ${seconds}s, nothing found" || echo "$name: finding, see $build/发现/$name/ and $build/发现/$name.log"
}
export -f run_one
export build seeds seconds
printf '%s\n' 源码 包文件 包上下文 缓存 | xargs -P "$jobs" -I{} bash -c 'run_one {}'
