#!/bin/sh
# Compiles the client program with the driver in a fresh folder, serves files, an echo of the raw request and
# a peer that closes early on loopback, runs the program and checks what it prints and what the echo server
# received; then compiles and runs an asynchronous echo server with its clients. Arguments: the source folder
# and the build folder. The scratch folder lies outside the repository, whose packages would otherwise meet a
# second standard library, and is removed at the end.
set -u
src=$1
build=$2
out=$(mktemp -d "${TMPDIR:-/tmp}/qy-network-XXXXXX") || exit 1
trap 'rm -rf "$out"' EXIT
# Earlier runs kept their folder in the build tree, where its copy of the standard library clashes.
rm -rf "$build/tests/网络/程序"
mkdir -p "$out/运行时支持库" "$out/站"
cd "$out" || exit 1
ln -s "$src/运行时支持库/原生" 运行时支持库/原生
ln -s "$src/运行时支持库/运行时.mk" 运行时支持库/运行时.mk
printf 'QY_RUNTIME_OBJ := %s\ninclude 运行时支持库/运行时.mk\n' "$out/对象" >makefile
cp -r "$src/标准库" 标准库
cat >网络测试。包。琪 <<'PKG'
「名称」者『网络测试』也。
「所有者」者『琪语』也。
「版本」者『0.1.0』也。
「简介」者『网络测试』也。
「说明」者「典」【「汉语」者『说明.汉语.md』也，「文言」者『说明.文言.md』也】也。
「类型」者「典」【「种类」者「库」也】也。
「依赖」者「列」【『标准库』】也。
PKG
: >说明.汉语.md
: >说明.文言.md
python3 - <<'PY'
open("站/png.bin", "wb").write(bytes([0x89, 0x50, 0x00, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]) + bytes(range(256)) * 4)
open("站/big.bin", "wb").write(bytes([7]) * (10 * 1024 * 1024 - 1) + bytes([0xBF]))
PY

python3 "$src/tests/网络/服务器.py" 站 >端口 &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$out"' EXIT
for _ in 1 2 3 4 5 6 7 8 9 10; do
  [ -s 端口 ] && break
  sleep 1
done
read -r files echo half none <端口
sed -e "s/@文件口@/$files/g;s/@回显口@/$echo/g;s/@半截口@/$half/g;s/@空口@/$none/g" \
  "$src/tests/网络/客户端。琪.模板" >甲。琪
if ! "$build/qy编译驱动" 甲。琪 >编译输出 2>&1; then
  tail -n 30 编译输出
  exit 1
fi
program=$(ls .qybuild/*/包上下文/*/qy_甲_琪语编译器默认执行包.exe)
"$program" >输出 2>错误 || { echo "程序失败"; cat 错误; exit 1; }

python3 - "$echo" <<'PY'
import sys
端口 = sys.argv[1]
提交 = ("POST /路径?q=1 HTTP/1.1\r\nHost: 127.0.0.1:" + 端口 + "\r\nConnection: close\r\nContent-Length: 6\r\n"
        "X-A: \r\n\r\nabc一").encode()
获取 = ("GET / HTTP/1.1\r\nHost: 127.0.0.1:" + 端口 + "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n").encode()
open("期望请求", "wb").write(提交 + 获取)
open("期望输出", "w").write(f"""二进制：200 OK 1032 字节 137 80 0 71 13 10 26 10
大：200 10485760 末字节 191
提交：201 Created [X-Echo=yes  ] 正文字节 {len(提交)}
201
被拒：错误：连接失败：Connection refused
半截：错误：响应中没有标头结束标记
网址换行：错误：请求目标中不可含有换行符
标头换行：错误：标头中不可含有换行符
加密：错误：目前只支持以 http:// 开头的明文网址
描述符增加：0
次序：甲乙丙丁错误：任务出错
""")
PY
failed=0
# A refusal may come at once or once the connection attempt ends.
sed -e 's/：[开完][始成]连接失败：/：连接失败：/' 输出 >输出.统一
if ! cmp -s 输出.统一 期望输出; then
  echo "失败：程序输出不同"
  diff 期望输出 输出.统一
  failed=1
fi
if ! cmp -s 站/请求.bin 期望请求; then
  echo "失败：回显服务器收到的请求不同"
  od -c 站/请求.bin | head -20
  failed=1
fi

# An asynchronous echo server in the language: two hundred connections open at once, no descriptor left.
cp "$src/tests/网络/回显。琪.模板" 乙。琪
if ! "$build/qy编译驱动" 乙。琪 >编译输出 2>&1; then
  tail -n 30 编译输出
  exit 1
fi
program=$(ls .qybuild/*/包上下文/*/qy_乙_琪语编译器默认执行包.exe)
got=$(timeout 120 "$program" 2>&1)
if [ "$got" != "回显：200 同时打开：201 描述符增加：0" ]; then
  echo "失败：回显程序输出 $got"
  failed=1
fi
exit $failed
