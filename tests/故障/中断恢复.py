#!/usr/bin/env python3
"""Kills documentation runs (构建 and 构建包) and compiles (qy编译驱动) at random moments, edits the sources
between the kills, and checks that the next whole run gives what a cold run gives: the same site byte for byte,
the same program output, or the same failure.

Everything follows from the seed: the edits, the command of each round and the moment of each kill. A failing
round prints the seed and the round, and keeps its working directory.

    tests/故障/中断恢复.py --build build --kills 300 --seed 7
"""
import argparse
import hashlib
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

PACKAGE_FILE = """「名称」者『{name}』也。
「所有者」者『测』也。
「版本」者『0.1.0』也。
「简介」者『{name}』也。
「说明」者「典」【「汉语」者『说明.汉语.md』也，「文言」者『说明.文言.md』也】也。
「类型」者「典」【「种类」者「库」也】也。
"""

# The documented package: module 1 holds the kind of types, every other module opens it and one to three
# earlier modules, and uses a type of the last of them.
DOC_MODULES = 30
# The modules that nothing imports, which the edits add and remove.
DOC_EXTRAS = 4
PROGRAM_MODULES = 8
# Where each command writes its site.
OUTPUT = {"构建": "站", "构建包": "包站", "编译驱动": ""}


class Module:
    """One source file as the edits leave it: which comment, which body, whether it holds a type error."""

    def __init__(self, number, imports):
        self.number = number
        self.imports = imports
        self.comment = 0
        self.body = 0
        self.type_error = False
        self.present = True


def doc_module_text(module):
    k = module.number
    lines = [f"观「压测」之「模块{j:02}」之书。" for j in module.imports]
    if k == 1:
        lines.append("「：类型的类型。：」\n「类型」即《《内建类型：元类型》》也。")
    lines.append(f"「：第{k}类，第{module.comment}版。：」\n「类{k}」立「类型」也。")
    lines.append(f"「：第{k}值。：」\n「值{k}」立「类{k}」也。\n「：另一个值。：」\n「别{k}」立「类{k}」也。")
    source = module.imports[-1] if module.imports else k
    result = f"值{source}" if module.type_error and source != k else f"值{k}"
    if module.type_error and source == k:
        result = "类型"
    body = [f"会「x」而「{result}」", f"会「x」而鉴「x」而有「值{source}」则「{result}」或有「别{source}」则「别{k}」"]
    lines.append(f"「：第{k}函数。：」\n「函{k}」乃化「类{source}」而「类{k}」也。\n"
                 f"「函{k}」者{body[module.body % 2]}也。")
    return "\n".join(lines) + "\n"


def extra_module_text(number, comment):
    return (f"观「压测」之「模块01」之书。\n「：附加模块 {number}，第{comment}版。：」\n"
            f"「附{number}」立「类型」也。\n")


def program_module_text(module):
    k = module.number
    lines = ["观「程序」之「基础」之书。"] + [f"观「程序」之「部{j}」之书。" for j in module.imports]
    lines.append(f"「：部{k}的数，第{module.comment}版。：」\n「数{k}」乃「整数」也。")
    term = "".join(f"「加」于「数{j}」于（" for j in module.imports) + f"「{k}」" + "）" * len(module.imports)
    if module.body % 2:
        term = f"「乘」于「2」于（{term}）"
    lines.append(f"「数{k}」者{term}也。")
    printed = f"「数{k}」" if module.type_error else f"（「数文」于「数{k}」）"
    lines.append(f"「报{k}」乃「有」也。\n「报{k}」者「打印行」于{printed}也。")
    return "\n".join(lines) + "\n"


PROGRAM_BASE = """「字符串」即《《内建类型：字符串》》也。
「整数」即《《内建类型：整数》》也。
「有」即《《内建类型：有》》也。
「打印行」乃化「字符串」而「有」也。
「打印行」者会「x」而《《C调用》》名『琪语_打印行』传「x」也。
「数文」乃化「整数」而「字符串」也。
「数文」者会「x」而《《C调用》》名『琪语_整数转字符串』传「x」也。
「加」乃化「整数」而化「整数」而「整数」也。
「加」者会「a」而会「b」而《《C调用》》名『琪语_整数加』【「a」，「b」】也。
「乘」乃化「整数」而化「整数」而「整数」也。
「乘」者会「a」而会「b」而《《C调用》》名『琪语_整数乘』【「a」，「b」】也。
"""


class Project:
    """The working directory: the assets, the documented package 压测 and the program package 程序."""

    def __init__(self, root, source_dir, build_dir, rng):
        self.root = root
        self.rng = rng
        for asset in ("网站/共用/主题.css", "网站/共用/界面.js", "工具/文档网站生成器/界面.css"):
            (root / asset).parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(source_dir / asset, root / asset)
        self.doc = []
        for k in range(1, DOC_MODULES + 1):
            imports = sorted({1} | {rng.randrange(1, k) for _ in range(rng.randrange(1, 4))}) if k > 1 else []
            self.doc.append(Module(k, imports))
        self.extras = {n: None for n in range(1, DOC_EXTRAS + 1)}
        self.program = []
        for k in range(1, PROGRAM_MODULES + 1):
            imports = sorted({rng.randrange(1, k) for _ in range(rng.randrange(0, 3))}) if k > 1 else []
            self.program.append(Module(k, imports))
        for name in ("压测", "程序"):
            write(root / name / f"{name}。包。琪", PACKAGE_FILE.format(name=name))
            write(root / name / "说明.汉语.md", f"{name}的说明。\n")
            write(root / name / "说明.文言.md", f"{name}之说。\n")
        write(root / "程序/基础。琪", PROGRAM_BASE)
        entry = "观「程序」之「基础」之书。\n" + "".join(
            f"观「程序」之「部{k}」之书。\n" for k in range(1, PROGRAM_MODULES + 1))
        write(root / "程序/入口。琪", entry + f"「印」乃「有」也。\n「印」者「打印行」于（「数文」于「数{PROGRAM_MODULES}」）也。\n")
        # The compiler links in the working directory, against the runtime objects that the build made.
        runtime = root / "运行时支持库"
        runtime.mkdir()
        (runtime / "原生").symlink_to(source_dir / "运行时支持库/原生")
        (runtime / "运行时.mk").symlink_to(source_dir / "运行时支持库/运行时.mk")
        # make cannot name a target whose path holds a blank, so the shared objects are reached through a link.
        (build_dir / "运行时库对象").mkdir(exist_ok=True)
        (root / "运行时库对象").symlink_to(build_dir / "运行时库对象")
        write(root / "makefile", "QY_RUNTIME_OBJ := 运行时库对象\ninclude 运行时支持库/运行时.mk\n")
        subprocess.run(["flock", str(build_dir / "运行时库对象.lock"), "make", "-s", "-j4", "--no-print-directory",
                        "qy_runtime_lib"], cwd=root, check=True)
        for module in self.doc:
            self.write_doc(module)
        for module in self.program:
            self.write_program(module)

    def write_doc(self, module):
        path = self.root / f"压测/模块{module.number:02}。琪"
        if module.present:
            write(path, doc_module_text(module))
        elif path.exists():
            path.unlink()

    def write_program(self, module):
        write(self.root / f"程序/部{module.number}。琪", program_module_text(module))

    def edit(self):
        """One random edit; gives its description."""
        rng = self.rng
        kind = rng.choice(["comment"] * 3 + ["body"] * 3 + ["error", "extra", "remove"])
        in_program = rng.random() < 0.35
        # Errors are mended soon, so that most rounds end on a source that compiles.
        if rng.random() < 0.5:
            if any(m.type_error for m in self.doc + self.program):
                kind, in_program = "error", any(m.type_error for m in self.program)
            elif any(not m.present for m in self.doc):
                kind, in_program = "remove", False
        modules = self.program if in_program else self.doc
        module = rng.choice(modules)
        if kind == "comment":
            module.comment += 1
        elif kind == "body":
            module.body += 1
        elif kind == "error":
            # At most one error at a time, so that removing it gives a clean source again.
            broken = [m for m in modules if m.type_error]
            module = broken[0] if broken else module
            module.type_error = not module.type_error
        elif kind == "extra" and not in_program:
            number = rng.choice(list(self.extras))
            path = self.root / f"压测/附加{number}。琪"
            if self.extras[number] is None:
                self.extras[number] = rng.randrange(100)
                write(path, extra_module_text(number, self.extras[number]))
            else:
                self.extras[number] = None
                path.unlink()
            return f"{'added' if self.extras[number] is not None else 'removed'} 压测/附加{number}。琪"
        elif kind == "remove" and not in_program and module.number > 1:
            # An imported file gone is an error for its importers until it comes back.
            missing = [m for m in self.doc if not m.present]
            module = missing[0] if missing else module
            module.present = not module.present
        else:
            module.comment += 1
            kind = "comment"
        (self.write_program if in_program else self.write_doc)(module)
        return f"{kind} {'程序/部' if in_program else '压测/模块'}{module.number}"

    def fingerprint(self):
        digest = hashlib.sha256()
        for folder in ("压测", "程序"):
            for path in sorted((self.root / folder).rglob("*")):
                if path.is_file():
                    digest.update(str(path.relative_to(self.root)).encode() + b"\0" + path.read_bytes() + b"\0")
        return digest.hexdigest()


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


def site_files(folder):
    if not folder.exists():
        return {}
    return {str(p.relative_to(folder)): p.read_bytes() for p in sorted(folder.rglob("*")) if p.is_file()}


class Commands:
    """The three commands of a round: each names its output folder, so that the warm and the cold run of one
    command never write into each other's."""

    def __init__(self, build_dir):
        self.generator = str(build_dir / "qy文档网站生成器")
        self.driver = str(build_dir / "qy编译驱动")

    def argv(self, kind, output, settings=()):
        if kind == "构建":
            return [self.generator, "构建", f"压测/模块{DOC_MODULES}。琪", output]
        if kind == "构建包":
            return [self.generator, "构建包", "压测/压测。包。琪", output]
        return [self.driver, "--仅执行编译不运行=阴", "--打印非常粗略调试信息=阴", *settings, "程序/入口。琪"]


# The settings of the killed compiles that switch: other code for every module and another runtime.
SWITCHED = ("--不进行优化=阳",)


def run(argv, cwd, timeout=600):
    done = subprocess.run(argv, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout)
    return done.returncode, done.stdout.decode(errors="replace"), done.stderr.decode(errors="replace")


def run_and_kill(argv, cwd, delay):
    """Starts a run in a process group of its own and kills the whole group after `delay` seconds; gives
    whether the kill came before the run ended."""
    process = subprocess.Popen(argv, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        process.wait(timeout=delay)
        killed = False
    except subprocess.TimeoutExpired:
        killed = True
    try:
        # The group may still hold the run's children (make, clang) after the run itself ended.
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait()
    return killed


def outcome(kind, output_dir, result):
    """What a whole run gives, to compare with a cold one."""
    status, out, err = result
    if kind == "编译驱动":
        # The driver's own progress lines on standard error depend on what the caches held; its message does
        # not.
        return status, out, err.strip().splitlines()[-1:] if status else []
    return status, out, err, site_files(output_dir)


class Checker:
    def __init__(self, root, commands):
        self.root = root
        self.commands = commands
        self.cold = {}

    def cold_outcome(self, kind, output, fingerprint):
        """A run with no caches into an empty output folder, at the same paths as the warm run, so that the
        pages and the summary line show the same paths; memoised by the sources, which recur as edits come
        and go."""
        key = (kind, fingerprint)
        if key not in self.cold:
            moved = [(self.root / ".qybuild", self.root / "暖缓存")]
            if output:
                moved.append((self.root / output, self.root / "暖站"))
            for place, aside in moved:
                if place.exists():
                    place.rename(aside)
            result = run(self.commands.argv(kind, output), self.root)
            self.cold[key] = outcome(kind, self.root / output, result)
            for place, aside in moved:
                shutil.rmtree(place, ignore_errors=True)
                if aside.exists():
                    aside.rename(place)
        return self.cold[key]


def site_difference(expected, actual):
    names = sorted(set(expected) | set(actual))
    for name in names:
        if expected.get(name) != actual.get(name):
            return f"file {name}: " + ("missing" if name not in actual else "extra" if name not in expected else
                                       "differs")
    return ""


def missing_source_fatal(root, warm, project):
    """Whether a warm run ended on the source of a removed module that an importer's fresh dependency cache
    still lists: the freshness test of the caches finds that input gone and ends the run there, as it is
    meant to, where a cold run gets as far as the import itself."""
    status, err = warm[0], warm[2]
    return status == 1 and any(
        err.endswith(f"无法读取文件状态：{root}/压测/模块{m.number:02}。琪\n获取文件修改时间失败\n")
        for m in project.doc if not m.present)


def compare(kind, cold, warm):
    if cold[:3] != warm[:3]:
        return f"cold gave {cold[:3]!r}, warm gave {warm[:3]!r}"
    if kind != "编译驱动":
        return site_difference(cold[3], warm[3])
    return ""


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", type=Path, required=True, help="the build folder with both programs")
    parser.add_argument("--source", type=Path, default=Path(__file__).resolve().parents[2])
    parser.add_argument("--kills", type=int, default=24)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", action="store_true", help="keep the working directory")
    parser.add_argument("--switch-settings", action="store_true",
                        help="kill half of the compiles under settings of the code other than the whole run's")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    build_dir = args.build.resolve()
    commands = Commands(build_dir)
    # Outside the repository, whose packages discovery would meet.
    root = Path(tempfile.mkdtemp(prefix="qy中断恢复"))
    project = Project(root, args.source.resolve(), build_dir, rng)
    checker = Checker(root, commands)

    # How long a cold and a warm run of each command takes, so that the kills fall anywhere in a run.
    span = {}
    for kind in ("构建", "构建包", "编译驱动"):
        start = time.perf_counter()
        checker.cold_outcome(kind, OUTPUT[kind], project.fingerprint())
        span[kind] = time.perf_counter() - start
    last = dict(span)
    started = time.perf_counter()
    kills = early = rounds = failures = missing = 0
    while kills < args.kills:
        rounds += 1
        kind = ("构建", "构建包", "编译驱动")[rounds % 3]
        output = OUTPUT[kind]
        history = []
        for _ in range(rng.randrange(1, 4)):
            for _ in range(rng.randrange(0, 3)):
                history.append(project.edit())
            if kind == "构建包":
                shutil.rmtree(root / output, ignore_errors=True)
            # Half of the kills fall within a warm run, which is much shorter than a cold one.
            delay = rng.uniform(0, (span if rng.random() < 0.5 else last)[kind] * 1.1)
            other = args.switch_settings and rng.random() < 0.5
            killed = run_and_kill(commands.argv(kind, output, SWITCHED if other else ()), root, delay)
            kills += killed
            early += not killed
            history.append(f"{'killed' if killed else 'ended before a kill'} at {delay * 1000:.1f} ms"
                           + (" under other settings" if other else ""))
        # A package run refuses the folder that the killed run left; the entry run writes over its own.
        if kind == "构建包":
            shutil.rmtree(root / output, ignore_errors=True)
        start = time.perf_counter()
        warm = outcome(kind, root / output, run(commands.argv(kind, output), root))
        last[kind] = time.perf_counter() - start
        fingerprint = project.fingerprint()
        cold = checker.cold_outcome(kind, output, fingerprint)
        if kind == "构建":
            # The entry run removes no file: pages of an earlier, larger site stay in its folder, and a run
            # that fails leaves the site of the last one that did not.
            count = len([n for n in cold[3] if n.startswith("模块-")])
            warm = warm[:3] + ({n: b for n, b in warm[3].items()
                                if not (n.startswith("模块-") and int(n[3:-5]) > count)
                                and not (cold[0] != 0 and not n.endswith(".tmp"))},)
        if kind != "编译驱动" and cold[0] == 1 and missing_source_fatal(root, warm, project):
            missing += 1
            continue
        difference = compare(kind, cold, warm)
        if difference:
            failures += 1
            print(f"seed {args.seed}, round {rounds} ({kind}): {difference}\n  after: {'; '.join(history)}\n"
                  f"  in {root}", file=sys.stderr)
            args.keep = True
            break
    elapsed = time.perf_counter() - started
    failing = sum(1 for key, value in checker.cold.items() if value[0] != 0)
    print(f"{kills} kills in {rounds} rounds ({early} runs ended before their kill), "
          f"{len(checker.cold)} cold references ({failing} failing), {missing} warm runs stopped at a removed "
          f"source, {elapsed:.1f} s; "
          f"cold runs took {', '.join(f'{k} {v * 1000:.0f} ms' for k, v in span.items())}")
    print(f"{rounds - failures} passed, {failures} failed")
    if not args.keep:
        shutil.rmtree(root)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
