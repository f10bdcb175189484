#!/usr/bin/env bash
# Builds the fuzzers with clang in build-fuzz/ and runs each for a bounded time (default 20 s,
# or the first argument in seconds). Fails on the first crash or sanitizer report; the input that
# caused it is left in build-fuzz/findings/. The corpus grows in build-fuzz/corpus/ between runs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
if [ ! -f build-fuzz/build.ninja ]; then
  launcher=()
  if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTALWEN_FUZZ=ON "${launcher[@]}"
fi
fuzzers=(fuzz_terbilang fuzz_keys fuzz_dates)
cmake --build build-fuzz --target "${fuzzers[@]}"
mkdir -p build-fuzz/findings
for f in "${fuzzers[@]}"; do
  mkdir -p "build-fuzz/corpus/$f"
  echo "== $f: ${seconds} s"
  # Without leak checks: Qt keeps some allocations for the life of the program.
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    "build-fuzz/fuzz/$f" -max_total_time="$seconds" -max_len=256 -timeout=10 \
      -artifact_prefix="build-fuzz/findings/$f-" -print_final_stats=1 "build-fuzz/corpus/$f" 2>&1 |
    grep -E "^(==|INFO: -max_total|Done|stat::number_of_executed_units|SUMMARY|#[0-9]+ +DONE)|ERROR|abort|runtime error" || true
  if ls "build-fuzz/findings/$f-"* >/dev/null 2>&1; then
    echo "fuzz: FAILED in $f (see build-fuzz/findings)" >&2
    exit 1
  fi
done
echo "fuzz: OK"
