#!/usr/bin/env python3
"""Times a cold documentation run of each input shape at size n and 4n and prints the growth of the time.

A run that grows linearly shows about ×4 (less when the fixed start-up cost still counts); the limit is what
the generator must stay under. Every page lists every module, so the output itself grows quadratically in
the number of modules and that shape has the higher limit.
"""
import argparse
import tempfile
from pathlib import Path

from 基准包 import PRELUDE, require_generator, run, write_package


def modules(n):
    """n modules, each importing the one before it, with a type and five documented functions."""
    files = {"核心。琪": PRELUDE}
    for i in range(n):
        text = "寻观「增长」之「核心」之书。\n"
        if i:
            text += f"寻「增长」之「模{i - 1}」之书。\n"
        text += f"「：模块 {i} 的类型。：」\n「型{i}」立「元类型」也。\n「值{i}」立「型{i}」也。\n"
        for k in range(5):
            below = f"（「模{i - 1}」之「函{k}」于「x」）" if i else "「x」"
            text += f"「：函数 {k}。：」\n「函{k}」乃化「整数」而「整数」也。\n「函{k}」者会「x」而（「减」于{below}于「{k}」）也。\n"
        files[f"模{i}。琪"] = text
    return files


def definitions(n):
    text = PRELUDE + "".join(f"「：第 {i} 个。：」\n「定{i}」乃「整数」也。\n「定{i}」者「{i}」也。\n" for i in range(n))
    return {"甲。琪": text}


def constructors(n):
    text = PRELUDE + "「：一个大类型。：」\n「大」立「元类型」也。\n"
    text += "".join(f"「：构造器 {i}。：」\n「造{i}」立「大」也。\n" for i in range(n))
    return {"甲。琪": text}


def branches(n):
    text = constructors(n)["甲。琪"]
    arms = "\n  或".join(f"有「造{i}」则「{i}」" for i in range(n))
    text += f"「：分支很多的函数。：」\n「号」乃化「大」而「整数」也。\n「号」者会「s」而鉴「s」而\n    {arms}也。\n"
    return {"甲。琪": text}


def let_chain(n):
    lets = "".join(f"虑「x{i + 1}」者（「减」于「x{i}」于「1」）而\n" for i in range(n))
    return {"甲。琪": PRELUDE + f"「：长的虑链。：」\n「链」乃化「整数」而「整数」也。\n「链」者会「x0」而\n{lets}「x{n}」也。\n"}


def sequence(n):
    items = "；".join(f"「{i}」" for i in range(n))
    return {"甲。琪": PRELUDE + f"「：长的顺序执行。：」\n「序」乃「整数」也。\n「序」者（{items}）也。\n"}


def list_literal(n):
    items = "，".join(f"「{i}」" for i in range(n))
    text = PRELUDE + "「列」立化「元类型」而「元类型」也。\n「罄」立承「甲」而（「列」于「甲」）也。\n"
    text += "「缀」立承「甲」而化「甲」而化（「列」于「甲」）而（「列」于「甲」）也。\n"
    text += f"「：长的列表。：」\n「表」乃（「列」于「整数」）也。\n「表」者「列」【{items}】也。\n"
    return {"甲。琪": text}


def tuple_chain(n):
    kinds = "合".join(["「整数」"] * (n + 1))
    items = "与".join(f"「{i}」" for i in range(n + 1))
    return {"甲。琪": PRELUDE + f"「：长的元组。：」\n「组」乃{kinds}也。\n「组」者{items}也。\n"}


def arrow_chain(n):
    arrows = "化「整数」而" * n
    lambdas = "".join(f"会「x{i}」而" for i in range(n))
    text = f"「：参数很多的函数类型。：」\n「箭型」即{arrows}「整数」也。\n"
    text += f"「：参数很多的函数。：」\n「箭」乃{arrows}「整数」也。\n「箭」者{lambdas}「0」也。\n"
    return {"甲。琪": PRELUDE + text}


def string(n):
    return {"甲。琪": PRELUDE + f"「：长的字符串。：」\n「串」乃「字符串」也。\n「串」者『{'文字' * (n // 2)}』也。\n"}


def comment(n):
    return {"甲。琪": PRELUDE + f"「：{'注释' * (n // 2)}：」\n「注」乃「整数」也。\n「注」者「1」也。\n"}


# Shape, its generator, n, and the limit of the growth for 4n.
SHAPES = [
    ("modules", modules, 25, 6),
    ("definitions in a file", definitions, 1500, 5),
    ("constructors of a type", constructors, 1000, 5),
    ("branches of a match", branches, 300, 5),
    ("let chain", let_chain, 1500, 5),
    ("； chain", sequence, 5000, 5),
    ("list literal", list_literal, 1000, 5),
    ("与 and 合 chains", tuple_chain, 2000, 5),
    ("化…而 chain and its λ", arrow_chain, 2000, 5),
    ("string", string, 2000000, 5),
    ("comment", comment, 2000000, 5),
]


def best_cold(folder, files, runs):
    package_file = write_package(folder, "增长", files)
    return min(run(folder, package_file, cold=True)[0] for _ in range(runs))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--runs", type=int, default=3, help="cold runs per size; the fastest counts")
    parser.add_argument("--scale", type=float, default=1.0, help="multiplies every n")
    args = parser.parse_args()
    require_generator()
    print(f"{'shape':24}{'n':>8}{'t(n) s':>9}{'t(4n) s':>9}{'growth':>8}{'limit':>7}")
    missed = []
    with tempfile.TemporaryDirectory() as temporary:
        for name, shape, n, limit in SHAPES:
            n = max(1, int(n * args.scale))
            small = best_cold(Path(temporary, f"{name}-1"), shape(n), args.runs)
            large = best_cold(Path(temporary, f"{name}-4"), shape(4 * n), args.runs)
            growth = large / small
            if growth > limit:
                missed.append(name)
            print(f"{name:24}{n:8}{small:9.3f}{large:9.3f}{growth:8.2f}{limit:7}")
    if missed:
        print("over the limit: " + ", ".join(missed))
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
