#!/bin/sh
# Generates documentation sites with the real generator in a temporary working folder and opens them in
# headless Chromium: the example package, the example's entry run, and a package of many modules.
#   运行.sh 生成器 源码目录
# QY_SCREENSHOTS=folder keeps screenshots of the first pages there.
set -eu

generator=$1
source=$2
here=$source/tests/浏览器

if [ ! -x "$generator" ]; then
  echo "Skipped: the documentation site generator is not built ($generator), so there is no site to open."
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# A working folder holds the three assets and the packages, as a user's would.
mkdir -p "$work/项目/网站/共用" "$work/项目/工具/文档网站生成器" "$work/项目/目录"
cp "$source/网站/共用/主题.css" "$source/网站/共用/界面.js" "$work/项目/网站/共用/"
cp "$source/工具/文档网站生成器/界面.css" "$work/项目/工具/文档网站生成器/"
cp -R "$source/示例" "$work/项目/示例"

cd "$work/项目/目录"
printf '%s\n' \
  '「名称」者『目录』也。' \
  '「所有者」者『测试』也。' \
  '「版本」者『1.0.0』也。' \
  '「简介」者『许多模块，看侧栏是否仍好用。』也。' \
  '「说明」者「典」【「汉语」者『目录.汉语.md』也，「文言」者『目录.文言.md』也】也。' \
  '「类型」者「典」【「种类」者「库」也】也。' >目录。包。琪
echo '许多模块。' >目录.汉语.md
echo '篇目繁多。' >目录.文言.md
mkdir -p 很长的子目录名称/又一层子目录
i=1
while [ $i -le 40 ]; do
  printf '「：第 %s 篇的值。：」\n「整数」即《《内建类型：整数》》也。\n「值」乃「整数」也。\n「值」者「%s」也。\n' $i $i \
    >"很长的子目录名称/又一层子目录/第${i}篇。琪"
  i=$((i + 1))
done

cd "$work/项目"
"$generator" 构建包 示例/示例。包。琪 "$work/示例包" >/dev/null
"$generator" 构建 示例/列表。琪 "$work/示例入口" >/dev/null
"$generator" 构建包 目录/目录。包。琪 "$work/目录包" >/dev/null

# playwright-core and axe-core, at the versions of the lock file, into the ignored node_modules beside it.
# A copy of an earlier version is replaced.
installed() { node -p "require('$here/node_modules/$1/package.json').version" 2>/dev/null || true; }
wanted() { node -p "require('$here/package.json').devDependencies['$1']"; }
if [ "$(installed playwright-core)" != "$(wanted playwright-core)" ] || [ "$(installed axe-core)" != "$(wanted axe-core)" ]; then
  command -v npm >/dev/null || { echo "npm is missing: it installs playwright-core and axe-core for this test." >&2; exit 1; }
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi

set -- "$work/示例包" "$work/示例入口" "$work/目录包"
[ -z "${QY_SCREENSHOTS:-}" ] || set -- "$@" --截图 "$QY_SCREENSHOTS"
node "$here/浏览器测试.js" "$@"
