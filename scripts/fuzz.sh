#!/usr/bin/env bash
# Fuzzes the program's outside inputs with libFuzzer (clang, with
# AddressSanitizer and UndefinedBehaviorSanitizer).
#
#   scripts/fuzz.sh [-t seconds] [-j parallel] [target...]
#
# Builds the fuzz targets into build-fuzz/ (JOBS parallel jobs, default one a
# core) and runs each named target (all of them by default) for the given
# time (default 600 seconds), at most "parallel" at a time (default 1).
# Each target keeps its corpus in
# .fuzz/<target>/corpus, which starts from the saved seeds in
# fuzz/corpus/<target> and the test fixtures and grows from run to run;
# the targets that take switches or entries get the tokens of fuzz/dict/;
# inputs that crash land in .fuzz/<target>/crashes/, the log in
# .fuzz/<target>/log. A crashing input is a regression case: fix the fault,
# then copy the input into fuzz/corpus/<target>/ so that the test suite
# runs it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=600
parallel=1
while getopts "t:j:" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    j) parallel=$OPTARG ;;
    *) echo "usage: $0 [-t seconds] [-j parallel] [target...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

if ! command -v clang++ >/dev/null; then
  echo "clang++ is needed (Debian: apt-get install clang)" >&2
  exit 1
fi

all=$(sed -n '/^set(GORVAN_FUZZ_TARGETS/,/^)/p' fuzz/CMakeLists.txt | sed -e 's/#.*//' -e '1d;$d' | tr -s ' \n' ' ')
targets=${*:-$all}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGORVAN_FUZZ=ON -DGORVAN_SANITIZE=ON -DGORVAN_TESTS=OFF >/dev/null
build_targets=()
for t in $targets; do build_targets+=(--target "fuzz-$t"); done
cmake --build build-fuzz -j"${JOBS:-$(nproc 2>/dev/null || echo 2)}" "${build_targets[@]}"

# Seeds from the test fixtures, beside the saved ones.
seed_fixtures() {
  local t=$1 dir=$2
  mkdir -p "$dir"
  case $t in
    dictfile)
      cp build-fuzz/fuzz/lib/*.dic build-fuzz/fuzz/lib/*.dig "$dir"/ ;;
    entry)
      # The data of every fixture entry, after its class letter.
      cat tests/*/data/*.txt fuzz/data/*.txt | grep -av '^#' | grep -a '\*.' | sed 's/^[^*]*\*//' |
        awk -v d="$dir" 'length($0) > 0 { f = sprintf("%s/fixture-%04d", d, NR); printf "%s", $0 > f; close(f) }' ;;
    dicmodel)
      local i=0
      for f in tests/*/data/*.txt fuzz/data/*.txt; do
        i=$((i + 1))
        { cat "$f"; printf '\n%%%%\nDas Haus ist alt. Wir fangen morgen an.\n'; } >"$dir/fixture-$i"
      done ;;
    wordrule)
      # Every rule of the fixtures on the first word of a sentence of
      # each main class.
      local i=0
      cat tests/*/data/*.txt fuzz/data/*.txt | grep -av '^#' | grep -a '\*\$' | sed 's/^[^ ]* //' |
        while IFS= read -r rule; do
          i=$((i + 1))
          { printf '?ein\nNHaus\nVist\nAalt\nPan\nTdas\nDnicht\n%%%%\n'; printf '\001%s\n' "${rule/\*\$/*}"; } >"$dir/fixture-$i"
        done ;;
    prefixlist)
      { cat data/prefde.pre; printf '\n%%%%\nEr fängt morgen an und kommt heim.\n'; } >"$dir/prefde"
      { cat data/prefdeen.pre; printf '\n%%%%\nSie geht hinaus.\n'; } >"$dir/prefdeen" ;;
    pipeline)
      local i=0
      for f in tests/*/data/*.txt; do
        i=$((i + 1))
        grep -av '^#' "$f" | sed 's/\*.*//' | tr '\n' ' ' >"$dir/fixture-$i"
      done ;;
  esac
}

run_one() {
  local t=$1 work=$root/.fuzz/$1
  mkdir -p "$work/corpus" "$work/crashes"
  [ -d "$work/seeds" ] || seed_fixtures "$t" "$work/seeds"
  # Tokens that the input's mutations put in whole (switches, sections, text).
  local dict=()
  case $t in
    cmdline) dict=(-dict="$root/fuzz/dict/switches.dict") ;;
    # Texts longer than the 2048-byte line and sentence buffers.
    pipeline) dict=(-dict="$root/fuzz/dict/switches.dict" -max_len=16384) ;;
    entry | dicmodel) dict=(-dict="$root/fuzz/dict/entry.dict") ;;
  esac
  # The targets change into a directory of their own: every path is absolute.
  setsid "$root/build-fuzz/fuzz/fuzz-$t" "$work/corpus" "$root/fuzz/corpus/$t" "$work/seeds" "${dict[@]}" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -close_fd_mask=3 \
    -artifact_prefix="$work/crashes/" -print_final_stats=1 </dev/null >"$work/log" 2>&1 || true
  local execs
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
  local crashes
  crashes=$(find "$work/crashes" -type f | wc -l)
  printf '%-12s %6ss %12s executions %4s corpus files %3s crashes\n' "$t" "$seconds" "${execs:-?}" \
    "$(find "$work/corpus" -type f | wc -l)" "$crashes"
}
export -f run_one seed_fixtures
export root seconds

printf '%s\n' $targets | xargs -P "$parallel" -I{} bash -c 'run_one {}'
