#!/usr/bin/env bash
# Saves from several workstations spread over a three-node Galera cluster, then the checks that
# nothing was lost, doubled or mixed up: the stress run of talwen-admin, and a second run of
# receipts and Sunday records through their windows. Starts the cluster in a temporary directory and stops it
# again, also when the check fails.
#
#   scripts/cluster-check.sh [WORKERS [SAVES_PER_WORKER]]     (default 6 workers, 40 saves each)
set -euo pipefail
cd "$(dirname "$0")/.."
workers=${1:-6}
saves=${2:-40}
dir=$(mktemp -d /tmp/talwen-cluster-XXXXXX)
export TALWEN_GALERA_DIR=$dir TALWEN_GALERA_DB=talwen_check

cleanup() {
    bash scripts/galera.sh stop "$dir" >/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT

bash scripts/galera.sh start "$dir"
eval "$(bash scripts/galera.sh env "$dir" 1)"
hosts=$(bash scripts/galera.sh status "$dir" | sed -n 's/^hosts: //p')
export TALWEN_CONFIG=/nonexistent/talwen.conf
build/src/cli/talwen-admin stress --workers "$workers" --saves $((workers * saves)) --hosts "$hosts"
build/bench/bench_cluster_saves "$hosts" "$workers" "$saves"
