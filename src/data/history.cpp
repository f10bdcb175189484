/*
 * Builds and installs the change-history triggers. For each table in a fixed list there are three
 * AFTER triggers, for insert, delete and update, which write rows into riwayat_perubahan: time,
 * user, workstation, table, record key, line, action, column, old value and new value. User and
 * workstation come from session variables the data module sets. The update trigger does nothing
 * while the SelfRecorded variable is set, so statements that record their own change through
 * columnChangeStatement are not written twice. installTriggers generates one test per column from
 * information_schema, and triggersComplete checks that each listed table present has at least
 * three triggers.
 */
#include "history.h"

#include "dm.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace talwen::History {

namespace {

// One recorded table: the column that names the record (empty for a table of one row), the
// columns that tell a line of the record apart (detail tables, whose lines are recorded under
// their record's key), and the columns that describe a record when it is added or deleted.
struct Recorded {
    const char* table;
    const char* caption;
    // An empty text here, tested by keyOf with isEmpty, puts NULL into kunci.
    const char* key;
    QStringList line;
    QStringList label;
};

// Built once on first use; its order is the order of trigger installation and of recordedTables.
const QList<Recorded>& recorded() {
    static const QList<Recorded> list{
        {"gereja", "Gereja", "", {}, {"nama_gereja"}},
        {"foto_default", "Foto Default", "", {}, {}},
        {"tema_tahunan", "Tema Tahunan", "periode", {}, {"tema"}},
        {"user", "User", "username", {}, {"nama"}},
        {"hak_akses", "Hak Akses", "id_kategori", {"menu"}, {}},
        {"header_kk", "Keluarga", "nik", {}, {"nama_kk"}},
        {"detail_kk", "Jemaat", "nij", {}, {"nama_gabung"}},
        {"registrasi", "Registrasi", "no_reg", {}, {"nij"}},
        {"daftar_baptis", "Daftar Baptis", "no_reg", {}, {"nama_baptis"}},
        {"daftar_katekisasi_sidi", "Daftar Katekisasi Sidi", "no_reg", {}, {"nama_sidi"}},
        {"daftar_nikah", "Daftar Nikah", "no_reg", {}, {"nama_pria", "nama_wanita"}},
        {"attestasi", "Attestasi", "no_att", {}, {"nama"}},
        {"attestasi_detail", "Attestasi (anggota)", "no_att", {"nij"}, {"nama"}},
        {"pendeta", "Pendeta", "nip", {}, {"nama_pdt"}},
        {"vikaris", "Vikaris", "niv", {}, {"nama_vik"}},
        {"mhs_praktek", "Mahasiswa Praktek", "nim", {}, {"nama"}},
        {"majelis", "Majelis", "nimp", {}, {"nij"}},
        {"phmj", "PHMJ", "nimp", {}, {"jabatan"}},
        {"majelis_group", "Group Majelis", "nimp", {}, {"grup"}},
        {"ibadah_minggu", "Ibadah Minggu", "kode", {}, {"tgl"}},
        {"ibadah_minggu_detail", "Ibadah Minggu (petugas)", "kode", {"petugas", "nimp"}, {}},
        {"ibadah_sektor", "Ibadah Sektor", "kode", {}, {"tgl"}},
        {"ibadah_pelkat", "Ibadah Pelkat", "kode", {}, {"tgl"}},
        {"ibadah_pelkat_detail", "Ibadah Pelkat (wilayah)", "kode", {"wilayah", "tempat", "kelas"}, {}},
        {"ibadah_syukur", "Ibadah Syukur", "kode", {}, {"tgl"}},
        {"ibadah_hariraya_gerejawi", "Ibadah Hari Raya", "kode", {}, {"tgl"}},
        {"ibadah_hariraya_gerejawi_detail", "Ibadah Hari Raya (petugas)", "kode", {"petugas", "nimp"}, {}},
        {"mpag", "MPAG", "no_kwitansi", {}, {"total_nominal"}},
        {"mpag_detail", "MPAG (rincian)", "no_kwitansi", {"nij"}, {"nominal"}},
        {"pinjam_barang", "Peminjaman Barang", "no_blanko", {}, {"nama"}},
        {"pinjam_barang_detail", "Peminjaman Barang (barang)", "no_blanko", {"nama_barang"}, {"qty"}},
    };
    return list;
}

// Columns whose change is not a change of the record: the stamp of the last user who saved (the
// history names the user itself) and the logged-in marker of an account.
bool ignored(const QString& table, const QString& column, const Recorded& r) {
    // A username column is skipped unless it is the record's key. In user, whose key is username,
    // it is recorded; in header_kk it is skipped.
    if (column == QLatin1String("username"))
        return column != QLatin1String(r.key);
    // active is ignored only in the user table.
    return table == QLatin1String("user") && column == QLatin1String("active");
}

// Photos and passwords are recorded as changed; their content is never copied.
bool hidden(const QString& column, const QString& dataType) {
    // dataType arrives lowercased from columnsOf, so blob, mediumblob and longblob all match.
    return dataType.endsWith(QLatin1String("blob")) || column == QLatin1String("pswd");
}

QString quoted(const QString& name) {
    // Doubling backticks keeps any name one identifier.
    return QLatin1Char('`') + QString(name).replace(QLatin1Char('`'), QLatin1String("``")) + QLatin1Char('`');
}

QString literal(const QString& text) {
    // Doubles single quotes: it's becomes 'it''s'.
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) +
           QLatin1Char('\'');
}

// The columns joined for people to read, taken from row ("NEW" or "OLD").
QString joined(const QStringList& columns, const QString& row) {
    if (columns.isEmpty())
        return QStringLiteral("NULL");
    QStringList parts;
    for (const QString& c : columns)
        parts << row + QLatin1Char('.') + quoted(c);
    // For example, {nama_pria, nama_wanita} with NEW gives LEFT(CONCAT_WS(' / ', NEW.`nama_pria`,
    // NEW.`nama_wanita`), 255); CONCAT_WS leaves out null columns.
    return QStringLiteral("LEFT(CONCAT_WS(' / ', %1), 255)").arg(parts.join(QStringLiteral(", ")));
}

QString keyOf(const Recorded& r, const QString& row) {
    const QString key = QLatin1String(r.key);
    // The key is cut to 100 characters.
    return key.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("LEFT(%1.%2, 100)").arg(row, quoted(key));
}

// The ten columns must stay in the order rowValues writes its values.
const QString InsertHead = QStringLiteral("INSERT INTO riwayat_perubahan (waktu, username, workstation, "
                                          "tabel, kunci, baris, aksi, kolom, lama, baru) ");

// The values of one history row; kolom, lama and baru are SQL expressions.
QString rowValues(const Recorded& r, const QString& row, const QString& action, const QString& kolom,
                  const QString& lama, const QString& baru) {
    // The user falls back to the server account without host, so admin@localhost becomes [admin].
    // The action is placed inside quotes, while kolom, lama and baru go in as expressions.
    return QStringLiteral("NOW(3), COALESCE(%1, CONCAT('[', SUBSTRING_INDEX(USER(), '@', 1), ']')), "
                          "%2, %3, %4, %5, '%6', %7, %8, %9")
        .arg(UserVariable, WorkstationVariable, literal(QLatin1String(r.table)), keyOf(r, row),
             joined(r.line, row), action, kolom, lama, baru);
}

QString insertRow(const Recorded& r, const QString& row, const QString& action, const QString& kolom,
                  const QString& lama, const QString& baru) {
    return InsertHead + QStringLiteral("VALUES (") + rowValues(r, row, action, kolom, lama, baru) +
           QLatin1Char(')');
}

struct Column {
    QString name;
    QString dataType;
};

QString triggerName(const QString& table, const char* event) {
    // For example, riwayat_mpag_ins. triggersComplete finds the triggers by the riwayat_ prefix.
    return QStringLiteral("riwayat_%1_%2").arg(table, QLatin1String(event));
}

QStringList triggersOf(const Recorded& r, const QList<Column>& columns) {
    const QString table = QLatin1String(r.table);
    // CREATE OR REPLACE lets a reinstall replace triggers of the same name.
    const QString head = QStringLiteral("CREATE OR REPLACE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW ");
    QStringList statements;
    // The insert row leaves column and old value null and stores the label as the new value; the
    // delete row below stores it as the old value.
    statements << head.arg(quoted(triggerName(table, "ins")), QStringLiteral("INSERT"), quoted(table)) +
                      insertRow(r, QStringLiteral("NEW"), QStringLiteral("INSERT"), QStringLiteral("NULL"),
                                QStringLiteral("NULL"), joined(r.label, QStringLiteral("NEW")));
    statements << head.arg(quoted(triggerName(table, "del")), QStringLiteral("DELETE"), quoted(table)) +
                      insertRow(r, QStringLiteral("OLD"), QStringLiteral("DELETE"), QStringLiteral("NULL"),
                                joined(r.label, QStringLiteral("OLD")), QStringLiteral("NULL"));
    // One test per column: only the columns whose value really changed are written, and an update
    // that changes nothing writes nothing.
    QStringList tests;
    for (const Column& c : columns) {
        if (ignored(table, c.name, r))
            continue;
        const QString oldValue = QStringLiteral("OLD.") + quoted(c.name);
        const QString newValue = QStringLiteral("NEW.") + quoted(c.name);
        // Values are cast to text so every column type fits the history's lama and baru.
        QString lama = QStringLiteral("CAST(%1 AS CHAR)").arg(oldValue);
        QString baru = QStringLiteral("CAST(%1 AS CHAR)").arg(newValue);
        if (hidden(c.name, c.dataType)) {
            lama = QStringLiteral("NULL");
            // A hidden column reports only whether it was cleared or changed, never its content.
            baru = QStringLiteral("IF(%1 IS NULL, '(dihapus)', '(diubah)')").arg(newValue);
        }
        // <=> is null-safe, so null to a value counts as a change while null to null does not.
        tests << QStringLiteral("IF NOT (%1 <=> %2) THEN %3; END IF;")
                     .arg(oldValue, newValue,
                          insertRow(r, QStringLiteral("NEW"), QStringLiteral("UPDATE"), literal(c.name), lama,
                                    baru));
    }
    // A statement that records its own changes (SelfRecorded) is not recorded twice.
    statements << head.arg(quoted(triggerName(table, "upd")), QStringLiteral("UPDATE"), quoted(table)) +
                      QStringLiteral("BEGIN IF %1 IS NULL THEN ").arg(SelfRecordedVariable) +
                      tests.join(QLatin1Char(' ')) + QStringLiteral(" END IF; END");
    return statements;
}

// The columns of every table of the database, in their order.
QHash<QString, QList<Column>> columnsOf(QSqlDatabase db, QString* error) {
    QHash<QString, QList<Column>> columns;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE FROM information_schema.COLUMNS "
                               "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, ORDINAL_POSITION"))) {
        if (error)
            *error = q.lastError().text();
        // On failure the hash is empty, which installTriggers treats as failure. An empty database
        // gives an empty hash too.
        return {};
    }
    while (q.next())
        columns[q.value(0).toString()] << Column{q.value(1).toString(), q.value(2).toString().toLower()};
    return columns;
}

} // namespace

QString columnChangeStatement(const QString& table, const QString& column, const QString& newValue,
                              const QString& where) {
    // Returns an empty text for a table not in the list.
    for (const Recorded& r : recorded()) {
        if (table != QLatin1String(r.table))
            continue;
        const QString value = quoted(column);
        // The row prefix is the table itself, so key and line come from the rows still holding
        // their old value. The statement must therefore run before the UPDATE that stores
        // newValue, since afterwards no row differs. newValue and where go in as SQL unchanged.
        return InsertHead + QStringLiteral("SELECT %1 FROM %2 WHERE (%3) AND NOT (%4 <=> %5)")
                                .arg(rowValues(r, quoted(table), QStringLiteral("UPDATE"), literal(column),
                                               QStringLiteral("CAST(%1 AS CHAR)").arg(value),
                                               QStringLiteral("CAST(%1 AS CHAR)").arg(newValue)),
                                     quoted(table), where, value, newValue);
    }
    return {};
}

SelfRecorded::SelfRecorded(TDM* dm)
    : m_dm(dm) {
    // Goes through scalar, so it may reconnect or throw like any statement.
    m_dm->scalar(QStringLiteral("SET %1 = 1").arg(SelfRecordedVariable));
}

SelfRecorded::~SelfRecorded() {
    // A connection that is gone took the variable with it; on a live one the reset cannot fail for
    // any reason a retry would cure.
    QSqlQuery q(m_dm->database());
    // The result is not checked and no reconnect is tried.
    q.exec(QStringLiteral("SET %1 = NULL").arg(SelfRecordedVariable));
}

QStringList recordedTables() {
    QStringList tables;
    for (const Recorded& r : recorded())
        tables << QLatin1String(r.table);
    return tables;
}

QString caption(const QString& table) {
    for (const Recorded& r : recorded()) {
        if (table == QLatin1String(r.table))
            return QString::fromUtf8(r.caption);
    }
    // A table not in the list is shown by its own name.
    return table;
}

bool installTriggers(QSqlDatabase db, QString* error) {
    const QHash<QString, QList<Column>> columns = columnsOf(db, error);
    // Also false when the database has no tables; error is then left as it was.
    if (columns.isEmpty())
        return false;
    QSqlQuery q(db);
    for (const Recorded& r : recorded()) {
        const auto it = columns.constFind(QLatin1String(r.table));
        // Listed tables that are missing from the database are skipped.
        if (it == columns.cend())
            continue;
        for (const QString& statement : triggersOf(r, *it)) {
            if (!q.exec(statement)) {
                if (error)
                    *error = q.lastError().text() + QStringLiteral("\n") + statement.left(300);
                return false;
            }
        }
    }
    return true;
}

bool triggersComplete(QSqlDatabase db) {
    QString error;
    const QHash<QString, QList<Column>> columns = columnsOf(db, &error);
    QSqlQuery q(db);
    // In SQL the pattern is riwayat\_%, so the underscore matches only itself.
    if (!q.exec(QStringLiteral("SELECT EVENT_OBJECT_TABLE, COUNT(*) FROM information_schema.TRIGGERS "
                               "WHERE TRIGGER_SCHEMA = DATABASE() AND TRIGGER_NAME LIKE 'riwayat\\_%' "
                               "GROUP BY EVENT_OBJECT_TABLE")))
        return false;
    QHash<QString, int> present;
    while (q.next())
        present.insert(q.value(0).toString(), q.value(1).toInt());
    for (const Recorded& r : recorded()) {
        const QString table = QLatin1String(r.table);
        // A listed table that exists needs at least three riwayat_ triggers; a missing table needs
        // none.
        if (columns.contains(table) && present.value(table) < 3)
            return false;
    }
    return true;
}

} // namespace talwen::History
