#!/bin/sh
# The long form of the generated-program test: seeds 1 to $1 (default 300) in $2 parallel shards (default 4),
# with the test program of the build folder $3 (default build). Prints each failing seed with what differed,
# then the totals.
set -u
count=${1:-300}
jobs=${2:-4}
program=${3:-build}/tests/随机程序/测试_随机程序
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
i=0
while [ "$i" -lt "$jobs" ]; do
  QY_RANDOM_PROGRAMS=$count GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$i "$program" >"$logs/$i" 2>&1 &
  i=$((i + 1))
done
wait
# A failing test's lines, from its start to its verdict.
cat "$logs"/* | awk '/^\[ RUN/ { part = "" } { part = part $0 "\n" } /^\[  FAILED  \] RandomPrograms\.Seed[0-9]* \(/ { printf "%s", part }'
passed=$(cat "$logs"/* | grep -c '^\[       OK \]')
failed=$(cat "$logs"/* | grep -c '^\[  FAILED  \] RandomPrograms\.Seed[0-9]* (')
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
