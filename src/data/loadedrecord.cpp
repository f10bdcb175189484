/*
 * Tells whether a record's stored rows changed after a window loaded them, by comparing SHA-256
 * digests. rowsDigest hashes each row of one table for a key and combines the row hashes in sorted
 * order. LoadedRecord::digest joins the master table's digest with those of its parts. take and
 * retake store a key with its digest, and verifySave, verifyDelete and verifyShownRow read the
 * rows again with FOR UPDATE and throw Refused on any difference.
 */
#include "loadedrecord.h"

#include "dm.h"
#include "query.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>

namespace talwen {

namespace {

// One value as bytes that tell NULL, empty text and every kind apart.
void addValue(QCryptographicHash& hash, const QVariant& value) {
    // NULL writes its own marker and no length, so it never hashes like a value, not even like
    // empty text, which writes the value marker with length 0.
    if (value.isNull()) {
        hash.addData(QByteArrayView("\x01N", 2));
        return;
    }
    QByteArray bytes;
    switch (value.metaType().id()) {
    case QMetaType::QByteArray:
        bytes = value.toByteArray();
        break;
    case QMetaType::QDate:
        bytes = value.toDate().toString(Qt::ISODate).toUtf8();
        break;
    case QMetaType::QTime:
        bytes = value.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toUtf8();
        break;
    case QMetaType::QDateTime:
        bytes = value.toDateTime().toString(Qt::ISODateWithMs).toUtf8();
        break;
    // Seventeen significant digits hold any double exactly, so two different doubles never give
    // the same text.
    case QMetaType::Double:
        bytes = QByteArray::number(value.toDouble(), 'g', 17);
        break;
    default:
        bytes = value.toString().toUtf8();
        break;
    }
    // The byte length before the bytes keeps a value's end unambiguous, so "ab" then "c" does not
    // hash like "a" then "bc".
    const QByteArray length = QByteArray::number(bytes.size());
    hash.addData(QByteArrayView("\x01V", 2));
    hash.addData(length);
    hash.addData(QByteArrayView(":", 1));
    hash.addData(bytes);
}

// The digest of every row of `table` whose keyColumn holds key, independent of the rows' order.
// With shown, the columns it holds count with its values (the master row only).
QByteArray rowsDigest(const QString& table, const QString& keyColumn, const QString& key, bool lock,
                      const TQuery* shown, int* rows) {
    TQuery q(QStringLiteral("QLoadedRecord"), DM);
    q.setSql({QStringLiteral("select * from ") + table,
              QStringLiteral("where ") + keyColumn + QStringLiteral("=:key") +
                  (lock ? QStringLiteral(" for update") : QString())});
    q.setText(QStringLiteral("key"), key);
    q.open();
    *rows = q.recordCount();
    const QStringList names = q.fieldNames();
    QList<QByteArray> digests;
    for (int row = 0; row < q.recordCount(); ++row) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (int column = 0; column < names.size(); ++column) {
            hash.addData(names.at(column).toUtf8());
            // With shown, every column it also has takes the value of its current row in place of
            // the stored one. Only columns it lacks count with their stored values.
            const int at = shown ? shown->fieldIndex(names.at(column)) : -1;
            addValue(hash, at >= 0 ? shown->value(shown->recNo(), at) : q.value(row, column));
        }
        digests << hash.result();
    }
    // Sorting makes the result independent of the order in which the server returns rows. The
    // table name and row count also go into the final hash.
    std::sort(digests.begin(), digests.end());
    QCryptographicHash all(QCryptographicHash::Sha256);
    all.addData(table.toUtf8());
    all.addData(QByteArray::number(digests.size()));
    for (const QByteArray& d : std::as_const(digests))
        all.addData(d);
    return all.result();
}

} // namespace

LoadedRecord::LoadedRecord(QString table, QString keyColumn, QList<RecordPart> parts)
    : m_table(std::move(table))
    , m_keyColumn(std::move(keyColumn))
    , m_parts(std::move(parts)) {}

QString LoadedRecord::changedText() {
    return QStringLiteral("Data ini sudah diubah di workstation lain sejak dibuka. Buka kembali datanya "
                          "sebelum menyimpan.");
}

QString LoadedRecord::deletedText() {
    return QStringLiteral("Data ini sudah dihapus di workstation lain sejak dibuka. Data tidak disimpan.");
}

QString LoadedRecord::changedBeforeDeleteText() {
    return QStringLiteral("Data ini sudah diubah atau dihapus di workstation lain sejak ditampilkan. "
                          "Tampilkan kembali datanya sebelum menghapus.");
}

// Returns empty when the master table has no row for key. A part without rows still adds a digest
// of its table name and a count of zero.
QByteArray LoadedRecord::digest(const QString& key, bool lock, const TQuery* shown) const {
    int rows = 0;
    const QByteArray master = rowsDigest(m_table, m_keyColumn, key, lock, shown, &rows);
    if (rows == 0)
        return {};
    QCryptographicHash all(QCryptographicHash::Sha256);
    all.addData(master);
    for (const RecordPart& part : m_parts)
        all.addData(rowsDigest(part.table, part.keyColumn, key, lock, nullptr, &rows));
    return all.result();
}

void LoadedRecord::take(const QString& key, const TQuery* shown) {
    // A shown query with no current row, or without the key column, cannot stand for this record,
    // so only the stored values are used.
    if (shown && (shown->recNo() < 0 || shown->fieldIndex(m_keyColumn) < 0))
        shown = nullptr;
    m_digest = digest(key, false, shown);
    // When nothing is stored for key, the record counts as not loaded.
    m_key = m_digest.isEmpty() ? QString() : key;
}

void LoadedRecord::forget() {
    m_key.clear();
    m_digest.clear();
}

void LoadedRecord::verifySave(const QString& key) const {
    // A key the window did not load is not checked here.
    if (!isLoaded() || key != m_key)
        return;
    // The rows are read FOR UPDATE, so another transaction cannot change them before this one
    // ends. The writes that follow therefore build on exactly what was compared.
    const QByteArray now = digest(key, true, nullptr);
    if (now.isEmpty())
        throw Refused(deletedText());
    if (now != m_digest)
        throw Refused(changedText());
}

void LoadedRecord::verifyDelete(const QString& key) const {
    if (!isLoaded() || key != m_key)
        return;
    // For a delete, a changed record and a deleted one give the same answer: any difference,
    // including an empty digest, refuses it.
    if (digest(key, true, nullptr) != m_digest)
        throw Refused(changedBeforeDeleteText());
}

void LoadedRecord::retake(const QString& key) {
    // This runs without a lock and after the transaction's own writes, so the digest matches what
    // was just saved and a second save from the same window is not refused.
    m_digest = digest(key, false, nullptr);
    m_key = m_digest.isEmpty() ? QString() : key;
}

void LoadedRecord::verifyShownRow(const QString& table, const QString& keyColumn, const QString& key,
                                  const TQuery* shown) {
    int rows = 0;
    // The first read locks the row and gives its stored digest. The second read substitutes the
    // shown values and is compared against it.
    const QByteArray stored = rowsDigest(table, keyColumn, key, true, nullptr, &rows);
    if (rows == 0)
        throw Refused(changedBeforeDeleteText());
    // The stored row with the shown columns put in: equal only when every shown column is.
    if (rowsDigest(table, keyColumn, key, false, shown, &rows) != stored)
        throw Refused(changedBeforeDeleteText());
}

} // namespace talwen
