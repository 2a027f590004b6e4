#!/usr/bin/env bash
# Checks that every C++ source of the tree follows its .clang-format; prints
# the files that do not and fails. FIX=1 formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: clang-format is needed (Debian: apt-get install clang-format)" >&2; exit 1; }
bad=()
while IFS= read -r -d '' f; do
  if [ "${FIX:-0}" = 1 ]; then
    clang-format -i "$f"
  elif ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then
    bad+=("$f")
  fi
done < <(git ls-files -z '*.cpp' '*.h')
if ((${#bad[@]})); then
  printf 'check-format: not formatted (FIX=1 scripts/check-format.sh formats them):\n' >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
