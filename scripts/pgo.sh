#!/usr/bin/env bash
# Makes the profile for a profile-guided build: builds an instrumented
# program in <build>-pgo, lets it read German example sentences (the
# translation dictionary's, not the benchmark text) once in code page 850
# and once in UTF-8 with the dictionaries of <build>/bin, and leaves what
# it measured in <build>-pgo/profile. Build with it afterwards:
#   cmake -S . -B build -DGORVAN_PGO_USE="$PWD/build-pgo/profile" && cmake --build build
# Usage: scripts/pgo.sh [build]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
gen="$build-pgo"
profile="$gen/profile"
source="$root/.deps/lexicon/trans-de-en/usr/share/trans/de-en"
jobs=$(nproc 2>/dev/null || echo 2)

for f in basedede.dic basede.dig; do
  [ -f "$build/bin/$f" ] || { echo "pgo: no $f in $build/bin (build the dictionaries first)" >&2; exit 1; }
done
[ -f "$source" ] || { echo "pgo: $source is missing: run scripts/fetch-lexicon.sh" >&2; exit 1; }

rm -rf "$profile"
cmake -S "$root" -B "$gen" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGORVAN_TESTS=OFF -DGORVAN_LEXICON=OFF \
  -DGORVAN_PGO_USE= -DGORVAN_PGO_GENERATE="$profile" >/dev/null
cmake --build "$gen" -j"$jobs" >/dev/null
for f in basedede.dic basede.dig; do ln -sf "$build/bin/$f" "$gen/bin/$f"; done

work="$gen/training"
mkdir -p "$work"
python3 "$root/tools/pgo_text.py" "$source" "$work/text.utf8"
iconv -c -f UTF-8 -t CP850 "$work/text.utf8" > "$work/text.850" || true
# A named input file: the program never waits for a key.
(cd "$work" && rm -f out.850 out.utf8 &&
  env LC_ALL=C "$gen/bin/gorvan" text.850 out.850 < /dev/null > /dev/null 2>&1 &&
  env LC_ALL=C.UTF-8 "$gen/bin/gorvan" text.utf8 out.utf8 < /dev/null > /dev/null 2>&1) ||
  { echo "pgo: the instrumented program failed on the training text" >&2; exit 1; }
ls "$profile"/*.gcda >/dev/null 2>&1 || { echo "pgo: the run left no profile in $profile" >&2; exit 1; }
echo "$profile"
