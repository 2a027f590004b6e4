#!/usr/bin/env bash
# Builds and runs the whole test suite: the normal build with the real German
# dictionaries and every test, those on the real dictionaries (label
# realdict) included; then the build under AddressSanitizer and
# UndefinedBehaviorSanitizer with the tests on small fixtures. The pinned
# lexical sources are fetched first (scripts/fetch-lexicon.sh); a source
# that cannot be had fails the run. A build folder configured without its
# tests is switched back on; a run that finds none fails.
# JOBS sets the number of parallel jobs (default: one a core).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

# Runs one stage and says how long it took, in wall and CPU time.
stage() {
  local name=$1
  shift
  local TIMEFORMAT="test: $name took %0Rs (CPU %0Us user + %0Ss system)"
  time "$@"
}

stage "the format check" ./scripts/check-format.sh
if ! stage "fetching the lexical sources" ./scripts/fetch-lexicon.sh; then
  echo "test: the lexical sources named above could not be fetched; the tests on the real dictionaries need them" >&2
  exit 1
fi
# A build folder made here is a test build: without link-time optimisation,
# which makes every test program's link much slower for a faster program
# the tests do not need. A folder made before (by the set-up script) keeps
# its setting.
lto=()
if [ ! -f build/CMakeCache.txt ]; then lto=(-DGORVAN_LTO=OFF); fi
# Warnings are errors in both builds: a warning fails CI.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGORVAN_TESTS=ON -DGORVAN_WERROR=ON "${lto[@]}" \
  -DGORVAN_LEXICON=ON -DGORVAN_LEXICON_SOURCES="$(pwd)/.deps/lexicon" >/dev/null
stage "the build" cmake --build build -j"$jobs"
stage "the tests" ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs" -LE realdict
stage "the tests on the real dictionaries" \
  ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs" -L realdict

# -O1 (what the sanitizers' makers advise): the checks stay, and the tests
# run faster than unoptimised.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DGORVAN_SANITIZE=ON -DGORVAN_TESTS=ON -DGORVAN_WERROR=ON >/dev/null
stage "the sanitizer build" cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  stage "the sanitizer build's tests" ctest --test-dir build-asan --output-on-failure --no-tests=error -j"$jobs" -LE realdict
echo "test: everything took ${SECONDS}s; CPU of the whole run (user, system):" >&2
times >&2
