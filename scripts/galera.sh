#!/usr/bin/env bash
# A three-node MariaDB Galera cluster on 127.0.0.1 for trying TALWEN against a cluster:
#
#   scripts/galera.sh start [DIR]    bootstrap node 1, join nodes 2 and 3, wait for a cluster of
#                                    three, create the program's account and database
#   scripts/galera.sh status [DIR]   the nodes, their ports and the cluster size
#   scripts/galera.sh env [DIR]      the TALWEN_DB_* settings for node 1 (or: env DIR NODE)
#   scripts/galera.sh stop [DIR]     stop the joiners first, then node 1
#
# DIR (or TALWEN_GALERA_DIR, default /tmp/talwen-galera-UID) holds each node's data, socket, log
# and configuration, the ports chosen and the account's password. Ports are picked free at the
# first start and kept. TALWEN_GALERA_DB names the database (default "talwen"). Nothing is
# installed here: galera-4, rsync and the MariaDB server come from scripts/setup.sh.
set -euo pipefail

cmd=${1:-status}
dir=${2:-${TALWEN_GALERA_DIR:-/tmp/talwen-galera-$(id -u)}}
database=${TALWEN_GALERA_DB:-talwen}
nodes=(1 2 3)
provider=/usr/lib/galera/libgalera_smm.so

say() { echo "galera: $*"; }
die() {
    echo "galera: $*" >&2
    exit 1
}

find_program() {
    local p
    for p in "$1" "/usr/sbin/$1" "/usr/local/sbin/$1"; do
        if command -v "$p" >/dev/null 2>&1; then
            command -v "$p"
            return 0
        fi
    done
    return 1
}

port_free() {
    ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# A block of 12 free ports in a row: per node the client, cluster, state-transfer and
# incremental-transfer ports.
pick_ports() {
    local base p ok
    for _ in $(seq 1 200); do
        base=$((20000 + RANDOM % 30000))
        ok=1
        for p in $(seq "$base" $((base + 11))); do
            port_free "$p" || {
                ok=0
                break
            }
        done
        if [ $ok -eq 1 ]; then
            echo "$base"
            return 0
        fi
    done
    return 1
}

base_port() { cat "$dir/ports"; }
client_port() { echo $(($(base_port) + ($1 - 1) * 4)); }
cluster_port() { echo $(($(base_port) + ($1 - 1) * 4 + 1)); }
sst_port() { echo $(($(base_port) + ($1 - 1) * 4 + 2)); }
ist_port() { echo $(($(base_port) + ($1 - 1) * 4 + 3)); }
node_dir() { echo "$dir/node$1"; }
socket_of() { echo "$(node_dir "$1")/mysqld.sock"; }
pid_of() {
    local f
    f="$(node_dir "$1")/mariadbd.pid"
    [ -s "$f" ] || return 1
    local pid
    pid=$(cat "$f")
    kill -0 "$pid" 2>/dev/null || return 1
    echo "$pid"
}

# The servers never run as root: the rsync state transfer would then write as "nobody".
server_user() { if [ "$(id -u)" -eq 0 ]; then echo mysql; else id -un; fi; }

os_user() { if [ "$(id -u)" -eq 0 ]; then echo root; else id -un; fi; }

admin() {
    mariadb --no-defaults --socket="$(socket_of "$1")" -u"$(os_user)" -N -B -e "$2"
}

cluster_size() {
    admin "$1" "SHOW GLOBAL STATUS LIKE 'wsrep_cluster_size'" 2>/dev/null | awk '{print $2}'
}

node_ready() {
    [ "$(admin "$1" "SHOW GLOBAL STATUS LIKE 'wsrep_ready'" 2>/dev/null | awk '{print $2}')" = ON ]
}

write_config() {
    local n=$1 d addresses=()
    d=$(node_dir "$n")
    for m in "${nodes[@]}"; do
        addresses+=("127.0.0.1:$(cluster_port "$m")")
    done
    local list
    list=$(
        IFS=,
        echo "${addresses[*]}"
    )
    # One option file per node, so that the state-transfer scripts read the same settings as the
    # server they run for.
    cat >"$d/my.cnf" <<EOF
[mariadbd]
datadir=$d/data
# Temporary tables in the node's own folder: a starting server clears every temporary-table file in
# its folder, also another server's that are in use.
tmpdir=$d/tmp
port=$(client_port "$n")
bind-address=127.0.0.1
socket=$(socket_of "$n")
pid-file=$d/mariadbd.pid
log-error=$d/mariadbd.log
skip-name-resolve
character-set-server=utf8mb4
collation-server=utf8mb4_unicode_ci
max-allowed-packet=64M
innodb-buffer-pool-size=128M
max-connections=300
default-storage-engine=InnoDB
binlog-format=ROW
innodb-autoinc-lock-mode=2
# The program's own account creates its triggers (change history, name search, dashboard counts);
# with the cluster's binary log the server allows that only with this setting.
log-bin-trust-function-creators=1
wsrep-on=ON
wsrep-provider=$provider
wsrep-cluster-name=talwen
wsrep-node-name=node$n
wsrep-node-address=127.0.0.1:$(cluster_port "$n")
wsrep-cluster-address=gcomm://$list
wsrep-provider-options=base_host=127.0.0.1;base_port=$(cluster_port "$n");ist.recv_addr=127.0.0.1:$(ist_port "$n");gcache.size=64M
wsrep-sst-method=rsync
wsrep-sst-receive-address=127.0.0.1:$(sst_port "$n")
# An autocommitted statement that loses a certification conflict is run again by the server.
wsrep-retry-autocommit=4
EOF
    echo "user=$(server_user)" >>"$d/my.cnf"
}

start_node() {
    local n=$1
    shift
    local d server
    d=$(node_dir "$n")
    server=$(find_program mariadbd) || die "mariadbd not found; run scripts/setup.sh"
    rm -f "$(socket_of "$n")"
    mkdir -p "$d/data" "$d/tmp"
    if [ "$(id -u)" -eq 0 ]; then
        chown -R "$(server_user)": "$d"
    fi
    "$server" --defaults-file="$d/my.cnf" "$@" </dev/null >/dev/null 2>&1 &
    started_pid=$!
    disown
}

wait_ready() {
    local n=$1
    for _ in $(seq 1 600); do
        if [ -S "$(socket_of "$n")" ] && node_ready "$n"; then
            return 0
        fi
        kill -0 "$started_pid" 2>/dev/null || break
        sleep 0.2
    done
    die "node $n did not become ready; see $(node_dir "$n")/mariadbd.log"
}

quote() { printf "'%s'" "${1//\'/\'\'}"; }

do_start() {
    [ -f "$provider" ] || die "$provider is missing; run scripts/setup.sh (package galera-4)"
    find_program rsync >/dev/null || die "rsync is missing; run scripts/setup.sh"
    mkdir -p "$dir"
    chmod 700 "$dir"
    local running=0
    for n in "${nodes[@]}"; do
        pid_of "$n" >/dev/null && running=$((running + 1))
    done
    if [ $running -eq 3 ] && [ "$(cluster_size 1)" = 3 ]; then
        say "already running"
        do_status
        return 0
    fi
    [ $running -eq 0 ] || die "some nodes are running, some not; run '$0 stop $dir' first"
    if [ ! -s "$dir/ports" ]; then
        pick_ports >"$dir/ports" || die "no free ports found"
    fi
    for n in "${nodes[@]}"; do
        mkdir -p "$(node_dir "$n")/tmp"
        write_config "$n"
    done

    # Node 1 gets a fresh data directory once; the joiners receive theirs from it by state transfer.
    local d1
    d1=$(node_dir 1)
    if [ "$(id -u)" -eq 0 ]; then
        chown -R "$(server_user)": "$dir"
    fi
    if [ ! -d "$d1/data/mysql" ]; then
        local installer
        installer=$(find_program mariadb-install-db) || die "mariadb-install-db not found"
        rm -rf "$d1/data"
        "$installer" --defaults-file="$d1/my.cnf" --datadir="$d1/data" --user="$(server_user)" \
            --auth-root-authentication-method=socket --auth-root-socket-user="$(os_user)" --skip-test-db \
            >"$d1/install.log" 2>&1 || die "mariadb-install-db failed; see $d1/install.log"
    fi
    # Node 1 stops last, so it holds the newest state and may found the cluster again.
    local grastate="$d1/data/grastate.dat"
    [ -f "$grastate" ] && sed -i 's/^safe_to_bootstrap: 0/safe_to_bootstrap: 1/' "$grastate"
    say "bootstrapping node 1 on port $(client_port 1)"
    start_node 1 --wsrep-new-cluster
    wait_ready 1
    for n in 2 3; do
        say "joining node $n on port $(client_port "$n")"
        start_node "$n"
        wait_ready "$n"
    done
    for _ in $(seq 1 300); do
        [ "$(cluster_size 1)" = 3 ] && break
        sleep 0.2
    done
    [ "$(cluster_size 1)" = 3 ] || die "the cluster did not reach three nodes"
    # Again on every start: a changed database name gets its database and rights.
    create_account
    do_status
}

# The program's account: rights on its own database only, reachable over TCP on 127.0.0.1.
create_account() {
    local password
    if [ ! -s "$dir/account" ]; then
        (umask 077 && head -c 18 /dev/urandom | base64 | tr -d '/+=' >"$dir/account")
    fi
    password=$(cat "$dir/account")
    local db_ident="\`${database//\`/\`\`}\`"
    # The database and scratch databases named after it; a stress run makes talwen_stress_PID.
    local grant_ident="\`$(printf '%s' "${database//\`/\`\`}" | sed 's/_/\\_/g; s/%/\\%/g')%\`"
    admin 1 "CREATE DATABASE IF NOT EXISTS $db_ident CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
             CREATE USER IF NOT EXISTS 'talwen'@'127.0.0.1' IDENTIFIED BY $(quote "$password");
             ALTER USER 'talwen'@'127.0.0.1' IDENTIFIED BY $(quote "$password");
             GRANT ALL PRIVILEGES ON $grant_ident.* TO 'talwen'@'127.0.0.1';
             GRANT ALL PRIVILEGES ON \`talwen\\_stress\\_%\`.* TO 'talwen'@'127.0.0.1';
             DELETE FROM mysql.global_priv WHERE User = '';
             FLUSH PRIVILEGES;"
}

stop_node() {
    local n=$1 pid
    pid=$(pid_of "$n") || return 0
    say "stopping node $n (pid $pid)"
    kill -TERM "$pid"
    for _ in $(seq 1 600); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    die "node $n (pid $pid) did not stop"
}

do_stop() {
    # Joiners first, so node 1 stops last and may found the cluster again at the next start.
    for n in 3 2 1; do
        stop_node "$n"
    done
    say "stopped"
}

do_status() {
    [ -s "$dir/ports" ] || {
        say "not set up in $dir"
        return 1
    }
    local up=0 pid
    for n in "${nodes[@]}"; do
        if pid=$(pid_of "$n"); then
            up=$((up + 1))
            echo "node $n: running (pid $pid), 127.0.0.1:$(client_port "$n"), cluster size $(cluster_size "$n")"
        else
            echo "node $n: stopped, 127.0.0.1:$(client_port "$n")"
        fi
    done
    echo "hosts: 127.0.0.1:$(client_port 1),127.0.0.1:$(client_port 2),127.0.0.1:$(client_port 3)"
    [ $up -eq 3 ]
}

do_env() {
    local n=${1:-1}
    [ -s "$dir/account" ] || die "not started yet in $dir"
    echo "export TALWEN_DB_HOST=127.0.0.1 TALWEN_DB_PORT=$(client_port "$n") TALWEN_DB_USER=talwen" \
        "TALWEN_DB_PASSWORD=$(cat "$dir/account") TALWEN_DB_NAME=$database"
}

case "$cmd" in
start) do_start ;;
stop) do_stop ;;
status) do_status ;;
env) do_env "${3:-1}" ;;
*) die "usage: $0 start|stop|status|env [DIR [NODE]]" ;;
esac
