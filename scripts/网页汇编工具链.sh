#!/bin/sh
# Lays out a WASI SDK at $1 (default: qy_wasi_sdk in the repository) from the distribution's clang-19,
# lld-19, wasi-libc and the WebAssembly builds of compiler-rt and libc++: its bin/clang is clang-19 aimed at
# wasm32-wasi. Does nothing when clang-19 or the WASI C library is missing.
set -eu

sdk=${1:-"$(dirname "$0")/../qy_wasi_sdk"}
command -v clang-19 >/dev/null || exit 0
[ -e /usr/lib/wasm32-wasi/libc.a ] || [ -e /usr/lib/wasm32-wasi/crt1.o ] || exit 0

mkdir -p "$sdk/bin"
cat >"$sdk/bin/clang.新" <<'WRAPPER'
#!/bin/sh
exec clang-19 "$@" --target=wasm32-wasi -Wno-override-module
WRAPPER
chmod +x "$sdk/bin/clang.新"
mv "$sdk/bin/clang.新" "$sdk/bin/clang"
