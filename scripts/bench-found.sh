#!/usr/bin/env bash
# Benchmark (not a test): runs the program over the German fortunes of the
# Debian package fortunes-de, as plain text, and prints the words, the
# "Found" share, the words per second and the peak memory.  It also prints
# the share that the dictionary builder's model of the word finder gives
# for the built entry text, so the dictionaries can be judged on their own.
#
# Needs a build with the real dictionaries (scripts/setup.sh).
# Usage: scripts/bench-found.sh [build folder]     (default: build)
# With UNFOUND=N in the environment it also lists the N most frequent words
# the program leaves untranslated, and the words found after a prefix split
# (tools/lexicon/unfound.cpp; -1 lists all).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
program="$build/bin/gorvan"
work="$build/bench"
mkdir -p "$work"

[ -x "$program" ] || { echo "bench-found: $program is missing; build first" >&2; exit 1; }
[ -f "$build/bin/basedede.dic" ] || echo "bench-found: no basedede.dic in $build/bin (configure with -DGORVAN_LEXICON=ON)" >&2

"$root/scripts/bench-text.sh" "$work"
text="$work/fortunes-de.txt"

# One run without a terminal (so the per-sentence key wait returns at once),
# timed, with the peak memory of the program. File names are given relative
# to the bench folder: a name that begins with "/" would be read as a
# switch. Arguments: the text, the output, the locale.
run_program() {
  rm -f "$work/$2"
  (cd "$work" && python3 - "$program" "$1" "$2" "$3") <<'PY'
import resource, subprocess, sys, time
prog, src, out, locale = sys.argv[1:5]
t0 = time.monotonic()
rc = subprocess.run(["setsid", "-w", prog, src, out], stdin=subprocess.DEVNULL,
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                    env={"LC_ALL": locale, "PATH": "/usr/bin:/bin"}).returncode
dt = time.monotonic() - t0
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
with open(out + ".run", "w") as f:
    f.write("%d %.3f %d\n" % (rc, dt, peak))
PY
}

# The last statistics block of an output: "words found".
statistics() {
  local stats words found
  stats="$(tr -d '\r' < "$1" 2>/dev/null | grep -a -E 'Words: |Found: ' | tail -n 2 || true)"
  words="$(printf '%s\n' "$stats" | sed -n 's/.*Words: \([0-9]*\).*/\1/p' | tail -n 1)"
  found="$(printf '%s\n' "$stats" | sed -n 's/.*Found: \([0-9]*\).*/\1/p' | tail -n 1)"
  echo "$words $found"
}

run_program fortunes-de.850 fortunes-de.out C
out="$work/fortunes-de.out"
read -r rc seconds peak_kb < "$out.run"
read -r words found <<<"$(statistics "$out")"

echo "text: $text ($(wc -l < "$text") lines)"
echo "program exit code: $rc"
if [ -n "$words" ]; then
  echo "words: $words"
  if [ -n "$found" ] && [ "$words" -gt 0 ]; then
    awk -v f="$found" -v w="$words" 'BEGIN { printf "found: %d (%.1f%%)\n", f, 100 * f / w }'
  else
    echo "found: n/a (the program wrote no Found count)"
  fi
  awk -v w="$words" -v s="$seconds" 'BEGIN { if (s > 0) printf "words per second: %.0f\n", w / s }'
else
  echo "words: n/a (the program wrote no statistics)"
fi
echo "seconds: $seconds"
echo "peak memory: $peak_kb KiB"

# The same text in UTF-8 under a UTF-8 locale must give the same figures.
run_program fortunes-de.850.utf8 fortunes-de.utf8.out C.UTF-8
read -r words8 found8 <<<"$(statistics "$work/fortunes-de.utf8.out")"
same="the same"
[ "$words8 $found8" = "$words $found" ] || same="DIFFERENT"
echo "UTF-8 copy under a UTF-8 locale: words ${words8:-n/a}, found ${found8:-n/a} ($same)"

entries="$build/data/lexicon/basedede.txt"
if [ -f "$entries" ]; then
  prefixes="$root/data/prefde.pre"
  [ -f "$prefixes" ] || prefixes="$build/bin/prefde.pre"
  python3 "$root/tools/lexicon/found_share.py" "$entries" "$prefixes" "$text"
fi

unfound="$build/data/lexicon/gorvan-unfound"
if [ -n "${UNFOUND:-}" ] && [ -x "$unfound" ]; then
  echo "words left untranslated (count, word, class, whole hyphenated word):"
  (cd "$work" && LC_ALL=C VQBIN="$build/bin" setsid -w "$unfound" fortunes-de.850 fortunes-de.unfound "$UNFOUND" < /dev/null) |
    iconv -f CP850 -t UTF-8
fi
