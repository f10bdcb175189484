#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs tests there.
# The first report of either sanitizer, and any leak at a program's end, ends that program with an
# error, so its test fails.
#
#   scripts/sanitize.sh [ctest arguments]   every program and the whole test suite (about 30 min
#                                           to build on two cores, 8 min to run)
#   scripts/sanitize.sh --core              the data module, the key series, the schema and its
#                                           migrations, the integrity checks and the working lists
#                                           only (CI: a fraction of the build)
set -euo pipefail
cd "$(dirname "$0")/.."
core=0
if [ "${1:-}" = "--core" ]; then
  core=1
  shift
fi
if [ ! -f build-asan/build.ninja ]; then
  launcher=()
  if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  # -O1: readable stacks, and a shorter build than -O2.
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DTALWEN_SANITIZE=ON "${launcher[@]}"
fi
export ASAN_OPTIONS="halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"

if [ "$core" = 0 ]; then
  cmake --build build-asan
  exec ctest --test-dir build-asan --output-on-failure -j "$(nproc)" "$@"
fi

tests=(tst_schema tst_keys tst_dm tst_settings tst_integrity tst_ui_base tst_working_list)
cmake --build build-asan --target "${tests[@]}"
# The throwaway server is started by the ordinary build's talwen-admin (building the sanitized one
# would mean building every window); the test programs are the sanitized ones.
admin=build/src/cli/talwen-admin
if [ ! -x "$admin" ]; then
  bash scripts/build.sh
fi
export TALWEN_SERVER_DIR="$PWD/build-asan/test-server"
"$admin" server start --for-tests
status=0
regex="^($(IFS='|'; echo "${tests[*]}"))\$"
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -R "$regex" -FA '.*' "$@" || status=$?
"$admin" server stop || true
exit "$status"
