/*
 * Works out the next key of a numbered table and builds the key rules for each kind of record. A
 * KeyRule says where in the key text a fixed-width counter sits. highestIn asks the database for
 * the highest such counter in one table, nextCounter takes the largest over the rule's table and
 * its alsoIn tables, and keyFor turns a counter into key text and checks that it reads back. The
 * Keys functions only fill in rules and touch no database.
 */
#include "keys.h"

#include "dberror.h"
#include "dm.h"

#include <algorithm>

namespace talwen {

namespace {

// Returns the server's MAX, which is null when no row matches. For a worship key
// "IM-03032019-10000", counterPos 13 and counterLength 5 make SUBSTRING(kode, 13, 5) = "10000".
QVariant highestIn(TDM* dm, const KeyRule& rule, const QString& table) {
    // The highest counter, not the last row: a key whose counter is not all digits ("[Auto]")
    // takes no part, and keys whose text order differs from their counter order (worship keys
    // begin with the date) still continue from the highest number.
    QString statement = QStringLiteral("SELECT MAX(CAST(SUBSTRING(%1, %2, %3) AS UNSIGNED)) FROM %4 "
                                       "WHERE %1 LIKE :prefix AND SUBSTRING(%1, %2, %3) REGEXP :digits")
                            .arg(rule.column)
                            .arg(rule.counterPos)
                            .arg(rule.counterLength)
                            .arg(table);
    // The prefix has its '%' escaped so LIKE matches it literally, and a trailing '%' accepts any
    // rest. An empty prefix becomes '%' alone. The digits pattern needs exactly counterLength
    // digits, so "1000a" or a key too short to hold them takes no part.
    QVariantMap params{
        {QStringLiteral("prefix"),
         QString(rule.prefix).replace(QLatin1Char('%'), QLatin1String("\\%")) + QLatin1Char('%')},
        {QStringLiteral("digits"), QStringLiteral("^[0-9]{%1}$").arg(rule.counterLength)},
    };
    // Member numbers count per family: only rows whose group column equals groupValue take part,
    // so each family begins again at the start value.
    if (!rule.groupColumn.isEmpty()) {
        statement += QStringLiteral(" AND %1 = :grp").arg(rule.groupColumn);
        params.insert(QStringLiteral("grp"), rule.groupValue);
    }
    return dm->scalar(statement, params);
}

} // namespace

// Starts at rule.start and raises it to the highest stored counter + 1 of each table. If header_kk
// holds at most "NK-10004" and registrasi at most "NK-10007", the result is 10008. With no
// matching rows in either, it is 10000.
qint64 nextCounter(TDM* dm, const KeyRule& rule) {
    qint64 next = rule.start;
    for (const QString& table : QStringList{rule.table} + rule.alsoIn) {
        const QVariant highest = highestIn(dm, rule, table);
        if (highest.isNull())
            continue;
        bool ok = false;
        const qint64 value = highest.toLongLong(&ok);
        if (!ok)
            throw ConversionError(
                QStringLiteral("Maaf...Nomor terakhir '%1' bukan angka bulat").arg(highest.toString()));
        next = std::max(next, value + 1);
    }
    return next;
}

// Reads the counterLength digits at counterPos, or returns -1 when the prefix (compared without
// case) is absent, the position or length is below 1, the key is too short, or any of those
// characters is not a digit. For example, "NJ-10000.10003" with counterPos 10 gives 10003.
qint64 counterInKey(const KeyRule& rule, const QString& key) {
    if (!key.startsWith(rule.prefix, Qt::CaseInsensitive) || rule.counterPos < 1 || rule.counterLength < 1)
        return -1;
    const QStringView digits = QStringView(key).mid(rule.counterPos - 1);
    if (digits.size() < rule.counterLength)
        return -1;
    qint64 value = 0;
    for (const QChar c : digits.left(rule.counterLength)) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// A counter that has outgrown counterLength does not read back, so KeyOverflow is thrown. The
// family counter 100000 gives "NK-100000", whose five digits at position 4 read 10000, and the key
// is refused.
QString keyFor(const KeyRule& rule, qint64 counter) {
    const QString key = rule.format(counter);
    if (counterInKey(rule, key) != counter)
        throw KeyOverflow(
            QStringLiteral("Nomor baru untuk %1 tidak dapat dibuat: nomor urut %2 tidak muat dalam "
                           "%3 angka.")
                .arg(rule.table)
                .arg(counter)
                .arg(rule.counterLength));
    return key;
}

namespace Keys {

QString ddmmyyyy(const QDate& day) {
    return day.toString(QStringLiteral("ddMMyyyy"));
}

namespace {

// These keys have the counter first and no prefix, so any row whose first five characters are
// digits takes part, whatever its date or suffix.
KeyRule registrationForm(const QString& table, const QString& suffix, const QDate& day) {
    KeyRule r;
    r.table = table;
    r.column = QStringLiteral("no_reg");
    r.counterPos = 1;
    r.counterLength = 5;
    r.start = 10000;
    const QString date = ddmmyyyy(day);
    r.format = [date, suffix](qint64 n) {
        return QString::number(n) + QLatin1Char('/') + date + suffix;
    };
    return r;
}

} // namespace

// Registrasi is searched as well, so numbers kept there from deleted families are not issued
// again.
KeyRule family() {
    KeyRule r;
    r.table = QStringLiteral("header_kk");
    r.column = QStringLiteral("nik");
    r.prefix = QStringLiteral("NK-");
    r.counterPos = 4;
    r.alsoIn = {QStringLiteral("registrasi")};
    r.format = [](qint64 n) {
        return QStringLiteral("NK-") + QString::number(n);
    };
    return r;
}

// nik.mid(3, 5) takes the five digits after "NK-". Family "NK-10002" with counter 10000 gives
// "NJ-10002.10000", with the counter at position 10.
KeyRule member(const QString& nik) {
    KeyRule r;
    r.table = QStringLiteral("detail_kk");
    r.column = QStringLiteral("nij");
    r.prefix = QStringLiteral("NJ-");
    r.counterPos = 10;
    r.groupColumn = QStringLiteral("nik");
    r.groupValue = nik;
    r.alsoIn = {QStringLiteral("registrasi")};
    const QString familyDigits = nik.mid(3, 5);
    r.format = [familyDigits](qint64 n) {
        return QStringLiteral("NJ-") + familyDigits + QLatin1Char('.') + QString::number(n);
    };
    return r;
}

// "REG-" takes four characters, so the counter starts at position 5. The date comes after the
// counter and plays no part in the count.
KeyRule registration(const QDate& day) {
    KeyRule r;
    r.table = QStringLiteral("registrasi");
    r.column = QStringLiteral("no_reg");
    r.prefix = QStringLiteral("REG-");
    r.counterPos = 5;
    const QString date = ddmmyyyy(day);
    r.format = [date](qint64 n) {
        return QStringLiteral("REG-") + QString::number(n) + QLatin1Char('-') + date;
    };
    return r;
}

KeyRule baptism(const QDate& day) {
    return registrationForm(QStringLiteral("daftar_baptis"), QStringLiteral("/BPT"), day);
}

KeyRule catechism(const QDate& day) {
    return registrationForm(QStringLiteral("daftar_katekisasi_sidi"), QStringLiteral("/KTS"), day);
}

KeyRule marriage(const QDate& day) {
    return registrationForm(QStringLiteral("daftar_nikah"), QStringLiteral("/NKH"), day);
}

KeyRule attestation(const QDate& day) {
    KeyRule r;
    r.table = QStringLiteral("attestasi");
    r.column = QStringLiteral("no_att");
    r.counterPos = 1;
    r.counterLength = 6;
    r.start = 100000;
    const QString date = ddmmyyyy(day);
    r.format = [date](qint64 n) {
        return QString::number(n) + QLatin1Char('/') + date + QStringLiteral("/ATT");
    };
    return r;
}

// The sex changes only the suffix after the counter, so both sexes share one counter. Any value
// other than "Wanita" gets "-1".
KeyRule elderTerm(const QString& sex) {
    KeyRule r;
    r.table = QStringLiteral("majelis");
    r.column = QStringLiteral("nimp");
    r.prefix = QStringLiteral("MJ-");
    r.counterPos = 4;
    const QString suffix = sex == QLatin1String("Wanita") ? QStringLiteral("-2") : QStringLiteral("-1");
    r.format = [suffix](qint64 n) {
        return QStringLiteral("MJ-") + QString::number(n) + suffix;
    };
    return r;
}

// An unknown prefix throws DbError before any rule is built. The prefix (3 characters), the date
// (8) and '-' put the counter at position 13.
KeyRule worship(const QString& prefix, const QDate& day) {
    static const QHash<QString, QString> tables{
        {QStringLiteral("IM-"), QStringLiteral("ibadah_minggu")},
        {QStringLiteral("IS-"), QStringLiteral("ibadah_sektor")},
        {QStringLiteral("IP-"), QStringLiteral("ibadah_pelkat")},
        {QStringLiteral("IY-"), QStringLiteral("ibadah_syukur")},
        {QStringLiteral("IG-"), QStringLiteral("ibadah_hariraya_gerejawi")},
    };
    KeyRule r;
    r.table = tables.value(prefix);
    if (r.table.isEmpty())
        throw DbError(QStringLiteral("Kode ibadah tidak dikenal: %1").arg(prefix));
    r.column = QStringLiteral("kode");
    r.prefix = prefix;
    r.counterPos = 13;
    const QString head = prefix + ddmmyyyy(day) + QLatin1Char('-');
    r.format = [head](qint64 n) {
        return head + QString::number(n);
    };
    return r;
}

// The period and date come after the counter, so receipts of every period share one seven-digit
// counter that starts at 1000000.
KeyRule mpagReceipt(const QString& periode, const QDate& day) {
    KeyRule r;
    r.table = QStringLiteral("mpag");
    r.column = QStringLiteral("no_kwitansi");
    r.counterPos = 1;
    r.counterLength = 7;
    r.start = 1000000;
    const QString tail = QStringLiteral("/MPAG-MRV/") + periode + QLatin1Char('/') + ddmmyyyy(day);
    r.format = [tail](qint64 n) {
        return QString::number(n) + tail;
    };
    return r;
}

KeyRule loanForm(const QDate& day) {
    KeyRule r;
    r.table = QStringLiteral("pinjam_barang");
    r.column = QStringLiteral("no_blanko");
    r.counterPos = 1;
    const QString date = ddmmyyyy(day);
    r.format = [date](qint64 n) {
        return QString::number(n) + QLatin1Char('/') + date + QStringLiteral("/PBA");
    };
    return r;
}

} // namespace Keys
} // namespace talwen
