#!/usr/bin/env bash
# Checks that every C++ source of the tree follows its .clang-format; prints
# the files that do not and fails. FIX=1 formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: clang-format is needed (Debian: apt-get install clang-format)" >&2; exit 1; }
if [ "${FIX:-0}" = 1 ]; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 -r -n 20 -P "${JOBS:-$(nproc 2>/dev/null || echo 2)}" clang-format -i
  exit 0
fi
# clang-format names each file that differs in its warnings.
bad=$(git ls-files -z '*.cpp' '*.h' |
  xargs -0 -r -n 20 -P "${JOBS:-$(nproc 2>/dev/null || echo 2)}" clang-format --dry-run 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning:.*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  printf 'check-format: not formatted (FIX=1 scripts/check-format.sh formats them):\n' >&2
  printf '  %s\n' $bad >&2
  exit 1
fi
