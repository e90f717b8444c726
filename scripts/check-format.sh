#!/usr/bin/env bash
# Checks that every tracked C++ file is laid out as its folder's .clang-format says.
#   scripts/check-format.sh         report the files that differ (exit 1 if any)
#   scripts/check-format.sh --fix   rewrite them in place
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
formatter=$(command -v clang-format-14 || command -v clang-format)
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
if [[ "${1:-}" == --fix ]]; then
  "$formatter" -i "${files[@]}"
  exit 0
fi
# One clang-format per core: the tree has hundreds of files and each check is independent.
jobs=$(nproc)
printf '%s\0' "${files[@]}" |
  xargs -0 -n 16 -P "$jobs" "$formatter" --dry-run --Werror 2>&1 >/dev/null |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' |
  sort -u > "${TMPDIR:-/tmp}/check-format.$$" || true
bad=0
while IFS= read -r file; do
  echo "not formatted: $file (scripts/check-format.sh --fix)" >&2
  bad=1
done < "${TMPDIR:-/tmp}/check-format.$$"
rm -f "${TMPDIR:-/tmp}/check-format.$$"
exit $bad
