#!/usr/bin/env bash
# Benchmark (not a test): what large user word lists cost a run. Runs the
# program over the German fortunes (about 26,000 words) without lists, with
# a words.not of N lines, with a changes.cha of N lines, and with both, and
# prints the seconds of each run and its ratio to the run without lists.
# The lines of the lists match no word of the text, so every output must
# be the one of the run without lists: a checksum of each is printed.
#
# Usage: scripts/bench-lists.sh [build folder]     (default: build)
# LINES=n sets the lines of each list (default 60000, about 700 KB).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
program="$build/bin/gorvan"
lines="${LINES:-60000}"
work="$build/bench/lists"
mkdir -p "$work"

[ -x "$program" ] || { echo "bench-lists: $program is missing; build first" >&2; exit 1; }
"$root/scripts/bench-text.sh" "$work" >/dev/null

# Lines of the length of real ones (a word, "=" and its replacement), of
# letters no German word holds together.
python3 - "$work" "$lines" <<'PY'
import sys
work, n = sys.argv[1], int(sys.argv[2])
with open(work + "/list.not", "w") as f:
    for i in range(n):
        f.write("Qxzwort%07d\n" % i)
with open(work + "/list.cha", "w") as f:
    for i in range(n):
        f.write("Qxzwort%07d=Ersatzwort%d\n" % (i, i))
PY

# One run in its own folder with the lists given; prints seconds and the
# checksum of the output.
run() {
  local name="$1" words="$2" changes="$3" dir="$work/$1"
  rm -rf "$dir" && mkdir -p "$dir"
  [ -n "$words" ] && cp "$work/list.not" "$dir/words.not"
  [ -n "$changes" ] && cp "$work/list.cha" "$dir/changes.cha"
  local start end
  start=$(date +%s.%N)
  (cd "$dir" && LC_ALL=C setsid -w "$program" -SE- "$work/fortunes-de.850" out.txt </dev/null >/dev/null 2>&1)
  end=$(date +%s.%N)
  printf '%s %s\n' "$(echo "$end - $start" | bc)" "$(md5sum < "$dir/out.txt" | cut -c1-12)"
}

printf 'lists of %d lines (words.not %s bytes, changes.cha %s bytes)\n' "$lines" \
  "$(stat -c %s "$work/list.not")" "$(stat -c %s "$work/list.cha")"
read -r base base_sum <<<"$(run none "" "")"
printf '%-22s %8.2f s  ratio %6.2f  output %s\n' "no lists" "$base" 1 "$base_sum"
for kind in "words.not:1:" "changes.cha::1" "both:1:1"; do
  IFS=: read -r label w c <<<"$kind"
  read -r secs sum <<<"$(run "$label" "$w" "$c")"
  printf '%-22s %8.2f s  ratio %6.2f  output %s%s\n' "$label" "$secs" "$(echo "$secs / $base" | bc -l)" "$sum" \
    "$([ "$sum" = "$base_sum" ] || echo '  DIFFERS')"
done
