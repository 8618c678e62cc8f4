#!/usr/bin/env python3
"""Kills builds while they put their program at the output path, and checks that the path always holds the
old file or the whole new program, never a part, and that the next build removes the temporaries that the
killed ones left beside it.

The old file is a text of mode 644. Where strace is found every rename of a build is delayed, so that the
program lies whole under its temporary name for a while before it is renamed into place; each kill falls at
a random moment after that temporary appears. Without strace the kills fall anywhere in a build.

    tests/故障/替换输出.py --build build --kills 50
"""
import argparse
import ctypes
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.dont_write_bytecode = True
import 同时构建  # noqa: E402
from 同时构建 import PRINT, package, write  # noqa: E402

OLD = b"old file\n"
# How long strace holds each rename, in microseconds.
RENAME_DELAY = 60000


def restore_old(output):
    output.unlink(missing_ok=True)
    output.write_bytes(OLD)
    output.chmod(0o644)


def temporaries(folder):
    return [p.name for p in folder.iterdir() if p.name.startswith(".") and p.name.endswith(".tmp")]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", type=Path, required=True, help="the build folder with the driver")
    parser.add_argument("--source", type=Path, default=Path(__file__).resolve().parents[2])
    parser.add_argument("--kills", type=int, default=50)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    同时构建.SOURCE = args.source.resolve()
    build_dir = args.build.resolve()
    rng = random.Random(args.seed)
    try:
        # PR_SET_CHILD_SUBREAPER: the killed builds' orphans become children of this process.
        ctypes.CDLL(None, use_errno=True).prctl(36, 1, 0, 0, 0)
    except (OSError, AttributeError):
        pass
    # Outside the repository, whose packages discovery would meet.
    root = Path(tempfile.mkdtemp(prefix="qy替换输出"))
    同时构建.prepare(root, build_dir, build_dir / "运行时库对象")
    package(root, "包")
    write(root / "包/主。琪", PRINT.format(text="新"))
    folder = root / "出"
    folder.mkdir()
    output = folder / "程序"
    driver = [str(build_dir / "qy编译驱动"), "--仅执行编译不运行=阳", f"--输出可执行文件路径={output}", "包/主。琪"]
    reference = root / "参照"
    done = subprocess.run([*driver[:2], f"--输出可执行文件路径={reference}", driver[-1]], cwd=root,
                          capture_output=True)
    if done.returncode != 0:
        raise SystemExit(f"a lone build failed:\n{done.stderr.decode(errors='replace')}")
    new = reference.read_bytes()
    traced = shutil.which("strace") is not None
    if traced:
        leaks = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        driver = ["env", f"ASAN_OPTIONS={leaks}", "strace", "-f", "-qq", "-o", "/dev/null",
                  "-e", "trace=rename,renameat,renameat2",
                  "-e", f"inject=rename,renameat,renameat2:delay_enter={RENAME_DELAY}", *driver]
    start = time.perf_counter()
    restore_old(output)
    subprocess.run(driver, cwd=root, capture_output=True)
    span = time.perf_counter() - start
    counts = {"old": 0, "new": 0, "part": 0, "ended": 0, "temporary seen": 0}
    first = ""
    for kill in range(args.kills):
        restore_old(output)
        # Those of the builds killed before, which this one removes as it begins its copy.
        left = set(temporaries(folder))
        process = subprocess.Popen(driver, cwd=root, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, start_new_session=True)
        delay = rng.uniform(0, span * 1.1)
        if traced:
            # The temporary appears as the copy begins; the kill falls before its rename ends or soon after.
            deadline = time.perf_counter() + 60
            while not set(temporaries(folder)) - left and process.poll() is None and time.perf_counter() < deadline:
                time.sleep(0.0005)
            counts["temporary seen"] += bool(set(temporaries(folder)) - left)
            delay = rng.uniform(0, RENAME_DELAY / 1e6 * 2)
        try:
            process.wait(timeout=delay)
            counts["ended"] += 1
        except subprocess.TimeoutExpired:
            pass
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()
        # Until the traced driver is reaped it counts as running, and its temporary as one in use; this
        # process reaps it as the subreaper, where the system lets it be one, rather than wait for init.
        gone = time.perf_counter() + 10
        while time.perf_counter() < gone:
            try:
                os.killpg(process.pid, 0)
            except ProcessLookupError:
                break
            try:
                os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                pass
            time.sleep(0.001)
        have = output.read_bytes()
        kind = "old" if have == OLD else "new" if have == new and os.access(output, os.X_OK) else "part"
        counts[kind] += 1
        if kind == "part" and not first:
            first = f"kill {kill}: {len(have)} bytes at the output path, mode {output.stat().st_mode:o}"
    # The next build puts the whole program in place and removes what the killed builds left.
    restore_old(output)
    done = subprocess.run(driver[-4:], cwd=root, capture_output=True)
    left = temporaries(folder)
    finished = done.returncode == 0 and output.read_bytes() == new and os.access(output, os.X_OK) and not left
    print(f"{args.kills} kills{' under delayed renames' if traced else ''}: "
          + ", ".join(f"{n} {k}" for k, n in counts.items())
          + f"; the next build {'put the program in place and left no temporary' if finished else 'failed'}")
    if first or not finished:
        print(f"  {first or f'status {done.returncode}, left {left}'}\n  in {root}")
        return 1
    shutil.rmtree(root)
    return 0


if __name__ == "__main__":
    sys.exit(main())
