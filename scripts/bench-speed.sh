#!/usr/bin/env bash
# Benchmark (not a test): the whole program against two spell checkers that
# only check, on the same text. For each of three texts, the German
# fortunes (scripts/bench-text.sh), a slice of their first 45,000 words and
# one sentence of ten words, it runs gorvan, `hunspell -d de_DE -l` and a
# list-only checker built on libnuspell (scripts/bench-speed/listcheck.cpp,
# the same German dictionary) one after another, RUNS times, and prints
# per text the median wall seconds and the peak memory of each, and the
# ratios gorvan / hunspell and gorvan / nuspell, each the median of the
# ratios taken run by run (the three runs of a round stand side by side,
# so a change of the machine's speed between rounds leaves the ratio). The
# machine's load average is printed before and after: figures taken under
# load are only good for ratios.
#
# The ten-word sentence is the time of a short run, start-up included.
# The timing's own cost (the same wrappers around `true`, a program that
# does nothing) is printed too: every figure holds it once, and on a busy
# machine it is much of the sentence's.
# The program's output of the fortunes without the banner's date and the
# statistics lines that hold times is kept (output.txt in the bench folder)
# with its checksum: a change that makes the program faster must leave that
# checksum as it was.
#
# Needs a build with the real dictionaries (scripts/setup.sh); installs
# hunspell, its German dictionary and libnuspell-dev from Debian when they
# are missing, and builds the checker with the system's C++ compiler.
# Usage: scripts/bench-speed.sh [build folder]     (default: build)
# Environment: RUNS (rounds on the fortunes, default 5), SLICE_RUNS
# (default 11), SENTENCE_RUNS (default 21).
set -euo pipefail
export LC_NUMERIC=C  # the decimal point of the figures
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
program="$build/bin/gorvan"
work="$build/bench/speed"
mkdir -p "$work"

[ -x "$program" ] || { echo "bench-speed: $program is missing; build first" >&2; exit 1; }
[ -f "$build/bin/basedede.dic" ] ||
  { echo "bench-speed: no basedede.dic in $build/bin (configure with -DGORVAN_LEXICON=ON)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "bench-speed: /usr/bin/time is missing (Debian package time)" >&2; exit 1; }

packages=()
command -v hunspell >/dev/null 2>&1 || packages+=(hunspell)
[ -f /usr/share/hunspell/de_DE.dic ] || packages+=(hunspell-de-de)
[ -f /usr/include/nuspell/dictionary.hxx ] || packages+=(libnuspell-dev)
command -v pkg-config >/dev/null 2>&1 || packages+=(pkg-config)
if ((${#packages[@]})); then
  echo "bench-speed: installing ${packages[*]}" >&2
  sudo=()
  [ "$(id -u)" = 0 ] || sudo=(sudo -n)
  "${sudo[@]}" apt-get install -y -q "${packages[@]}" >/dev/null ||
    { "${sudo[@]}" apt-get update -q >/dev/null && "${sudo[@]}" apt-get install -y -q "${packages[@]}" >/dev/null; }
fi
checker="$work/listcheck"
source="$root/scripts/bench-speed/listcheck.cpp"
if [ ! -x "$checker" ] || [ "$source" -nt "$checker" ]; then
  # shellcheck disable=SC2046
  "${CXX:-c++}" -O2 -std=c++17 -o "$checker" "$source" $(pkg-config --cflags --libs nuspell) ||
    { echo "bench-speed: the checker $source does not build" >&2; exit 1; }
fi
aff=/usr/share/hunspell/de_DE.aff

"$root/scripts/bench-text.sh" "$work"
# The slice: the first lines of the fortunes that hold 45,000 words.
lines="$(awk '{ w += NF } w >= 45000 { print NR; exit }' "$work/fortunes-de.txt")"
head -n "$lines" "$work/fortunes-de.txt" > "$work/slice.txt"
head -n "$lines" "$work/fortunes-de.850" > "$work/slice.850"
printf 'Der alte Mann liest heute am Fenster ein dickes Buch.\n' > "$work/sentence.txt"
iconv -f UTF-8 -t CP850 "$work/sentence.txt" > "$work/sentence.850"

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
  timed env LC_ALL=C "$program" "$1" "$2"
}
run_hunspell() { timed env LC_ALL=C.UTF-8 hunspell -d de_DE -i UTF-8 -l "$1"; }
run_nuspell() { timed env LC_ALL=C.UTF-8 "$checker" "$aff" "$1"; }

# The program's output without what holds times: the statistics lines and
# the banner's date.
stable_output() {
  grep -a -v -E '^(Lines: .* Time [0-9]|Words per min: )' "$work/$1" |
    sed -E 's/[A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}/(date)/'
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a / b }'; }
seconds() { awk -v t="$1" 'BEGIN { printf "%.3f", t / 1e6 }'; }

checksum=""
rows=()
# One text: name, gorvan's input, the checkers' input, rounds.
bench() {
  local name=$1 g_in=$2 c_in=$3 runs=$4 i gt gp ht hp nt np sum words
  local g_t=() h_t=() n_t=() g_p=() h_p=() n_p=() gh=() gn=()
  for ((i = 1; i <= runs; i++)); do
    run_gorvan "$g_in" "$name.out"
    gt=$elapsed gp=$peak
    run_hunspell "$c_in"
    ht=$elapsed hp=$peak
    run_nuspell "$c_in"
    nt=$elapsed np=$peak
    g_t+=("$gt") h_t+=("$ht") n_t+=("$nt") g_p+=("$gp") h_p+=("$hp") n_p+=("$np")
    gh+=("$(ratio "$gt" "$ht")") gn+=("$(ratio "$gt" "$nt")")
    if [ "$name" = fortunes ]; then
      sum="$(stable_output "$name.out" | sha256sum | cut -c1-16)"
      if [ -z "$checksum" ]; then
        checksum="$sum"
        stable_output "$name.out" > "$work/output.txt"
      elif [ "$sum" != "$checksum" ]; then
        echo "bench-speed: run $i wrote another output than run 1" >&2
      fi
    fi
    echo "$name $i: gorvan $(seconds "$gt") s, hunspell $(seconds "$ht") s, nuspell $(seconds "$nt") s" >&2
  done
  words="$(tr -d '\r' < "$work/$name.out" | grep -a -E 'Words: ' | tail -n 1 | sed -n 's/.*Words: \([0-9]*\).*/\1/p')"
  rows+=("$(printf '%s %s %s %s %s %s %s %s %s %s %s %s %s' "$name" "${words:-0}" \
    "$(printf '%s\n' "${g_t[@]}" | median)" "$(printf '%s\n' "${h_t[@]}" | median)" \
    "$(printf '%s\n' "${n_t[@]}" | median)" \
    "$(printf '%s\n' "${gh[@]}" | median)" "$(printf '%s\n' "${gn[@]}" | median)" \
    "$(printf '%s\n' "${g_p[@]}" | sort -n | tail -n 1)" "$(printf '%s\n' "${h_p[@]}" | sort -n | tail -n 1)" \
    "$(printf '%s\n' "${n_p[@]}" | sort -n | tail -n 1)" \
    "$(printf '%s\n' "${gh[@]}" | sort -n | head -n 1)" "$(printf '%s\n' "${gh[@]}" | sort -n | tail -n 1)" \
    "$runs")")
}

load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
bench fortunes fortunes-de.850 fortunes-de.txt "${RUNS:-5}"
bench slice slice.850 slice.txt "${SLICE_RUNS:-11}"
bench sentence sentence.850 sentence.txt "${SENTENCE_RUNS:-21}"
floor_t=()
for ((i = 1; i <= ${SENTENCE_RUNS:-21}; i++)); do
  timed env LC_ALL=C true
  floor_t+=("$elapsed")
done
floor="$(printf '%s\n' "${floor_t[@]}" | median)"
load_after="$(cut -d' ' -f1-3 /proc/loadavg)"

echo "texts: $work/fortunes-de.txt ($(wc -l < "$work/fortunes-de.txt") lines), its first $lines lines, one sentence"
echo "machine: $(nproc) processors; load average $load_before before, $load_after after"
printf '%-9s %7s %5s | %9s %9s %9s | %8s %8s | %7s %7s %7s\n' \
  "" "words" "runs" "gorvan s" "hunspell" "nuspell" "g/hun" "g/nu" "g MiB" "hun MiB" "nu MiB"
for row in "${rows[@]}"; do
  read -r name words g h n gh gn gp hp np lo hi runs <<<"$row"
  awk -v name="$name" -v w="$words" -v r="$runs" -v g="$g" -v h="$h" -v n="$n" -v gh="$gh" -v gn="$gn" \
      -v gp="$gp" -v hp="$hp" -v np="$np" 'BEGIN {
    printf "%-9s %7d %5d | %9.3f %9.3f %9.3f | %8.3f %8.3f | %7.1f %7.1f %7.1f\n",
      name, w, r, g / 1e6, h / 1e6, n / 1e6, gh, gn, gp / 1024, hp / 1024, np / 1024 }'
  printf '%-9s gorvan / hunspell run by run from %.3f to %.3f\n' "" "$lo" "$hi"
done
echo "seconds and ratios are medians; memory is the peak of the runs; the sentence row is a whole short run, start-up included"
echo "the timing's own cost (its wrappers around true), held in every figure: $(seconds "$floor") s a run"
echo "output: $work/output.txt, checksum $checksum"
