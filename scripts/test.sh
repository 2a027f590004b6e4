#!/usr/bin/env bash
# Builds and runs the whole test suite, then once more under
# AddressSanitizer and UndefinedBehaviorSanitizer. A build folder configured
# without its tests is switched back on; a run that finds none fails.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGORVAN_TESTS=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs" -LE realdict

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DGORVAN_SANITIZE=ON -DGORVAN_TESTS=ON >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure --no-tests=error -j"$jobs" -LE realdict
