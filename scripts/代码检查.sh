#!/bin/bash
# Runs clang-tidy over every C++ file that the build compiles, in parallel; any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."

# Regenerating picks up files added since the last configure.
ninja -C build build.ninja >/dev/null
sed -n 's/^  "file": "\(.*\)",\{0,1\}$/\1/p' build/compile_commands.json | sort -u | tr '\n' '\0' |
  xargs -0 -n 1 -P "${JOBS:-$(nproc)}" clang-tidy-19 -p build --quiet 2>&1 |
  { grep -v '^[0-9]* warnings\{0,1\} generated\.$' || true; }
