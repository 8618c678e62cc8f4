#!/bin/bash
# Builds the fuzz targets in build-fuzz, seeds them from the repository's own sources and runs them side by
# side for FUZZ_SECONDS each (default 1200), at most FUZZ_JOBS (default 4) at once. Findings land in
# build-fuzz/发现/<target>/.
set -euo pipefail
cd "$(dirname "$0")/../.."
秒=${FUZZ_SECONDS:-1200}
并行=${FUZZ_JOBS:-4}
构建=build-fuzz

test -f $构建/build.ninja ||
  cmake -S . -B $构建 -G Ninja -DQY_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-19 >/dev/null
ninja -C $构建 -j "$并行" fuzzers

# Seeds: the source files of the examples, the standard library and the test cases (a case file's input
# files split out), package files, and the caches and package contexts that a documentation run writes.
种子=$构建/种子
rm -rf $种子 && mkdir -p $种子/源码 $种子/包文件 $种子/包上下文 $种子/缓存
python3 - "$种子" <<'PY'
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
  临时=$(mktemp -d)
  cp -r 示例 "$临时/示例"
  (cd "$临时" && "$OLDPWD/build/qy文档网站生成器" 构建包 示例/示例。包。琪 站点 >/dev/null 2>&1 || true)
  号=0
  while IFS= read -r -d '' 文件; do
    号=$((号 + 1))
    case "$文件" in
      *.上下文) cp "$文件" $种子/包上下文/$号 ;;
      *语义标记.json) { printf '\x02'; cat "$文件"; } >$种子/缓存/$号 ;;
      *.json) { printf '\x01'; cat "$文件"; } >$种子/缓存/$号 ;;
    esac
  done < <(find "$临时/.qybuild" -type f -size -16k -print0)
  rm -rf "$临时"
fi
printf '琪构包上下文二\n琪语\t甲\t/包/甲。包。琪\t琪语\t乙\n琪语\t乙\t/包/乙。包。琪\n' >$种子/包上下文/手写

运行一个() {
  local 名=$1
  mkdir -p $构建/语料/$名 $构建/发现/$名
  $构建/tests/模糊测试/模糊_$名 $构建/语料/$名 $种子/$名 -max_total_time="$秒" -max_len=8192 -timeout=20 \
    -rss_limit_mb=4096 -artifact_prefix=$构建/发现/$名/ -print_final_stats=1 >$构建/发现/$名.log 2>&1 &&
    echo "$名: ran ${秒}s, nothing found" || echo "$名: finding, see $构建/发现/$名/ and $构建/发现/$名.log"
}
export -f 运行一个
export 构建 种子 秒
printf '%s\n' 源码 包文件 包上下文 缓存 | xargs -P "$并行" -I{} bash -c '运行一个 {}'
