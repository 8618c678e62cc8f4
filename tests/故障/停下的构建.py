#!/usr/bin/env python3
"""Stops a build with SIGSTOP once it has its turn, as Ctrl-Z does, and checks the builds started meanwhile:

    other settings   the same package under other settings of the code waits, and says so on standard error
                     within 2 s, naming the settings that it waits for
    behind it        the stopped build's settings, started after that one, waits behind it, and says so too
    other context    a package of another package context, which shares no module file, does not wait

After SIGCONT every build ends with status 0, each having said at most one line for each kind of wait, and
each program prints what it should. Where strace is found, a build is then stopped while it holds the lock of
the package context store (strace holds it there for a while), and a build started meanwhile must say within
2 s that it waits for that lock; after SIGCONT both programs print what they should.

    tests/故障/停下的构建.py --build build
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

sys.dont_write_bytecode = True
import 同时构建  # noqa: E402
from 同时构建 import PRINT, USE, package, write  # noqa: E402

WAITING = "正在等候"
STORE_WAITING = "正在等候另一个构建存放包上下文："
# How long strace holds the first lock that a build takes, that of the package context store, in microseconds.
STORE_DELAY = 3000000
DEPENDENCY = "「依赖」者「列」【「典」【「所有者」者『测』也，「包」者『底』也】】也。\n"


class Run:
    """A build started in the background, whose lines on standard error are collected with their times."""

    def __init__(self, argv, root):
        self.started = time.perf_counter()
        self.process = subprocess.Popen(argv, cwd=root, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True, errors="replace")
        self.lines = []
        self.reader = threading.Thread(target=self.read)
        self.reader.start()

    def read(self):
        for line in self.process.stderr:
            self.lines.append((time.perf_counter() - self.started, line.rstrip("\n")))

    def waiting(self):
        return [(at, line) for at, line in self.lines if line.startswith(WAITING)]

    def said_within(self, seconds):
        end = self.started + seconds
        while time.perf_counter() < end and not self.waiting():
            time.sleep(0.01)
        return self.waiting()[0] if self.waiting() else None

    def end(self, timeout=600):
        """The status, or None when the build has not ended in time."""
        try:
            status = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None
        self.reader.join()
        return status


def held(path):
    """Whether a process holds a lock on the file at `path`, as /proc/locks tells."""
    try:
        inode = os.stat(path).st_ino
        with open("/proc/locks", encoding="ascii") as locks:
            # A process that waits for the lock has a line marked "->", whose fields are shifted.
            return any(len(fields) > 5 and fields[1] != "->" and fields[5].endswith(f":{inode}")
                       for fields in (line.split() for line in locks))
    except OSError:
        return False


def store_scene(root, driver, failures):
    """The build that waits for the lock of the package context store, its holder stopped."""
    if shutil.which("strace") is None:
        print("package context store: no strace here, not tried")
        return
    leaks = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    holder = Run(["env", f"ASAN_OPTIONS={leaks}", "strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=flock",
                  "-e", f"inject=flock:delay_exit={STORE_DELAY}:when=1", driver, "--输出可执行文件路径=出/存放甲",
                  "包/主。琪"], root)
    lock = root / ".qybuild/琪构上下文/锁"
    deadline = time.perf_counter() + 60
    while not held(lock) and holder.process.poll() is None and time.perf_counter() < deadline:
        time.sleep(0.001)
    # strace and the build it holds at the lock stop together, as a job does.
    holder.process.send_signal(signal.SIGSTOP)
    waiter = Run([driver, "--输出可执行文件路径=出/存放乙", "包/主。琪"], root)
    said = waiter.said_within(2)
    still = waiter.process.poll() is None
    holder.process.send_signal(signal.SIGCONT)
    statuses = [run.end() for run in (holder, waiter)]
    print(f"package context store: said within {said[0]:.2f} s: {said[1]}" if said else
          "package context store: said nothing in 2 s")
    if not said or not said[1].startswith(STORE_WAITING) or not still:
        failures.append("the build behind the stopped holder of the context store did not say that it waits")
    for name, status in zip(("存放甲", "存放乙"), statuses):
        done = subprocess.run([f"./出/{name}"], cwd=root, capture_output=True, text=True)
        if status != 0 or (done.returncode, done.stdout) != (0, "甲\n主\n"):
            failures.append(f"{name}: status {status}, printed {done.stdout!r} with status {done.returncode}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", type=Path, required=True, help="the build folder with the driver")
    parser.add_argument("--source", type=Path, default=Path(__file__).resolve().parents[2])
    args = parser.parse_args()
    同时构建.SOURCE = args.source.resolve()
    build_dir = args.build.resolve()
    # Outside the repository, whose packages discovery would meet.
    root = Path(tempfile.mkdtemp(prefix="qy停下的构建"))
    同时构建.prepare(root, build_dir, build_dir / "运行时库对象")
    package(root, "包")
    write(root / "包/甲。琪", PRINT.format(text="甲"))
    write(root / "包/主。琪", "观「包」之「甲」之书。\n" + USE.format(name="主印", text="主"))
    # 别 depends on 底, so that its package context is another one than that of 包.
    package(root, "底")
    write(root / "底/底。琪", "「有」即《《内建类型：有》》也。\n")
    package(root, "别")
    with open(root / "别/别。包。琪", "a", encoding="utf-8") as file:
        file.write(DEPENDENCY)
    write(root / "别/主。琪", PRINT.format(text="别"))
    (root / "出").mkdir()
    driver = str(build_dir / "qy编译驱动")

    def build(name, entry, *settings):
        return Run([driver, *settings, f"--输出可执行文件路径=出/{name}", entry], root)

    failures = []
    stopped = build("停下", "包/主。琪", "--不进行优化=阳")
    # Its first module's code is written within its turn, which it holds until it has linked.
    while not any(root.glob(".qybuild/**/*.ll")) and stopped.process.poll() is None:
        time.sleep(0.001)
    stopped.process.send_signal(signal.SIGSTOP)
    other = build("其他设置", "包/主。琪")
    said = other.said_within(2)
    behind = build("其后", "包/主。琪", "--不进行优化=阳")
    said_behind = behind.said_within(2)
    lone = build("他包", "别/主。琪")
    lone_status = lone.end(timeout=60)
    lone_in_time = lone_status is not None
    lone_time = time.perf_counter() - lone.started
    still = [run.process.poll() is None for run in (other, behind)]
    stopped.process.send_signal(signal.SIGCONT)
    statuses = [run.end() for run in (stopped, other, behind)]
    if lone_status is None:
        lone_status = lone.end()
    print(f"other settings said within {said[0]:.2f} s: {said[1]}" if said else "other settings said nothing in 2 s")
    print(f"behind it said within {said_behind[0]:.2f} s: {said_behind[1]}" if said_behind else
          "behind it said nothing in 2 s")
    print(f"other context ended with {lone_status} in {lone_time:.2f} s{'' if lone_in_time else ', after SIGCONT'}, "
          f"waiting lines {len(lone.waiting())}")
    if not said or "不进行优化=阳" not in said[1]:
        failures.append("the build under other settings did not say for what it waits")
    if not said_behind:
        failures.append("the build behind it did not say that it waits")
    if not all(still):
        failures.append("a build went on past the stopped one")
    if not lone_in_time or lone_status != 0 or lone.waiting():
        failures.append("the build of another package context waited or failed")
    for name, run, status in zip(("停下", "其他设置", "其后"), (stopped, other, behind), statuses):
        kinds = [line.split("：")[0] for _, line in run.waiting()]
        if status != 0 or len(kinds) != len(set(kinds)):
            failures.append(f"{name}: status {status}, waiting lines {[line for _, line in run.waiting()]}")
    for name, text in (("停下", "甲\n主\n"), ("其他设置", "甲\n主\n"), ("其后", "甲\n主\n"), ("他包", "别\n")):
        done = subprocess.run([f"./出/{name}"], cwd=root, capture_output=True, text=True)
        if (done.returncode, done.stdout) != (0, text):
            failures.append(f"{name} printed {done.stdout!r} with status {done.returncode}")
    store_scene(root, driver, failures)
    print(f"after SIGCONT: statuses {statuses}; {len(failures)} failures")
    for failure in failures:
        print(f"  {failure}")
    if failures:
        print(f"  in {root}")
        return 1
    shutil.rmtree(root)
    return 0


if __name__ == "__main__":
    sys.exit(main())
