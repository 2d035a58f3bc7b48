#!/usr/bin/env bash
# Sets QUINDLE up on this machine (Debian packages, build) and runs the whole
# test suite: the normal build, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short run of every fuzz target.
#   QUINDLE_FUZZ_SECONDS=N   seconds per fuzz target (default 20; 0 skips)
#   QUINDLE_QUICK=1          only the normal build's tests
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/setup.sh test

echo "== tests"
ctest --test-dir build --output-on-failure -j"$jobs"

[ "${QUINDLE_QUICK:-0}" = 1 ] && exit 0

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -DQUINDLE_SANITIZE=ON -DQUINDLE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

seconds=${QUINDLE_FUZZ_SECONDS:-20}
if [ "$seconds" != 0 ] && ls fuzz/*.cpp >/dev/null 2>&1; then
  echo "== fuzz targets, ${seconds}s each"
  cmake -S . -B build-fuzz -DQUINDLE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DBUILD_TESTING=OFF \
        -DQUINDLE_BENCH=OFF -DQUINDLE_WINDOW=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build-fuzz -j"$jobs"
  for source in fuzz/*.cpp; do
    name=$(basename "$source" .cpp)
    corpus="tests/fuzz_corpus/${name#fuzz_}"
    work=$(mktemp -d)
    [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
    echo "-- $name"
    status=0
    build-fuzz/"$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      "$work" >"$work.log" 2>&1 || status=$?
    grep -E '^(stat::number_of_executed_units|==[0-9]+==|SUMMARY|Done)' "$work.log" || true
    [ "$status" -ne 0 ] && tail -n 40 "$work.log"
    rm -rf "$work" "$work.log"
    if [ "$status" -ne 0 ]; then
      echo "fuzz target $name found a fault (status $status)"
      exit 1
    fi
  done
fi
echo "== all tests passed"
