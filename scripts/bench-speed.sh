#!/usr/bin/env bash
# Benchmark (not a test): the program against a spell checker on the same
# text. Runs gorvan and `hunspell -d de_DE -l` in turn over the German
# fortunes (scripts/bench-text.sh), RUNS times each, and prints the words,
# the median seconds, the words per second and the peak memory of each,
# the start-up time (a run over one short sentence, the full dictionaries
# loaded), and the ratio gorvan / hunspell, taken pair by pair.
#
# It also keeps the program's output without the banner's date and the
# statistics lines that hold times (output.txt in the bench folder) and
# prints its checksum: a change that makes the program faster must leave
# that checksum as it was.
#
# Needs a build with the real dictionaries (scripts/setup.sh); installs
# hunspell and its German dictionary from Debian when they are missing.
# Usage: scripts/bench-speed.sh [build folder]     (default: build)
# Environment: RUNS (default 5), STARTUP_RUNS (default 11).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
program="$build/bin/gorvan"
work="$build/bench/speed"
runs="${RUNS:-5}"
startup_runs="${STARTUP_RUNS:-11}"
mkdir -p "$work"

[ -x "$program" ] || { echo "bench-speed: $program is missing; build first" >&2; exit 1; }
[ -f "$build/bin/basedede.dic" ] ||
  { echo "bench-speed: no basedede.dic in $build/bin (configure with -DGORVAN_LEXICON=ON)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "bench-speed: /usr/bin/time is missing (Debian package time)" >&2; exit 1; }

if ! command -v hunspell >/dev/null 2>&1 || [ ! -f /usr/share/hunspell/de_DE.dic ]; then
  echo "bench-speed: installing hunspell and hunspell-de-de" >&2
  sudo=()
  [ "$(id -u)" = 0 ] || sudo=(sudo -n)
  "${sudo[@]}" apt-get install -y -q hunspell hunspell-de-de >/dev/null ||
    { "${sudo[@]}" apt-get update -q >/dev/null && "${sudo[@]}" apt-get install -y -q hunspell hunspell-de-de >/dev/null; }
fi

"$root/scripts/bench-text.sh" "$work"
printf 'Der alte Mann liest heute ein Buch.\n' > "$work/startup.txt"
iconv -f UTF-8 -t CP850 "$work/startup.txt" > "$work/startup.850"

# Microseconds of bash's clock.
now_us() { local t="$EPOCHREALTIME"; echo $((10#${t/./})); }

# One timed run in the bench folder, without a terminal (so the program's
# per-sentence key wait returns at once): sets elapsed (microseconds) and
# peak (KiB).
elapsed=0 peak=0
timed() {
  local t0 t1
  t0=$(now_us)
  (cd "$work" && setsid -w /usr/bin/time -f '%M' -o "$work/time.out" "$@" < /dev/null > /dev/null 2>&1) ||
    { echo "bench-speed: $* failed" >&2; exit 1; }
  t1=$(now_us)
  elapsed=$((t1 - t0))
  peak="$(tail -n 1 "$work/time.out")"
}

# The file names are relative: a name that begins with "/" would be read
# as a switch. The output file is appended to, so it goes first.
run_gorvan() {  # input output
  rm -f "$work/$2"
  timed env LANG=C "$program" "$1" "$2"
}
run_hunspell() {  # input
  timed env LANG=C.UTF-8 hunspell -d de_DE -i UTF-8 -l "$1"
}

# The program's output without what holds times: the statistics lines and
# the banner's date.
stable_output() {
  grep -a -v -E '^(Lines: .* Time [0-9]|Words per min: )' "$work/$1" |
    sed -E 's/[A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}/(date)/'
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

g_times=() h_times=() g_peaks=() h_peaks=() ratios=()
checksum=""
for ((i = 1; i <= runs; i++)); do
  run_gorvan fortunes-de.850 gorvan.out
  gt=$elapsed gp=$peak
  run_hunspell fortunes-de.txt
  ht=$elapsed hp=$peak
  g_times+=("$gt") h_times+=("$ht") g_peaks+=("$gp") h_peaks+=("$hp")
  ratios+=("$(awk -v a="$gt" -v b="$ht" 'BEGIN { printf "%.4f", a / b }')")
  sum="$(stable_output gorvan.out | sha256sum | cut -c1-16)"
  if [ -z "$checksum" ]; then
    checksum="$sum"
    stable_output gorvan.out > "$work/output.txt"
  elif [ "$sum" != "$checksum" ]; then
    echo "bench-speed: run $i wrote another output than run 1" >&2
  fi
  echo "run $i: gorvan $(awk -v t="$gt" 'BEGIN { printf "%.3f", t / 1e6 }') s, hunspell $(awk -v t="$ht" 'BEGIN { printf "%.3f", t / 1e6 }') s" >&2
done

g_start=() h_start=()
for ((i = 1; i <= startup_runs; i++)); do
  run_gorvan startup.850 startup.out
  g_start+=("$elapsed")
  run_hunspell startup.txt
  h_start+=("$elapsed")
done

words="$(tr -d '\r' < "$work/gorvan.out" | grep -a -E 'Words: ' | tail -n 1 | sed -n 's/.*Words: \([0-9]*\).*/\1/p')"
[ -n "$words" ] || words="$(wc -w < "$work/fortunes-de.txt")"
g_med="$(printf '%s\n' "${g_times[@]}" | median)"
h_med="$(printf '%s\n' "${h_times[@]}" | median)"
g_peak="$(printf '%s\n' "${g_peaks[@]}" | sort -n | tail -n 1)"
h_peak="$(printf '%s\n' "${h_peaks[@]}" | sort -n | tail -n 1)"
g_st="$(printf '%s\n' "${g_start[@]}" | median)"
h_st="$(printf '%s\n' "${h_start[@]}" | median)"
ratio="$(printf '%s\n' "${ratios[@]}" | median)"
ratio_lo="$(printf '%s\n' "${ratios[@]}" | sort -n | head -n 1)"
ratio_hi="$(printf '%s\n' "${ratios[@]}" | sort -n | tail -n 1)"

echo "text: $work/fortunes-de.txt ($(wc -l < "$work/fortunes-de.txt") lines)"
echo "words: $words"
echo "runs: $runs of each, in turn"
awk -v w="$words" -v gm="$g_med" -v hm="$h_med" -v gp="$g_peak" -v hp="$h_peak" -v gs="$g_st" -v hs="$h_st" 'BEGIN {
  printf "%-28s %12s %12s\n", "", "gorvan", "hunspell"
  printf "%-28s %12.3f %12.3f\n", "median seconds", gm / 1e6, hm / 1e6
  printf "%-28s %12.0f %12.0f\n", "words per second", w / (gm / 1e6), w / (hm / 1e6)
  printf "%-28s %12.1f %12.1f\n", "peak memory (MiB)", gp / 1024, hp / 1024
  printf "%-28s %12.1f %12.1f\n", "start-up, one sentence (ms)", gs / 1e3, hs / 1e3
}'
echo "ratio gorvan / hunspell: $ratio (pairs from $ratio_lo to $ratio_hi)"
echo "output: $work/output.txt, checksum $checksum"
