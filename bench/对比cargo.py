#!/usr/bin/env python3
"""Documents one library written both in 琪语 and in Rust, and compares the generator with `cargo check`
followed by `cargo doc`: a cold run, a run after one comment of the middle module changed, a run with
nothing changed, and the peak memory of the cold run. Prints the medians and their ratios.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from 基准包 import PRELUDE, require_generator, run, write, write_package

GROUPS = 4  # of five documented functions each
TARGETS = {"cold": 0.5, "edit": 0.5, "unchanged": 2.0, "memory": 0.5}

QY_TREE = """
「：二叉树：一片叶子，或两根枝。：」
「树」立化「元类型」而「元类型」也。
「叶」立承「甲」而化「甲」而（「树」于「甲」）也。
「枝」立承「甲」而化（「树」于「甲」）而化（「树」于「甲」）而（「树」于「甲」）也。
"""
QY_GROUP = """
「：叶子的个数。：」
「叶数{g}」乃承「甲」而化（「树」于「甲」）而「整数」也。
「叶数{g}」者会「t」而鉴「t」而
    有（「叶」于「x」）则「1」
  或有（「枝」于「l」于「r」）则（「减」于（「叶数{g}」于「l」）于（「减」于「0」于（「叶数{g}」于「r」）））也。

「：把函数用在每片叶子上。：」
「换{g}」乃承「甲」而承「乙」而化（化「甲」而「乙」）而化（「树」于「甲」）而（「树」于「乙」）也。
「换{g}」者会「f」而会「t」而鉴「t」而
    有（「叶」于「x」）则（「叶」于（「f」于「x」））
  或有（「枝」于「l」于「r」）则（「枝」于（「换{g}」于「f」于「l」）于（「换{g}」于「f」于「r」））也。

「：最左边的叶子。：」
「最左{g}」乃承「甲」而化（「树」于「甲」）而「甲」也。
「最左{g}」者会「t」而鉴「t」而
    有（「叶」于「x」）则「x」
  或有（「枝」于「l」于「r」）则（「最左{g}」于「l」）也。

「：经过前面的模块传下去。：」
「传{g}」乃化「整数」而「整数」也。
「传{g}」者会「n」而{below}也。

「：造一棵两片叶子的树，再数它。：」
「双叶{g}」乃化「整数」而「整数」也。
「双叶{g}」者会「n」而虑「x」者（「叶」于「n」）而虑「t」者（「枝」于「x」于「x」）而（「叶数{g}」于「t」）也。
"""
RUST_TREE = """
/// 二叉树：一片叶子，或两根枝。
pub enum Tree<A> { Leaf(A), Branch(Box<Tree<A>>, Box<Tree<A>>) }
use Tree::*;
"""
RUST_GROUP = """
/// 叶子的个数。
pub fn leaves_{g}<A>(t: &Tree<A>) -> i64 {{
    match t {{ Leaf(_) => 1, Branch(l, r) => leaves_{g}(l) - (0 - leaves_{g}(r)) }}
}}

/// 把函数用在每片叶子上。
pub fn map_{g}<A, B>(f: &dyn Fn(&A) -> B, t: &Tree<A>) -> Tree<B> {{
    match t {{ Leaf(x) => Leaf(f(x)), Branch(l, r) => Branch(Box::new(map_{g}(f, l)), Box::new(map_{g}(f, r))) }}
}}

/// 最左边的叶子。
pub fn leftmost_{g}<A>(t: &Tree<A>) -> &A {{
    match t {{ Leaf(x) => x, Branch(l, _) => leftmost_{g}(l) }}
}}

/// 经过前面的模块传下去。
pub fn pass_{g}(n: i64) -> i64 {{ {below} }}

/// 造一棵两片叶子的树，再数它。
pub fn two_leaves_{g}(n: i64) -> i64 {{
    let x = || Box::new(Leaf(n));
    leaves_{g}(&Branch(x(), x()))
}}
"""


def name(i):
    return f"m{i:04d}"


def qy_files(count):
    files = {"核心。琪": PRELUDE}
    for i in range(count):
        before, half = name(i - 1), name(i // 2)
        text = "寻观「基准」之「核心」之书。\n"
        text += "".join(f"寻「基准」之「{m}」之书。\n" for m in sorted({before, half}) if i)
        text += QY_TREE
        for g in "abcd"[:GROUPS]:
            below = f"（「减」于（「{before}」之「传{g}」于「n」）于（「{half}」之「双叶{g}」于「n」））"
            text += QY_GROUP.format(g=g, below=below if i else "「n」")
        files[f"{name(i)}。琪"] = text
    return files


def write_rust(folder, count):
    write(folder / "Cargo.toml", '[package]\nname = "twin"\nversion = "0.1.0"\nedition = "2021"\n')
    write(folder / "src/lib.rs", "".join(f"pub mod {name(i)};\n" for i in range(count)))
    for i in range(count):
        text = RUST_TREE
        for g in "abcd"[:GROUPS]:
            below = f"crate::{name(i - 1)}::pass_{g}(n) - crate::{name(i // 2)}::two_leaves_{g}(n)"
            text += RUST_GROUP.format(g=g, below=below if i else "n")
        write(folder / f"src/{name(i)}.rs", text)


def cargo(folder, cold):
    """`cargo check` and `cargo doc` as one run: wall seconds and the larger peak MiB."""
    if cold:
        shutil.rmtree(folder / "target", ignore_errors=True)
    start, peak = time.perf_counter(), 0.0
    for verb in ("check", "doc"):
        child = subprocess.Popen(["cargo", verb, "--offline", "-q"], cwd=folder,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        output = child.stdout.read().decode(errors="replace")
        _, status, usage = os.wait4(child.pid, 0)
        if status:
            sys.exit(f"{output[:2000]}\ncargo {verb} failed")
        peak = max(peak, usage.ru_maxrss / 1024)
    return time.perf_counter() - start, peak


def edit_comment(path):
    path.write_text(path.read_text(encoding="utf-8").replace("叶子的个数", "叶子的总个数", 1), encoding="utf-8")


def round_of(measure, source):
    """Cold, unchanged and edited runs of one side."""
    cold, memory = measure(True)
    unchanged, _ = measure(False)
    edit_comment(source)
    edit, _ = measure(False)
    return {"cold": cold, "edit": edit, "unchanged": unchanged, "memory": memory}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--modules", type=int, default=200)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    require_generator()
    if not shutil.which("cargo"):
        print("cargo is not installed; no comparison")
        return 0
    ours, theirs = [], []
    with tempfile.TemporaryDirectory() as temporary:
        qy, rust = Path(temporary, "qy"), Path(temporary, "rust")
        package_file = write_package(qy, "基准", qy_files(args.modules))
        write_rust(rust, args.modules)
        middle = name(args.modules // 2)
        for _ in range(args.runs):
            ours.append(round_of(lambda cold: run(qy, package_file, cold)[:2], qy / "基准" / f"{middle}。琪"))
            theirs.append(round_of(lambda cold: cargo(rust, cold), rust / "src" / f"{middle}.rs"))
    print(f"{'':14}{'ours':>9}{'cargo':>9}{'ratio':>7}{'target':>8}")
    missed = []
    for case, target in TARGETS.items():
        a, b = (statistics.median(r[case] for r in side) for side in (ours, theirs))
        if a / b > target:
            missed.append(case)
        unit = " MiB" if case == "memory" else " s"
        print(f"{case + unit:14}{a:9.3f}{b:9.3f}{a / b:7.2f}{target:8.1f}")
    if missed:
        print("over the target: " + ", ".join(missed))
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
