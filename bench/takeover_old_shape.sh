#!/bin/bash
# Times the take-over of a large congregation kept in the shape of the earlier program.
#
#   export TALWEN_SERVER_DIR=/tmp/talwen-bench
#   build/src/cli/talwen-admin server start --for-tests
#   bench/takeover_old_shape.sh [FAMILIES]      # default 25000
#   build/src/cli/talwen-admin server stop
#
# 1. fills the scratch database talwen_takeover_bench with the demo congregation;
# 2. turns it into the old shape: MyISAM, latin1, every text column as narrow as its longest value,
#    numbers and dates kept as text where the earlier program did so, no keys, no auto numbers,
#    plain-text passwords and PINs, no schema version;
# 3. times "talwen-admin init-db --check" and "talwen-admin init-db".
set -euo pipefail

FAMILIES=${1:-25000}
HERE=$(cd "$(dirname "$0")/.." && pwd)
ADMIN=${TALWEN_ADMIN:-$HERE/build/src/cli/talwen-admin}
SERVER=${TALWEN_SERVER_DIR:?set TALWEN_SERVER_DIR to a private server directory}
export TALWEN_DB_NAME=talwen_takeover_bench
DB=$TALWEN_DB_NAME

sql() {
    MYSQL_PWD=$(cat "$SERVER/account") mariadb --host=127.0.0.1 --port="$(cat "$SERVER/port")" --user=talwen \
        --default-character-set=utf8mb4 -N -B "$@"
}

echo "== demo congregation with $FAMILIES families"
"$ADMIN" demo-data --families "$FAMILIES" --force | tail -n 3

echo "== old shape"
start=$(date +%s.%N)
{
    echo "SET SESSION sql_mode='';"
    echo "UPDATE \`user\` SET pswd = 'demo' WHERE username <> 'admin';"
    echo "UPDATE \`user\` SET pswd = 'admin' WHERE username = 'admin';"
    echo "UPDATE majelis SET pswd = '12345';"
    echo "DROP TABLE schema_version;"
    # Auto numbers first (they need their key), then every key and index.
    sql "$DB" -e "SELECT CONCAT('ALTER TABLE \`', TABLE_NAME, '\` MODIFY \`', COLUMN_NAME, '\` INT NULL;')
                  FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '$DB' AND EXTRA LIKE '%auto_increment%'"
    sql "$DB" -e "SELECT DISTINCT CONCAT('ALTER TABLE \`', TABLE_NAME, '\` DROP INDEX \`', INDEX_NAME, '\`;')
                  FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = '$DB' AND TABLE_NAME <> 'schema_version'"
    sql "$DB" -e "SELECT CONCAT('ALTER TABLE \`', TABLE_NAME, '\` ENGINE=MyISAM, CONVERT TO CHARACTER SET latin1;')
                  FROM information_schema.TABLES WHERE TABLE_SCHEMA = '$DB' AND TABLE_NAME <> 'schema_version'"
    # Numbers and dates that the earlier program kept as text.
    for col in header_kk.sekpel detail_kk.sekpel ibadah_minggu.jml_jemaat registrasi.tgl_reg mpag_detail.nominal; do
        echo "ALTER TABLE ${col%%.*} MODIFY ${col#*.} VARCHAR(12) NULL;"
    done
    echo "ALTER DATABASE \`$DB\` CHARACTER SET latin1;"
} > /tmp/talwen-old-shape-1.sql
sql "$DB" < /tmp/talwen-old-shape-1.sql

# Every varchar as narrow as its longest value (a password column of 8 characters).
for table in $(sql "$DB" -e "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = '$DB'"); do
    cols=$(sql "$DB" -e "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '$DB'
                         AND TABLE_NAME = '$table' AND DATA_TYPE = 'varchar'")
    [ -z "$cols" ] && continue
    select=""
    for c in $cols; do select+="${select:+, }GREATEST(IFNULL(MAX(CHAR_LENGTH(\`$c\`)), 1), 1)"; done
    read -r -a widths <<< "$(sql "$DB" -e "SELECT $select FROM \`$table\`")"
    alter=""
    i=0
    for c in $cols; do
        alter+="${alter:+, }MODIFY \`$c\` VARCHAR(${widths[$i]}) NULL"
        i=$((i + 1))
    done
    sql "$DB" -e "SET SESSION sql_mode=''; ALTER TABLE \`$table\` $alter"
done
echo "converted in $(echo "$(date +%s.%N) - $start" | bc) s"
sql "$DB" -e "SELECT ENGINE, TABLE_COLLATION, COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '$DB'
              GROUP BY 1, 2"
sql "$DB" -e "SELECT COLUMN_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '$DB' AND TABLE_NAME = 'user'
              AND COLUMN_NAME = 'pswd'"

echo "== dry run"
/usr/bin/time -f "dry run: %e s, %M KiB" "$ADMIN" init-db --check > /tmp/talwen-takeover-check.txt || true
grep -c . /tmp/talwen-takeover-check.txt | xargs echo "lines of the listing:"

echo "== take-over"
DUMP=$(mktemp -d)/before.sql
/usr/bin/time -f "take-over: %e s, %M KiB" "$ADMIN" init-db --dump "$DUMP" | tail -n 45
ls -l "$DUMP"
rm -f "$DUMP"
