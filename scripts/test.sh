#!/usr/bin/env bash
# Runs the whole test suite: installs what is missing, builds, then runs every test against a
# throwaway MariaDB server that ctest starts and stops itself.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
# Workstations spread over a three-node Galera cluster (about 40 s).
bash scripts/cluster-check.sh
# The data module, keys, schema, integrity checks and working lists under AddressSanitizer and
# UndefinedBehaviorSanitizer (the whole suite: scripts/sanitize.sh).
bash scripts/sanitize.sh --core
# The parsers of amounts, keys and dates under libFuzzer with the sanitizers, 20 s each.
bash scripts/fuzz.sh 20
# The Debian package: built, its contents and dependencies checked, talwen-admin started from it.
bash scripts/package.sh
