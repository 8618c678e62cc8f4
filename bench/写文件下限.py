#!/usr/bin/env python3
"""Compares a cold documentation run with the floor of merely writing the files that it writes: the compile
caches and the site of the library of 对比cargo.py, written again from memory, one file at a time.
"""
import argparse
import os
import shutil
import statistics
import tempfile
import time
from pathlib import Path

from 基准包 import require_generator, run, write_package
from 对比cargo import qy_files


def written_files(folder):
    """Every file under the caches and the site, relative path → bytes."""
    files = {}
    for top in (".qybuild", "out"):
        for path in (folder / top).rglob("*"):
            if path.is_file():
                files[path.relative_to(folder)] = path.read_bytes()
    return files


def write_all(target, files):
    start = time.perf_counter()
    for relative, data in files.items():
        path = target / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        with open(path, "wb") as stream:
            stream.write(data)
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--modules", type=int, default=200)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    require_generator()
    with tempfile.TemporaryDirectory() as temporary:
        folder = Path(temporary, "qy")
        package_file = write_package(folder, "基准", qy_files(args.modules))
        colds = [run(folder, package_file, cold=True)[0] for _ in range(args.runs)]
        files = written_files(folder)
        floors = []
        for number in range(args.runs):
            target = Path(temporary, f"floor{number}")
            floors.append(write_all(target, files))
            shutil.rmtree(target)
    size = sum(map(len, files.values())) / 2**20
    cold, floor = statistics.median(colds), statistics.median(floors)
    print(f"cold run {cold:.3f} s; writing its {len(files)} files ({size:.0f} MiB) alone {floor:.3f} s; "
          f"ratio {cold / floor:.1f}")
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
