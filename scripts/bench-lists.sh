#!/usr/bin/env bash
# Benchmark (not a test): what large user word lists cost a run. Runs the
# program over the German fortunes (about 26,000 words) without lists, with
# a words.not of N lines, with a changes.cha of N lines, and with both, and
# prints the CPU seconds of each run and its ratio to the run without lists.
# The lines of the lists match no word of the text, so every output must
# be the one of the run without lists: a checksum of each is printed.
#
# Usage: scripts/bench-lists.sh [build folder]     (default: build)
# LINES=n sets the lines of each list (default 60000, under a megabyte),
# RUNS=n the runs of each kind (default 3).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
program="$build/bin/gorvan"
lines="${LINES:-60000}"
work="$build/bench/lists"
mkdir -p "$work"

[ -x "$program" ] || { echo "bench-lists: $program is missing; build first" >&2; exit 1; }
"$root/scripts/bench-text.sh" "$work" >/dev/null

# Lines made of the words of the text with a "q" and a number after them:
# first letters and lengths as real lists have them, so that the look-ups
# are as many as with a real list, but no line matches a word.
python3 - "$work" "$lines" <<'PY'
import re, sys
work, n = sys.argv[1], int(sys.argv[2])
with open(work + "/fortunes-de.850", encoding="cp850") as f:
    words = sorted(set(re.findall(r"\w+", f.read())))
keys = ["%sq%d" % (words[i % len(words)], i // len(words)) for i in range(n)]
with open(work + "/list.not", "w", encoding="cp850") as f:
    f.writelines(k + "\n" for k in keys)
with open(work + "/list.cha", "w", encoding="cp850") as f:
    f.writelines("%s=%s\n" % (k, k[:3]) for k in keys)
PY
# Runs in their own folder with the lists given; prints the least CPU
# seconds (user and system) of RUNS runs (default 3: a shared machine
# varies) and the checksum of the output.
run() {
  local name="$1" words="$2" changes="$3" dir="$work/$1" best="" t
  rm -rf "$dir" && mkdir -p "$dir"
  [ -n "$words" ] && cp "$work/list.not" "$dir/words.not"
  [ -n "$changes" ] && cp "$work/list.cha" "$dir/changes.cha"
  for _ in $(seq "${RUNS:-3}"); do
    if ! (cd "$dir" && LC_ALL=C /usr/bin/time -f '%U %S' -o "$dir/time.txt" setsid -w "$program" -SE- \
          "$work/fortunes-de.850" out.txt </dev/null >/dev/null 2>"$dir/err.txt"); then
      echo "bench-lists: the run $name failed: $(head -c 200 "$dir/err.txt")" >&2
      exit 1
    fi
    t=$(awk '{print $1 + $2}' "$dir/time.txt")
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc)" = 1 ]; then best=$t; fi
  done
  printf '%s %s\n' "$best" "$(md5sum < "$dir/out.txt" | cut -c1-12)"
}

printf 'lists of %d lines (words.not %s bytes, changes.cha %s bytes); CPU seconds, least of %s runs\n' "$lines" \
  "$(stat -c %s "$work/list.not")" "$(stat -c %s "$work/list.cha")" "${RUNS:-3}"
result="$(run none "" "")" || exit 1
read -r base base_sum <<<"$result"
printf '%-14s %8.2f s  ratio %6.2f  output %s\n' "no lists" "$base" 1 "$base_sum"
for kind in "words.not:1:" "changes.cha::1" "both:1:1"; do
  IFS=: read -r label w c <<<"$kind"
  result="$(run "$label" "$w" "$c")" || exit 1
  read -r secs sum <<<"$result"
  printf '%-14s %8.2f s  ratio %6.2f  output %s%s\n' "$label" "$secs" "$(echo "$secs / $base" | bc -l)" "$sum" \
    "$([ "$sum" = "$base_sum" ] || echo '  DIFFERS')"
done
