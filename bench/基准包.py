"""Writes 琪语 packages for the timing scripts and runs the documentation generator on them."""
import os
import resource
import shutil
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
GENERATOR = ROOT / "build" / "qy文档网站生成器"
# The shared assets that every site copies, relative to the working directory of a run.
ASSETS = ["网站/共用/主题.css", "网站/共用/界面.js", "工具/文档网站生成器/界面.css"]

PACKAGE = """「名称」者『{name}』也。
「所有者」者『琪语』也。
「版本」者『0.1.0』也。
「简介」者『计时用的包』也。
「说明」者「典」【「汉语」者『说明.汉语.md』也，「文言」者『说明.文言.md』也】也。
「类型」者「典」【「种类」者「库」也】也。
"""
# The built-in names that the generated files use.
PRELUDE = """「整数」即「《《内建类型：整数》》」也。
「字符串」即「《《内建类型：字符串》》」也。
「元类型」即「《《内建类型：元类型》》」也。
「减」者「《《内建函数：整数：减》》」也。
"""


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


def write_package(folder, name, files):
    """Writes the package `name` under `folder` with `files` (name → text) and the assets; returns the package
    file's path relative to `folder`."""
    package = folder / name
    write(package / f"{name}。包。琪", PACKAGE.format(name=name))
    write(package / "说明.汉语.md", "计时。\n")
    write(package / "说明.文言.md", "以计时也。\n")
    for file, text in files.items():
        write(package / file, text)
    for asset in ASSETS:
        write(folder / asset, (ROOT / asset).read_text(encoding="utf-8"))
    return Path(name) / f"{name}。包。琪"


def run(folder, package_file, cold):
    """One documentation run in `folder` into a fresh output folder; `cold` drops the compile caches first.
    Returns wall seconds, the peak resident MiB of the run and its standard output."""
    shutil.rmtree(folder / "out", ignore_errors=True)
    if cold:
        shutil.rmtree(folder / ".qybuild", ignore_errors=True)
    start = time.perf_counter()
    child = subprocess.Popen([GENERATOR, "构建包", package_file, "out"], cwd=folder,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    output = child.stdout.read().decode(errors="replace")
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    if status:
        sys.exit(f"{output[:2000]}\nthe generator failed in {folder}")
    return seconds, usage.ru_maxrss / 1024, output


def require_generator():
    if not GENERATOR.exists():
        sys.exit(f"{GENERATOR} is not built; run make first")
