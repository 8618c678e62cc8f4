#!/usr/bin/env python3
"""Times compiled 琪语 programs: calls of each kind, allocation, and the copying collector.

Each program is built with build/qy编译驱动 in a scratch package and times its own loop with the runtime's
monotonic clock, so that start-up, the build and the printing stay out of the figures. A second run of the same
program in a 1 MiB heap with the collector's trace on gives the bytes that the loop allocates: the heap
offset at each collection less what the one before it kept.

The collector copies what is live: the last two tables churn the same cells with the live set held fixed
under several heap sizes, then the heap held fixed under several live sets, and give the collections and
the loop's time. build/bench/基准_回收 times single collections directly.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DRIVER = ROOT / "build" / "qy编译驱动"

PACKAGE = """「名称」者『计时』也。
「所有者」者『琪语』也。
「版本」者『0.1.0』也。
「简介」者『计时用的程序』也。
「说明」者「典」【「汉语」者『说明.汉语.md』也，「文言」者『说明.文言.md』也】也。
「类型」者「典」【「种类」者「库」也】也。
"""

PRELUDE = """「字符串」即《《内建类型：字符串》》也。
「整数」即《《内建类型：整数》》也。
「小数」即《《内建类型：小数》》也。
「有」即《《内建类型：有》》也。
「爻」即《《内建类型：爻》》也。
「类型」即《《内建类型：元类型》》也。
「打印行」乃化「字符串」而「有」也。
「打印行」者会「x」而《《C调用》》名『琪语_打印行』传「x」也。
「数文」乃化「整数」而「字符串」也。
「数文」者会「x」而《《C调用》》名『琪语_整数转字符串』传「x」也。
「时刻」乃化「有」而「小数」也。
「时刻」者会「x」而《《C调用》》名『琪语_获取当前纳秒时间』【】也。
「小数文」乃化「小数」而「字符串」也。
「小数文」者会「x」而《《C调用》》名『琪语_小数转字符串』传「x」也。
「小数减」乃化「小数」而化「小数」而「小数」也。
「小数减」者会「a」而会「b」而《《C调用》》名『琪语_小数减』【「a」，「b」】也。
「数链」立「类型」也。
「空链」立「数链」也。
「接」立化「整数」而化「数链」而「数链」也。
"""

# The builtins themselves, which compile to one instruction each; named wrappers would be calls too.
GT = "《《内建函数：整数：大于》》"
SUB = "《《内建函数：整数：减》》"


def loop(name, step):
    """A tail loop `name` that runs `step` (of 「n」) until n reaches 0."""
    return f"「{name}」乃化「整数」而「整数」也。\n「{name}」者会「n」而若{GT}于「n」于「0」则「{name}」于（{step}）否则「n」也。\n"


def timed(definitions, expression):
    """A program that evaluates `expression` between two readings of the clock and prints the nanoseconds
    and then the value."""
    return (PRELUDE + definitions + "「始」乃「小数」也。\n「始」者「时刻」于「元」也。\n"
            f"「果」乃「整数」也。\n「果」者{expression}也。\n「终」乃「小数」也。\n「终」者「时刻」于「元」也。\n"
            "「印」乃「有」也。\n「印」者「打印行」于（「小数文」于（「小数减」于「终」于「始」））；"
            "「打印行」于（「数文」于「果」）也。\n")


ONE = f"{SUB}于「n」于「1」"
BUILD = (f"「建」乃化「整数」而化「数链」而「数链」也。\n「建」者会「k」而会「l」而若{GT}于「k」于「0」则"
         f"「建」于（{SUB}于「k」于「1」）于（「接」于「k」于「l」）否则「l」也。\n")
LENGTH = (f"「长」乃化「数链」而化「整数」而「整数」也。\n「长」者会「l」而会「s」而鉴「l」而有「空链」则「s」"
          f"或有「接」于「x」于「r」则「长」于「r」于（{SUB}于「s」于（{SUB}于「0」于「1」））也。\n")

# Name, what one iteration does, the program, and the iterations it runs.
CALLS = [
    ("tail loop", "one self tail call", lambda n: timed(loop("环", ONE), f"「环」于「{n}」"), 100_000_000),
    ("direct call", "a known function called for its result, then the tail call",
     lambda n: timed(f"「递减」乃化「整数」而「整数」也。\n「递减」者会「x」而{SUB}于「x」于「1」也。\n" +
                     loop("环", "「递减」于「n」"), f"「环」于「{n}」"), 30_000_000),
    ("recursion", "a call that returns into its caller's continuation",
     lambda n: timed(f"「深」乃化「整数」而「整数」也。\n「深」者会「n」而若{GT}于「n」于「0」则{SUB}于（「深」于"
                     f"（{ONE}））于（{SUB}于「0」于「1」）否则「0」也。\n" +
                     loop("复", f"{SUB}于「n」于（{SUB}于（「深」于「1000」）于「1」）"),
                     f"「复」于「{n // 1000 * 1001}」"), 30_000_000),
    ("closure call", "a call of a closure that captured a value",
     lambda n: timed("「用」乃化（化「整数」而「整数」）而化「整数」而「整数」也。\n「用」者会「f」而会「n」而若"
                     f"{GT}于「n」于「0」则「用」于「f」于（「f」于「n」）否则「n」也。\n"
                     "「跑」乃化「整数」而化「整数」而「整数」也。\n「跑」者会「k」而会「n」而「用」于（会「x」而"
                     f"{SUB}于「x」于「k」）于「n」也。\n", f"「跑」于「1」于「{n}」"), 30_000_000),
    ("curried call", "a known function of three arguments given all three",
     lambda n: timed("「连减」乃化「整数」而化「整数」而化「整数」而「整数」也。\n「连减」者会「a」而会「b」而会「c」而"
                     f"{SUB}于（{SUB}于「a」于「b」）于「c」也。\n" +
                     loop("环", "「连减」于「n」于「1」于「0」"), f"「环」于「{n}」"), 10_000_000),
    ("allocation", "one list cell built and then read, in lists of 1000",
     lambda n: timed(BUILD + LENGTH + loop("环", f"{SUB}于「n」于（「长」于（「建」于「1000」于「空链」）于「0」）"),
                     f"「环」于「{n}」"), 30_000_000),
]

# A live list of 「留」 cells, held by a definition, while lists of 1000 cells come and go.
CHURN = BUILD + LENGTH + loop("环", f"{SUB}于「n」于（「长」于（「建」于「1000」于「空链」）于「0」）")


def collection(live, cells):
    """The loop of "allocation" over `cells` cells while a list of `live` cells stays live."""
    return timed(CHURN + f"「留」乃「数链」也。\n「留」者「建」于「{live}」于「空链」也。\n",
                 f"{SUB}于（「环」于「{cells}」）于（「长」于「留」于「0」）")


CELL = 32  # bytes of a list cell: two slots


def build(folder, name, text):
    """Builds the program `name` in the package at `folder`; returns its executable."""
    (folder / f"{name}。琪").write_text(text, encoding="utf-8")
    done = subprocess.run([DRIVER, "--仅执行编译不运行=阳", "--打印非常粗略调试信息=阴", f"{name}。琪"], cwd=folder,
                          capture_output=True, text=True)
    if done.returncode:
        sys.exit(f"{done.stdout[-3000:]}{done.stderr[-3000:]}\nthe build of {name} failed")
    found = list((folder / ".qybuild").rglob(f"qy_{name}_琪语编译器默认执行包.exe"))
    if len(found) != 1:
        sys.exit(f"expected one executable of {name}, found {found}")
    return found[0]


def run(program, heap_mb=None, trace=False):
    """Runs `program`; returns the loop's seconds, its value, and the trace lines."""
    env = {k: v for k, v in os.environ.items() if not k.startswith("QY_GC_")}
    if heap_mb is not None:
        env["QY_GC_INITIAL_HEAP_SIZE_MB"] = env["QY_GC_MAX_HEAP_SIZE_MB"] = str(heap_mb)
    if trace:
        env["QY_GC_DEBUG_FLAG"] = "1"
    done = subprocess.run([program], env=env, capture_output=True, text=True)
    lines = done.stdout.split("\n")
    if done.returncode or len(lines) < 2:
        sys.exit(f"{program} failed with {done.returncode}: {done.stdout[-2000:]}{done.stderr[-2000:]}")
    return float(lines[0]) / 1e9, int(lines[1]), done.stderr


TRACE = re.compile(r"当前堆偏移 (\d+)。垃圾回收完成：(\d+) 个存活槽位")


def collections(trace):
    return TRACE.findall(trace)


def allocated_bytes(trace):
    """What the program allocated up to its last collection, as the trace shows it."""
    total, kept = 0, 0
    for offset, live in collections(trace):
        total += int(offset) - kept
        kept = int(live)
    return 16 * total


def fastest(program, runs, heap_mb=None):
    return min(run(program, heap_mb)[0] for _ in range(runs))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--runs", type=int, default=3, help="runs per figure; the fastest counts")
    parser.add_argument("--scale", type=float, default=1.0, help="multiplies every iteration count")
    args = parser.parse_args()
    if not DRIVER.exists():
        sys.exit(f"{DRIVER} is not built; run make first")
    with tempfile.TemporaryDirectory() as temporary:
        folder = Path(temporary)
        (folder / "计时。包。琪").write_text(PACKAGE, encoding="utf-8")
        for text in ("说明.汉语.md", "说明.文言.md"):
            (folder / text).write_text("计时。\n", encoding="utf-8")
        (folder / "运行时支持库").mkdir()
        for part in ("原生", "运行时.mk"):
            (folder / "运行时支持库" / part).symlink_to(ROOT / "运行时支持库" / part)
        objects = ROOT / "build" / "bench" / "运行时库对象"
        objects.mkdir(parents=True, exist_ok=True)
        (folder / "运行时库对象").symlink_to(objects)
        (folder / "makefile").write_text("QY_RUNTIME_OBJ := 运行时库对象\ninclude 运行时支持库/运行时.mk\n")

        print(f"{'calls':14}{'iterations':>12}{'ns/iter':>9}{'bytes/iter':>12}  one iteration")
        for index, (name, what, program, n) in enumerate(CALLS):
            n = max(1000, int(n * args.scale) // 1000 * 1000)
            exe = build(folder, f"调用{index}", program(n))
            seconds = fastest(exe, args.runs)
            small = max(1000, n // 10 // 1000 * 1000)
            small_exe = build(folder, f"调用{index}小", program(small))
            per = allocated_bytes(run(small_exe, heap_mb=1, trace=True)[2]) / small
            print(f"{name:14}{n:12}{seconds / n * 1e9:9.2f}{per:12.0f}  {what}")

        # Every row churns the same cells, so the mutator's work is the same in all of them and only the
        # collections differ.
        cells = max(1000, int(5_000_000 * args.scale) // 1000 * 1000)
        rows = {}

        def table(title, configurations):
            print(f"\n{title} ({cells} cells churned)")
            print(f"{'live MiB':>9}{'heap MiB':>9}{'collections':>12}{'loop s':>8}")
            for live, heap_mb in configurations:
                exe = build(folder, f"回收{live}", collection(live, cells))
                seconds = fastest(exe, args.runs, heap_mb)
                count = len(collections(run(exe, heap_mb, trace=True)[2]))
                rows[live, heap_mb] = count, seconds
                print(f"{live * CELL / 2**20:9.1f}{heap_mb:9}{count:12}{seconds:8.3f}")

        table("the same live set, several heaps", [(250_000, heap) for heap in (32, 64, 128, 256)])
        lives = (62_500, 125_000, 250_000, 500_000)
        table("one heap, several live sets", [(live, 64) for live in lives])
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
