#!/usr/bin/env bash
# Benchmark (not a test): what a change to the finder or the generator's
# last step does to the words of the German fortunes (Debian package
# fortunes-de). Compares a build with an earlier program:
#  - the finder's word records of the whole text (source, state, class,
#    headword, translation, grammar), by tools/lexicon/records_diff.py:
#    how many words are found differently;
#  - the written sentences (cut as by the round trip), by
#    scripts/kept_diff.py: the typed words now kept as typed, now changed
#    or changed otherwise, with counts.
#
# BEFORE is a folder holding the earlier gorvan and gorvan-unfound (copies
# of build/bin/gorvan and build/data/lexicon/gorvan-unfound) and the
# dictionaries they read (links to build/bin's data files will do).
# Needs a build with the real dictionaries (scripts/setup.sh).
# Usage: scripts/bench-kept.sh BEFORE [build folder]     (default: build)
# Environment: SHOW (lines per list, default 25), JOBS (parallel runs, default 2).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
before="$(cd "${1:?usage: bench-kept.sh BEFORE [build folder]}" && pwd)"
build="$(cd "${2:-$root/build}" && pwd)"
work="$build/bench/kept"
lexicon="$root/.deps/lexicon"
for f in "$before/gorvan" "$before/gorvan-unfound" "$build/bin/gorvan" "$build/data/lexicon/gorvan-unfound"; do
  [ -x "$f" ] || { echo "bench-kept: $f is missing" >&2; exit 1; }
done
mkdir -p "$work"
"$root/scripts/bench-text.sh" "$work"

# The finder's records of the whole text under each program.
records() {
  (cd "$work" && LC_ALL=C VQBIN="$2" setsid -w "$1" fortunes-de.850 "fortunes-de.$3.out" 0 "$3.records" \
    < /dev/null > "$3.unfound" 2>/dev/null)
}
records "$before/gorvan-unfound" "$before" before
records "$build/data/lexicon/gorvan-unfound" "$build/bin" after
echo "the finder's records:"
grep -E '^found:' "$work/before.unfound" | sed 's/^/  before: /'
grep -E '^found:' "$work/after.unfound" | sed 's/^/  after: /'
python3 "$root/tools/lexicon/records_diff.py" --show "${SHOW:-25}" "$work/before.records" "$work/after.records" |
  sed 's/^/  /' || true

echo "the written words:"
python3 "$root/scripts/kept_diff.py" --before "$before/gorvan" --after "$build/bin/gorvan" --work "$work" \
  --fortunes "$lexicon/fortunes-de/usr/share/games/fortunes/de" --show "${SHOW:-25}" --jobs "${JOBS:-2}" |
  sed 's/^/  /'
