#!/usr/bin/env python3
"""Runs builds at once below one working directory, as `make -j` or two terminals do, and checks that each
gives its own right program: every build ends with status 0 and every program prints what the same build
made alone prints.

The scenes, each of a few builds started together and run for a number of rounds, with the caches cleared
before every other round:

    四包      four packages, each with an entry 主。琪 that prints its own name
    内外      a package's 主。琪 and its 内/主。琪, which imports the first
    八个      eight packages, each with an entry 主。琪
    标准库    four programs that import 标准库, its caches cleared with the rest
    网页汇编  two entries built as WebAssembly, one also natively (needs a WASI SDK and node)
    文档      the site generator over the packages beside the native builds of their entries
    设置      one entry built at once with and without optimisation, to two programs, whose calls of the
              debug hook are counted
    默认      the entries of 内外 built to their default programs and run by the builds, each checked by what
              its build prints; where strace is found, the first build pauses once it lets go of the
              program's lock, before its run, and the second starts a moment later and links meanwhile

    tests/故障/同时构建.py --build build --rounds 20 四包 内外
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# The package file and the writer of the kill test; importing it leaves no cache in the source tree.
sys.dont_write_bytecode = True
from 中断恢复 import PACKAGE_FILE, write  # noqa: E402

STANDARD_DEPENDENCY = "「依赖」者「列」【「典」【「所有者」者『琪语』也，「包」者『标准库』也】】也。\n"

PRINT = """「有」即《《内建类型：有》》也。
「印」乃「有」也。
「印」者虑「文」者『{text}』而《《C调用》》名『琪语_打印行』传「文」也。
"""

# A module that imports one written from PRINT, whose 「有」 it uses.
USE = """「{name}」乃「有」也。
「{name}」者虑「文」者『{text}』而《《C调用》》名『琪语_打印行』传「文」也。
"""

STANDARD_PROGRAM = """寻观「标准库」之书。
「表」乃「列」于「整数」也。
「表」者「整数范围」于「1」于「{n}」也。
「打印行」于（「整数表示」于（「从左折叠」于「加」于「0」于「表」））。
"""

FOUR = ["甲", "乙", "丙", "丁"]
EIGHT = FOUR + ["戊", "己", "庚", "辛"]


def package(root, name, standard=False):
    write(root / name / f"{name}。包。琪",
          PACKAGE_FILE.format(name=name) + (STANDARD_DEPENDENCY if standard else ""))
    write(root / name / "说明.汉语.md", f"{name}的说明。\n")
    write(root / name / "说明.文言.md", f"{name}之说。\n")


class Build:
    """One build of a scene: the command, how to run the program that it makes, and whether to count the
    program's calls of the runtime's debug hook, which only unoptimised code makes. A build that runs its
    program itself is checked by what it prints."""

    def __init__(self, argv, run=None, hooks=False, prints=False, pause=None, delay=0):
        self.argv = argv
        self.run = run
        self.hooks = hooks
        self.prints = prints
        # A pattern below the root of a file that the build closes, at which it pauses when built at once,
        # and how long after the builds before it the build starts.
        self.pause = pause
        self.delay = delay

    def at_once(self):
        if not self.pause:
            return self.argv
        # LeakSanitizer cannot run under ptrace, so a sanitised driver that is paused runs without it.
        leaks = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        return ["env", f"ASAN_OPTIONS={leaks}", "strace", "-f", "-qq", "-o", "/dev/null", "-P", str(self.pause),
                "-e", "trace=close", "-e", "inject=close:delay_exit=2000000", *self.argv]


class Scene:
    def __init__(self, root, driver, generator, wasi_sdk):
        self.root = root
        self.driver = driver
        self.generator = generator
        self.wasi_sdk = wasi_sdk
        # What the rounds that start from no caches remove besides the caches.
        self.cold_paths = [root / ".qybuild"]

    def native(self, entry, output, *settings, hooks=False):
        return Build([self.driver, *settings, f"--输出可执行文件路径={output}", entry], [f"./{output}"], hooks)

    def builds(self, name):
        root = self.root
        if name in ("四包", "八个"):
            names = FOUR if name == "四包" else EIGHT
            for each in names:
                package(root, each)
                write(root / each / "主。琪", PRINT.format(text=each))
            return [self.native(f"{each}/主。琪", f"出/{each}.exe") for each in names]
        if name in ("内外", "默认"):
            package(root, "包")
            write(root / "包/主。琪", PRINT.format(text="外"))
            write(root / "包/内/主。琪", "观「包」之「主」之书。\n" + USE.format(name="内印", text="内"))
            if name == "内外":
                return [self.native("包/主。琪", "出/外.exe"), self.native("包/内/主。琪", "出/内.exe")]
            paused = shutil.which("strace") is not None
            return [Build([self.driver, "--仅执行编译不运行=阴", "包/主。琪"], prints=True,
                          pause=".qybuild/**/qy_主_琪语编译器默认执行包.锁" if paused else None),
                    Build([self.driver, "--仅执行编译不运行=阴", "包/内/主。琪"], prints=True,
                          delay=0.3 if paused else 0)]
        if name == "标准库":
            shutil.copytree(SOURCE / "标准库", root / "标准库")
            for n, each in enumerate(FOUR):
                package(root, each, standard=True)
                write(root / each / "主。琪", STANDARD_PROGRAM.format(n=10 * (n + 1)))
            return [self.native(f"{each}/主。琪", f"出/{each}.exe") for each in FOUR]
        if name == "网页汇编":
            runner = SOURCE / "tests/网页汇编/运行.mjs"
            builds = []
            for each in ("甲", "乙"):
                package(root, each)
                write(root / each / "主。琪", PRINT.format(text=each))
                node = ["node", "--no-warnings", "--experimental-wasm-return_call", "--no-turbo-fast-api-calls",
                        str(runner), f"出/{each}.wasm"]
                builds.append(Build([self.driver, "--生成网页汇编=阳", f"--网页汇编工具链目录={self.wasi_sdk}",
                                     f"--输出可执行文件路径=出/{each}.wasm", f"{each}/主。琪"], node))
            # The WebAssembly runtime is built again in the rounds that start from no caches.
            self.cold_paths.append(root / "运行时支持库/构建")
            return builds + [self.native("甲/主。琪", "出/甲.exe")]
        if name == "文档":
            builds = []
            for each in FOUR:
                package(root, each)
                write(root / each / "主。琪", PRINT.format(text=each))
                builds.append(self.native(f"{each}/主。琪", f"出/{each}.exe"))
                builds.append(Build([self.generator, "构建包", f"{each}/{each}。包。琪", f"站/{each}"]))
            return builds
        if name == "设置":
            package(root, "包")
            shutil.copyfile(SOURCE / "tests/程序/基础。琪", root / "包/基础。琪")
            write(root / "包/主。琪", "观「包」之「基础」之书。\n「和」乃化「整数」而化「整数」而「整数」也。\n"
                  "「和」者会「n」而会「s」而若「大于」于「n」于「0」则「和」于（「减」于「n」于「1」）于（「加」于「s」于「n」）"
                  "否则「s」也。\n「印」乃「有」也。\n「印」者「印数」于（「和」于「100」于「0」）也。\n")
            return [self.native("包/主。琪", "出/优化.exe", hooks=True),
                    self.native("包/主。琪", "出/调试.exe", "--不进行优化=阳", hooks=True)]
        raise SystemExit(f"no scene {name}")


def run(argv, cwd):
    done = subprocess.run(argv, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True, timeout=600)
    return done.returncode, done.stdout.decode(errors="replace"), done.stderr.decode(errors="replace")


def outputs(root, builds):
    """What each build's program prints, or its site, as a lone run would check it."""
    results = []
    for build in builds:
        if build.prints:
            results.append(None)
        elif build.run:
            program = root / build.run[-1] if build.run[0] == "node" else root / build.run[0]
            if not program.exists():
                results.append("no program")
                continue
            result = run(build.run, root)[:2]
            if build.hooks:
                code = run(["objdump", "-d", "--no-show-raw-insn", str(program)], root)[1]
                result += (sum("call" in line and "琪语_函数调用前调试信息" in line for line in code.splitlines()),)
            results.append(result)
        else:
            site = root / build.argv[-1]
            results.append(sorted(str(p.relative_to(site)) for p in site.rglob("*") if p.is_file()))
    return results


def clear(root, builds):
    for build in builds:
        if not build.run:
            shutil.rmtree(root / build.argv[-1], ignore_errors=True)
    shutil.rmtree(root / "出", ignore_errors=True)
    (root / "出").mkdir()


def at_once(root, builds):
    processes = []
    for b in builds:
        time.sleep(b.delay)
        processes.append(subprocess.Popen(b.at_once(), cwd=root, stdin=subprocess.DEVNULL,
                                          stdout=subprocess.PIPE, stderr=subprocess.PIPE))
    return [(p.wait(timeout=600), p.stdout.read().decode(errors="replace"), p.stderr.read().decode(errors="replace"))
            for p in processes]


def prepare(root, build_dir, objects):
    runtime = root / "运行时支持库"
    runtime.mkdir()
    (runtime / "原生").symlink_to(SOURCE / "运行时支持库/原生")
    (runtime / "运行时.mk").symlink_to(SOURCE / "运行时支持库/运行时.mk")
    (runtime / "GNUmakefile").symlink_to(SOURCE / "运行时支持库/GNUmakefile")
    # make cannot name a target whose path holds a blank, so the shared objects are reached through a link.
    objects.mkdir(parents=True, exist_ok=True)
    (root / "运行时库对象").symlink_to(objects)
    write(root / "makefile", "QY_RUNTIME_OBJ := 运行时库对象\ninclude 运行时支持库/运行时.mk\n")
    subprocess.run(["flock", str(objects) + ".lock", "make", "-s", "-j4", "--no-print-directory",
                    "qy_runtime_lib"], cwd=root, check=True)
    for asset in ("网站/共用/主题.css", "网站/共用/界面.js", "工具/文档网站生成器/界面.css"):
        (root / asset).parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(SOURCE / asset, root / asset)


def scene(name, args, build_dir):
    # Outside the repository, whose packages discovery would meet.
    root = Path(tempfile.mkdtemp(prefix=f"qy同时构建{name}"))
    prepare(root, build_dir, args.objects or build_dir / "运行时库对象")
    setting = Scene(root, str(build_dir / "qy编译驱动"), str(build_dir / "qy文档网站生成器"), str(args.wasi_sdk))
    builds = setting.builds(name)
    # The reference: each build alone, from no caches.
    expected = []
    for build in builds:
        shutil.rmtree(root / ".qybuild", ignore_errors=True)
        clear(root, builds)
        status, out, err = run(build.argv, root)
        if status != 0:
            raise SystemExit(f"{name}: a lone build failed: {' '.join(build.argv)}\n{out}{err}")
        expected.append(out if build.prints else outputs(root, [build])[0])
    # The files at which builds pause are named where the lone builds left them, for the rounds that start
    # from no caches too.
    for build in builds:
        if build.pause:
            build.pause = next(root.glob(build.pause)).resolve()
    failed_builds = wrong_programs = 0
    first = ""
    for round in range(1, args.rounds + 1):
        if round % 2:
            for path in setting.cold_paths:
                shutil.rmtree(path, ignore_errors=True)
        clear(root, builds)
        results = at_once(root, builds)
        got = outputs(root, builds)
        for build, result, want, have in zip(builds, results, expected, got):
            if build.prints:
                have = result[1]
            if result[0] != 0:
                failed_builds += 1
                first = first or f"round {round}: {' '.join(build.argv[1:])} ended with {result[0]}: {result[2][-300:]}"
            elif want != have:
                wrong_programs += 1
                first = first or f"round {round}: {' '.join(build.argv[1:])} gave {have!r}, not {want!r}"
    total = args.rounds * len(builds)
    print(f"{name}: {args.rounds} rounds of {len(builds)} builds at once: {failed_builds} of {total} builds failed, "
          f"{wrong_programs} wrong programs")
    if first:
        print(f"  first: {first}\n  in {root}")
    elif not args.keep:
        shutil.rmtree(root)
    return failed_builds + wrong_programs == 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", type=Path, required=True, help="the build folder with both programs")
    parser.add_argument("--source", type=Path, default=Path(__file__).resolve().parents[2])
    parser.add_argument("--objects", type=Path, help="the folder of the runtime's objects")
    parser.add_argument("--wasi-sdk", type=Path, help="the WASI SDK of the WebAssembly scene")
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--keep", action="store_true", help="keep the working directories")
    parser.add_argument("scenes", nargs="*", default=["四包", "内外"])
    args = parser.parse_args()
    global SOURCE
    SOURCE = args.source.resolve()
    args.wasi_sdk = (args.wasi_sdk or SOURCE / "qy_wasi_sdk").resolve()
    ok = all([scene(name, args, args.build.resolve()) for name in args.scenes])
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
