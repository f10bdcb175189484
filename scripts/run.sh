#!/usr/bin/env bash
# Runs TALWEN: installs what is missing, builds, then starts the program. Without a configured
# server the program starts (or reuses) the user's private local database server itself.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec build/src/app/talwen "$@"
