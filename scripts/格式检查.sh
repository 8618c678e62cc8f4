#!/bin/sh
# Fails, naming them, when clang-format would change any of the sources that `make format` formats. A file is
# compared with what clang-format prints for it: `--dry-run -Werror` of clang-format-14 also flags namespace
# comments that end in a Chinese name, which it leaves as they are.
set -eu
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format-14}
command -v "$format" >/dev/null || { echo "$format is missing" >&2; exit 1; }
unformatted=$(git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h' |
  xargs -0 -P "${JOBS:-4}" -n 16 sh -c 'for file; do "$0" "$file" | cmp -s - "$file" || echo "$file"; done' "$format")
if [ -n "$unformatted" ]; then
  printf 'Not formatted (run make format):\n%s\n' "$unformatted" >&2
  exit 1
fi
