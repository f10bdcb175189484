/*
 * Exercises the demo data generator end to end against test databases. initTestCase runs the
 * generator once with a fixed seed, 80 families and two years, and most slots then query that
 * shared database with SQL, expecting counts, key formats and relations to match the rules the
 * program keeps. Helpers in the anonymous namespace turn statements into row lists or numbers,
 * describe every numbered key table as a KeyCase, and list statements that count orphaned rows, so
 * the data-driven slots and the extremes slot can reuse them. Other slots build their own
 * TestDatabase to check determinism by seed, refusal of filled databases, nothing left behind on
 * failure, and option validation.
 */
#include "data/dm.h"
#include "data/keys.h"
#include "data/passwords.h"
#include "demo/demodata.h"
#include "support/testdb.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

using namespace talwen;
using namespace talwen::test;

namespace {

// Family count of the main run; memberNumbers expects exactly this many families and samples the
// first, middle and last of them.
constexpr int kFamilies = 80;
// Seed of the main run. sameSeedSameCongregation and the forced run in
// refusesFilledDatabaseUnlessForced compare fingerprints with the main database, so they only
// agree while they use this seed with the default family count.
constexpr std::uint64_t kSeed = 7;

// Builds generator options for two years; families defaults to kFamilies, and every other field
// keeps the value demo::Options starts with, so force stays off unless a caller sets it.
demo::Options options(std::uint64_t seed, int families = kFamilies) {
    demo::Options o;
    o.families = families;
    o.years = 2;
    o.seed = seed;
    return o;
}

// Runs a statement and returns every result row as a list of its column values, in the order the
// server returns them. A failing statement calls qFatal, which ends the whole test process instead
// of failing one slot, so a broken SQL string stops the run. A query with no rows gives an empty
// list.
QList<QVariantList> rows(TDM* dm, const QString& statement) {
    QSqlQuery q(dm->database());
    if (!q.exec(statement))
        qFatal("%s: %s", qPrintable(statement), qPrintable(q.lastError().text()));
    QList<QVariantList> out;
    while (q.next()) {
        QVariantList row;
        // The width comes from the current record, so each row holds as many values as the SELECT
        // lists.
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        out << row;
    }
    return out;
}

// Reads the statement's first value through dm->scalar as a 64-bit integer; QVariant::toLongLong
// gives 0 for a NULL or a value it cannot convert.
qint64 count(TDM* dm, const QString& statement) {
    return dm->scalar(statement).toLongLong();
}

// A fingerprint of everything the demo writes, row order aside. The row numbers the server gives
// (id) and the salted password hashes differ between two runs by nature and are left out.
QString fingerprint(TDM* dm) {
    QStringList parts;
    // The fingerprint covers the generator's content tables plus the user and access tables, which
    // the generator also fills.
    QStringList tables = demo::Generator::contentTables();
    tables << "user"
           << "hak_akses";
    for (const QString& table : tables) {
        QStringList columns;
        // Columns come from information_schema for the current database in their declared order,
        // leaving out id, row_id and pswd, so the string built per row depends only on stored
        // values that a fixed seed reproduces.
        for (const QVariantList& c :
             rows(dm, QString("SELECT column_name FROM information_schema.columns "
                              "WHERE table_schema = DATABASE() AND table_name = '%1' "
                              "AND column_name NOT IN ('id','row_id','pswd') ORDER BY ordinal_position")
                          .arg(table)))
            columns << QString("IFNULL(`%1`,'~')").arg(c[0].toString());
        // COUNT plus the sum of each row's CRC32 does not depend on row order: two rows hashing to
        // 5 and 9 give 2 and 14 whichever comes first. COALESCE turns the NULL sum of an empty
        // table into 0.
        const QVariantList sum =
            rows(dm, QString("SELECT COUNT(*), COALESCE(SUM(CRC32(CONCAT_WS('|',%1))),0) FROM `%2`")
                         .arg(columns.join(','), table))
                .first();
        // Each table contributes "name:rows:sum", and the parts are joined in the fixed table
        // order, so two fingerprints compare as plain strings.
        parts << QString("%1:%2:%3").arg(table, sum[0].toString(), sum[1].toString());
    }
    return parts.join(' ');
}

// The same rules as the daily category assignment, in its order of evaluation.
QString ministry(int age, const QString& nikah, const QString& sex) {
    // bySex is computed first because two branches return it; a sex other than "Wanita" or "Pria"
    // makes those branches give an empty string.
    const QString bySex = sex == "Wanita" ? "PKP" : sex == "Pria" ? "PKB" : "";
    if (age <= 12)
        return "PA";
    if (age <= 17)
        return "PT";
    if (age <= 35 && nikah == "BELUM")
        return "GP";
    // This check must stay ahead of the 36–59 branch. Otherwise an unmarried member aged 40 would
    // get bySex instead of "GP". Unmarried members aged 46 to 59 still fall through to bySex.
    if (age >= 36 && age <= 45 && nikah == "BELUM")
        return "GP";
    if (age >= 36 && age <= 59)
        return bySex;
    // Example: age 30, "SUDAH", "Pria" passes the first three checks and returns "PKB". Age 60
    // returns "PKLU" whatever the marriage status.
    if (age <= 35 && nikah == "SUDAH")
        return bySex;
    if (age >= 60)
        return "PKLU";
    // Reached only for ages up to 35 whose nikah is neither "BELUM" nor "SUDAH"; verifyCategories
    // treats the empty result as a failure.
    return "";
}

// One numbered table: where its counter and its saving day sit in the key.
struct KeyCase {
    // Used as the data row tag in keys and as the failure message in extremes.
    const char* name;
    // pattern must match the whole key: every pattern here is anchored with ^ and $.
    QString table, column, pattern;
    // counterLength also picks the expected first counter in verifyKeys: 10000 for five digits,
    // 100000 for six, 1000000 for anything else.
    int counterPos, counterLength; // 1-based
    int datePos;                   // 1-based position of DDMMYYYY in the key, 0: none
    // Read next to the key. When datePos is 0, this column's day is the one the counter order is
    // checked against.
    QString dateColumn;
    QString relation; // how the key's day relates to dateColumn: "=", ">=", "<=" or ""
    // Builds the program's key rule for a given day; nextCounter turns it into the counter the
    // program would hand out next.
    std::function<KeyRule(const QDate& today)> next;
};

// Built once on first call and shared by keys_data, keys and extremes. Positions follow from the
// patterns. In "REG-" keys the counter starts at 5 and the date at 11, right after the dash at 10.
// In worship keys the three-character prefix puts the date at 4 to 11, and the counter at 13.
// Receipt keys place the date at 28, after seven digits, a slash, an eight-character text, a
// slash, a nine-character period and a slash.
const std::vector<KeyCase>& keyCases() {
    static const std::vector<KeyCase> cases{
        {"family", "header_kk", "nik", "^NK-[0-9]{5}$", 4, 5, 0, "tgl_input_daftar", "",
         [](const QDate&) {
             return Keys::family();
         }},
        {"registration", "registrasi", "no_reg", "^REG-[0-9]{5}-[0-9]{8}$", 5, 5, 11, "tgl_reg", "=",
         [](const QDate& d) {
             return Keys::registration(d);
         }},
        {"baptism", "daftar_baptis", "no_reg", "^[0-9]{5}/[0-9]{8}/BPT$", 1, 5, 7, "tgl_pelaksanaan", "<=",
         [](const QDate& d) {
             return Keys::baptism(d);
         }},
        {"catechism", "daftar_katekisasi_sidi", "no_reg", "^[0-9]{5}/[0-9]{8}/KTS$", 1, 5, 7,
         "tgl_pelaksanaan", "<=",
         [](const QDate& d) {
             return Keys::catechism(d);
         }},
        {"marriage", "daftar_nikah", "no_reg", "^[0-9]{5}/[0-9]{8}/NKH$", 1, 5, 7, "tgl_pemberkatan", "<=",
         [](const QDate& d) {
             return Keys::marriage(d);
         }},
        {"attestation", "attestasi", "no_att", "^[0-9]{6}/[0-9]{8}/ATT$", 1, 6, 8, "tgl", "=",
         [](const QDate& d) {
             return Keys::attestation(d);
         }},
        {"elder term", "majelis", "nimp", "^MJ-[0-9]{5}-[12]$", 4, 5, 0, "tgl_mulai", "",
         [](const QDate&) {
             // Both suffix digits share one counter sequence here, since verifyKeys sorts all
             // majelis rows together and requires consecutive counters across them.
             return Keys::elderTerm("Wanita");
         }},
        {"sunday", "ibadah_minggu", "kode", "^IM-[0-9]{8}-[0-9]{5}$", 13, 5, 4, "tgl", ">=",
         [](const QDate& d) {
             return Keys::worship("IM-", d);
         }},
        {"sector", "ibadah_sektor", "kode", "^IS-[0-9]{8}-[0-9]{5}$", 13, 5, 4, "tgl", ">=",
         [](const QDate& d) {
             return Keys::worship("IS-", d);
         }},
        {"ministry", "ibadah_pelkat", "kode", "^IP-[0-9]{8}-[0-9]{5}$", 13, 5, 4, "tgl", ">=",
         [](const QDate& d) {
             return Keys::worship("IP-", d);
         }},
        {"thanksgiving", "ibadah_syukur", "kode", "^IY-[0-9]{8}-[0-9]{5}$", 13, 5, 4, "tgl", ">=",
         [](const QDate& d) {
             return Keys::worship("IY-", d);
         }},
        {"feast", "ibadah_hariraya_gerejawi", "kode", "^IG-[0-9]{8}-[0-9]{5}$", 13, 5, 4, "tgl", ">=",
         [](const QDate& d) {
             return Keys::worship("IG-", d);
         }},
        {"mpag", "mpag", "no_kwitansi", "^[0-9]{7}/MPAG-MRV/[0-9]{4}-[0-9]{4}/[0-9]{8}$", 1, 7, 28,
         "tgl_bayar", "=",
         [](const QDate& d) {
             // The period text passed here must match the one the generator wrote, or the receipt
             // keys would fall outside the rule.
             return Keys::mpagReceipt("2024-2025", d);
         }},
        {"loan", "pinjam_barang", "no_blanko", "^[0-9]{5}/[0-9]{8}/PBA$", 1, 5, 7, "tgl", "=",
         [](const QDate& d) {
             return Keys::loanForm(d);
         }},
    };
    return cases;
}

// Checks one KeyCase against its table. A failing QVERIFY or QCOMPARE in this helper only returns
// from it, so a caller that loops over cases must test QTest::currentTestFailed itself, as
// extremes does.
void verifyKeys(TDM* dm, const KeyCase& c, const QDate& today) {
    const QList<QVariantList> keys =
        rows(dm, QString("SELECT %1, %2 FROM %3").arg(c.column, c.dateColumn, c.table));
    // An empty table fails here, before numbered.first() below could be reached on an empty list.
    QVERIFY2(!keys.isEmpty(), qPrintable(c.table + " holds no rows"));
    const QRegularExpression format(c.pattern);
    QList<QPair<qint64, QDate>> numbered; // counter, day of the key (or of the row)
    for (const QVariantList& row : keys) {
        const QString key = row[0].toString();
        QVERIFY2(format.match(key).hasMatch(), qPrintable(key));
        const QDate rowDay = row[1].toDate();
        QDate keyDay = rowDay;
        if (c.datePos > 0) {
            // The 8 characters at datePos are parsed as day, month, year. A malformed date gives
            // an invalid QDate and fails the next check, as does a day after the generator's
            // today.
            keyDay = QDate::fromString(key.mid(c.datePos - 1, 8), "ddMMyyyy");
            QVERIFY2(keyDay.isValid() && keyDay <= today, qPrintable(key));
            // "=" needs the key's day to equal the row's day. ">=" lets a service be saved on or
            // after the day it was held. "<=" needs baptisms, confirmations and weddings to be
            // saved on or before the event.
            if (c.relation == "=")
                QVERIFY2(keyDay == rowDay, qPrintable(key));
            else if (c.relation == ">=")
                QVERIFY2(keyDay >= rowDay, qPrintable(key + " saved before the service"));
            else if (c.relation == "<=")
                QVERIFY2(keyDay <= rowDay, qPrintable(key + " saved after the event"));
        }
        // The counter is cut out as text and converted, so a leading digit run like "10002"
        // becomes 10002.
        numbered << qMakePair(key.mid(c.counterPos - 1, c.counterLength).toLongLong(), keyDay);
    }
    // Sorting pairs orders by counter first and by day only on equal counters, which the gap check
    // then rules out.
    std::sort(numbered.begin(), numbered.end());
    const qint64 start = numbered.first().first;
    // The smallest counter must be the start value for its width, so a table whose numbering began
    // anywhere else fails.
    QCOMPARE(start, c.counterLength == 5 ? 10000 : c.counterLength == 6 ? 100000 : 1000000);
    for (int i = 1; i < numbered.size(); ++i) {
        // Counters 10000, 10001, 10002 pass. A duplicate or a gap, such as 10000, 10002, breaks
        // this comparison at the first mismatch.
        QCOMPARE(numbered[i].first, start + i);
        // Along counter order the days may only stay or grow, so a later number never carries an
        // earlier saving day.
        QVERIFY2(numbered[i].second >= numbered[i - 1].second, "numbers follow the saving day");
    }
    // The program's next number must follow the last generated one: three rows starting at 10000
    // require 10003.
    QCOMPARE(nextCounter(dm, c.next(today)), start + numbered.size());
}

void verifyCategories(TDM* dm) {
    // Age is the difference of calendar years, not the exact age, and the expected category is
    // derived from that same figure.
    const QList<QVariantList> members =
        rows(dm, "SELECT nij, YEAR(CURDATE()) - YEAR(tgl_lahir), nikah, sex, pelkat FROM detail_kk");
    for (const QVariantList& m : members) {
        const QString expected = ministry(m[1].toInt(), m[2].toString(), m[3].toString());
        QVERIFY2(!expected.isEmpty(), qPrintable(m[0].toString() + " gets no category from the rules"));
        QVERIFY2(m[4].toString() == expected,
                 qPrintable(QString("%1 (age %2, %3, %4): %5, rules give %6")
                                .arg(m[0].toString(), m[1].toString(), m[2].toString(), m[3].toString(),
                                     m[4].toString(), expected)));
    }
    // ministry can return six non-empty values (PA, PT, GP, PKP, PKB, PKLU), so 6 means every one
    // of them has living members.
    QCOMPARE(count(dm, "SELECT COUNT(DISTINCT pelkat) FROM detail_kk WHERE sts_hidup = 'Hidup'"), 6);
    // Sector numbers 1 to 5 and 6 to 10 must each hold at least one living member.
    QVERIFY(count(dm, "SELECT COUNT(*) FROM detail_kk WHERE sts_hidup = 'Hidup' AND sekpel BETWEEN 1 AND 5") >
            0);
    QVERIFY(
        count(dm, "SELECT COUNT(*) FROM detail_kk WHERE sts_hidup = 'Hidup' AND sekpel BETWEEN 6 AND 10") >
        0);
}

// Statements that count rows pointing at nothing, or master rows without their details.
const std::vector<std::pair<const char*, QString>>& orphanQueries() {
    // Each statement counts violating rows; references and extremes require 0 for every entry.
    // Registrations must match a member on nij, nik and input day. An elder term's last digit must
    // be 1 for a "Pria" member and 2 otherwise. Officers must fall inside their term's start and
    // end days. Group rows must agree with the term's id. The join to gereja on 1 = 1 pairs each
    // confirmation with every church row. Weddings need a confirmed man and a confirmed woman and
    // a stored photo.
    static const std::vector<std::pair<const char*, QString>> list{
        {"members of a family", "SELECT COUNT(*) FROM detail_kk d LEFT JOIN header_kk h ON h.nik = d.nik "
                                "WHERE h.nik IS NULL"},
        {"families with members", "SELECT COUNT(*) FROM header_kk h WHERE NOT EXISTS "
                                  "(SELECT 1 FROM detail_kk d WHERE d.nik = h.nik)"},
        {"registrations",
         "SELECT COUNT(*) FROM registrasi r LEFT JOIN detail_kk d "
         "ON d.nij = r.nij AND d.nik = r.nik AND d.tgl_input = r.tgl_reg WHERE d.nij IS NULL"},
        {"elder terms", "SELECT COUNT(*) FROM majelis m LEFT JOIN detail_kk d ON d.nij = m.nij "
                        "WHERE d.nij IS NULL OR (m.sts_aktif = 'Aktif' AND d.sts_hidup <> 'Hidup') "
                        "OR RIGHT(m.nimp,1) <> IF(d.sex = 'Pria','1','2')"},
        {"board seats",
         "SELECT COUNT(*) FROM phmj p LEFT JOIN majelis m ON m.nimp = p.nimp WHERE m.nimp IS NULL"},
        {"elder groups", "SELECT COUNT(*) FROM majelis_group g LEFT JOIN majelis m ON m.nimp = g.nimp "
                         "WHERE m.nimp IS NULL OR m.id <> g.id OR m.sts_aktif <> 'Aktif'"},
        {"sunday officers", "SELECT COUNT(*) FROM ibadah_minggu_detail x "
                            "LEFT JOIN ibadah_minggu i ON i.kode = x.kode "
                            "LEFT JOIN majelis m ON m.nimp = x.nimp WHERE i.kode IS NULL OR m.nimp IS NULL "
                            "OR i.tgl NOT BETWEEN m.tgl_mulai AND m.tgl_selesai"},
        {"sunday services with officers", "SELECT COUNT(*) FROM ibadah_minggu i WHERE NOT EXISTS "
                                          "(SELECT 1 FROM ibadah_minggu_detail x WHERE x.kode = i.kode)"},
        {"feast officers", "SELECT COUNT(*) FROM ibadah_hariraya_gerejawi_detail x "
                           "LEFT JOIN ibadah_hariraya_gerejawi i ON i.kode = x.kode "
                           "LEFT JOIN majelis m ON m.nimp = x.nimp WHERE i.kode IS NULL OR m.nimp IS NULL "
                           "OR i.tgl NOT BETWEEN m.tgl_mulai AND m.tgl_selesai"},
        {"meeting places", "SELECT COUNT(*) FROM ibadah_pelkat_detail x LEFT JOIN ibadah_pelkat i "
                           "ON i.kode = x.kode WHERE i.kode IS NULL"},
        {"services with places", "SELECT COUNT(*) FROM ibadah_pelkat i WHERE NOT EXISTS "
                                 "(SELECT 1 FROM ibadah_pelkat_detail x WHERE x.kode = i.kode)"},
        {"sector liturgists", "SELECT COUNT(*) FROM ibadah_sektor s WHERE "
                              "(s.liturgos <> '' AND s.liturgos NOT IN (SELECT nimp FROM majelis)) "
                              "OR (s.pkt <> '' AND s.pkt NOT IN (SELECT nimp FROM majelis))"},
        {"sector coordinators are elders",
         "SELECT COUNT(*) FROM ibadah_sektor s WHERE s.validasi <> '' AND "
         "s.validasi NOT IN (SELECT nij FROM majelis WHERE pswd IS NOT NULL)"},
        {"followers", "SELECT COUNT(*) FROM attestasi_detail x LEFT JOIN attestasi a "
                      "ON a.no_att = x.no_att WHERE a.no_att IS NULL"},
        {"receipt lines",
         "SELECT COUNT(*) FROM mpag_detail x LEFT JOIN mpag m ON m.no_kwitansi = x.no_kwitansi "
         "LEFT JOIN detail_kk d ON d.nij = x.nij WHERE m.no_kwitansi IS NULL OR d.nij IS NULL"},
        {"receipts with lines", "SELECT COUNT(*) FROM mpag m WHERE NOT EXISTS "
                                "(SELECT 1 FROM mpag_detail x WHERE x.no_kwitansi = m.no_kwitansi)"},
        {"loan lines", "SELECT COUNT(*) FROM pinjam_barang_detail x LEFT JOIN pinjam_barang p "
                       "ON p.no_blanko = x.no_blanko WHERE p.no_blanko IS NULL"},
        {"internal baptisms", "SELECT COUNT(*) FROM daftar_baptis b LEFT JOIN detail_kk d ON d.nij = b.nij "
                              "WHERE b.internal_eksternal = 'Internal' AND (d.nij IS NULL "
                              "OR d.baptis <> 'SUDAH' OR d.tgl_baptis <> b.tgl_pelaksanaan "
                              "OR d.tmpt_baptis <> 'ORNA Marvosta KELPAS' COLLATE utf8mb4_bin "
                              // a member marked baptised has the registration recorded as done
                              "OR COALESCE(b.validasi, '') <> 'Sudah')"},
        {"confirmations",
         "SELECT COUNT(*) FROM daftar_katekisasi_sidi k LEFT JOIN detail_kk d ON d.nij = k.nij "
         "LEFT JOIN gereja g ON 1 = 1 WHERE k.internal_eksternal = 'Internal' AND "
         "(d.nij IS NULL OR (k.validasi = 'Sudah' AND d.tmpt_sidi <> g.nama_gereja))"},
        {"weddings", "SELECT COUNT(*) FROM daftar_nikah n LEFT JOIN detail_kk p ON p.nij = n.nij_pria "
                     "LEFT JOIN detail_kk w ON w.nij = n.nij_wanita WHERE p.nij IS NULL OR w.nij IS NULL "
                     "OR p.sex <> 'Pria' OR w.sex <> 'Wanita' OR p.sidi <> 'SUDAH' OR w.sidi <> 'SUDAH' "
                     "OR n.foto IS NULL"},
    };
    return list;
}

} // namespace

// QtTest runs the private slots in declaration order. m_db and m_result are set once by
// initTestCase and read by most slots; slots that need a different database declare a local
// TestDatabase, which lives until the slot returns.
class TestDemo : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Filled by the main run; its today field is the reference day for the key checks.
    demo::Result m_result;

    // Forwards to m_db, so it requires initTestCase to have created the database first.
    TDM* dm() const { return m_db->dm(); }

private slots:
    // QtTest calls this before every other slot; if the generator run fails, this slot fails and
    // QtTest runs none of the remaining test functions.
    void initTestCase() {
        m_db = std::make_unique<TestDatabase>();
        demo::Generator generator(dm());
        QString error;
        QVERIFY2(generator.run(options(kSeed), &m_result, &error), qPrintable(error));
    }

    // Every key has the program's format, the counters run without gaps from the start value,
    // the counter order follows the saving day in the key, and the program's numbering goes on
    // right after the last generated key.
    void keys_data() {
        // The row carries an index rather than a KeyCase because addColumn needs a type QMetaType
        // knows; the case name becomes the row tag.
        QTest::addColumn<int>("index");
        for (int i = 0; i < static_cast<int>(keyCases().size()); ++i)
            QTest::newRow(keyCases()[static_cast<std::size_t>(i)].name) << i;
    }
    void keys() {
        QFETCH(int, index);
        // Each row checks one key table against the main run's today.
        verifyKeys(dm(), keyCases()[static_cast<std::size_t>(index)], m_result.today);
    }

    // Member numbers carry the family's digits and count on within each family.
    void memberNumbers() {
        // SUBSTRING positions 4 to 8 hold the family digits in both nik and nij, and positions 10
        // to 14 hold the member counter. SUM over the boolean comparison counts the members whose
        // digits match their family's.
        const QList<QVariantList> families =
            rows(dm(), "SELECT h.nik, COUNT(d.nij), SUM(SUBSTRING(d.nij,4,5) = SUBSTRING(h.nik,4,5)), "
                       "MIN(SUBSTRING(d.nij,10,5)), MAX(SUBSTRING(d.nij,10,5)) "
                       "FROM header_kk h JOIN detail_kk d ON d.nik = h.nik GROUP BY h.nik");
        QCOMPARE(families.size(), kFamilies);
        for (const QVariantList& f : families) {
            const int members = f[1].toInt();
            // Every family must have between two and six members.
            QVERIFY2(members >= 2 && members <= 6, qPrintable(f[0].toString()));
            // The number of matching members must equal the member count, so every member of the
            // family carries the family's digits.
            QCOMPARE(f[2].toInt(), members);
            // MIN compares the counters as text, which suffices for fixed-width digits; the first
            // member must be numbered 10000.
            QCOMPARE(f[3].toString(), QString("10000"));
            // With four members the counters must run 10000 to 10003, so the maximum is 10000 + 4
            // - 1.
            QCOMPARE(f[4].toInt(), 10000 + members - 1);
        }
        // Samples the first, middle and last family (indices 0, 40 and 79).
        for (int i : {0, kFamilies / 2, kFamilies - 1}) {
            const QString nik = families[i][0].toString();
            // The program's next member number for that family follows the last one: four members
            // give 10004.
            QCOMPARE(nextCounter(dm(), Keys::member(nik)), 10000 + families[i][1].toLongLong());
        }
        QCOMPARE(
            count(dm(), "SELECT COUNT(*) FROM detail_kk WHERE nij NOT REGEXP '^NJ-[0-9]{5}[.][0-9]{5}$'"), 0);
    }

    // Every member carries the category the daily assignment would give on the server's day,
    // and the living members fill all six ministries in both regions.
    void categoryMinistries() { verifyCategories(dm()); }

    // The member rows keep the register's rules: word sets, zero dates, full names, and dates
    // that follow each other.
    void memberRows_data() {
        // Each row is a statement counting member rows that break one rule; memberRows expects 0
        // for each.
        QTest::addColumn<QString>("violations");
        QTest::newRow("word sets")
            << "SELECT COUNT(*) FROM detail_kk WHERE sex NOT IN ('Pria','Wanita') "
               "OR baptis NOT IN ('SUDAH','BELUM') OR sidi NOT IN ('SUDAH','BELUM') "
               "OR nikah NOT IN ('SUDAH','BELUM') "
               "OR sts_hidup NOT IN ('Hidup','Meninggal','Attestasi') "
               "OR id_card NOT IN ('KTP','SIM','PASSPORT') OR gol_darah NOT IN ('A','B','AB','O') "
               "OR pend_akhir NOT IN ('SD','SMP','SMA','DIPLOMA','S1','S2','S3','NON') "
               "OR suku_bangsa NOT IN ('WNI','WNA') OR sekpel NOT BETWEEN 1 AND 10 "
               "OR sts_kel NOT IN ('Kepala Keluarga','Suami','Istri','Anak','Cucu','Kakak',"
               "'Adik','Orang Tua','Keponakan','Lainnya')";
        // The two booleans differ when exactly one side holds, so an unbaptised member with a real
        // date and a baptised member with the zero date both count.
        QTest::newRow("zero date exactly when not baptised")
            << "SELECT COUNT(*) FROM detail_kk WHERE (baptis = 'BELUM') <> (tgl_baptis = '1899-12-30')";
        QTest::newRow("zero date exactly when not confirmed")
            << "SELECT COUNT(*) FROM detail_kk WHERE (sidi = 'BELUM') <> (tgl_sidi = '1899-12-30')";
        QTest::newRow("zero date exactly when not married")
            << "SELECT COUNT(*) FROM detail_kk WHERE (nikah = 'BELUM') <> (tgl_nikah = '1899-12-30')";
        // A member who is not dead must have neither a death date nor a place of death.
        QTest::newRow("death only for the dead") << "SELECT COUNT(*) FROM detail_kk WHERE (sts_hidup = "
                                                    "'Meninggal') <> (tgl_meninggal <> '1899-12-30') "
                                                    "OR (sts_hidup <> 'Meninggal' AND tmpt_meninggal <> '')";
        // Confirmation needs baptism first, both in status and in date, and no birth, baptism or
        // input date may lie after the server's day.
        QTest::newRow("events after birth, none in the future")
            << "SELECT COUNT(*) FROM detail_kk WHERE (baptis = 'SUDAH' AND tgl_baptis < tgl_lahir) "
               "OR (sidi = 'SUDAH' AND (tgl_sidi < tgl_baptis OR baptis = 'BELUM')) "
               "OR (sts_hidup = 'Meninggal' AND tgl_meninggal < tgl_lahir) OR tgl_lahir > CURDATE() "
               "OR tgl_baptis > CURDATE() OR tgl_input > CURDATE()";
        // The literal pieces put one space on each side of the middle name, so an empty middle
        // name leaves two adjacent spaces. The binary collation makes the uppercase check
        // case-sensitive, where a case-insensitive collation would treat mixed case as equal.
        QTest::newRow("full name with two spaces for no middle name")
            << "SELECT COUNT(*) FROM detail_kk WHERE nama_gabung <> CONCAT(nama_dpn,' ',nama_tengah,' "
               "',nama_blkg) "
               "OR nama_dpn <> UPPER(nama_dpn) COLLATE utf8mb4_bin";
        // Every member must carry the same sector and address as the family head row.
        QTest::newRow("members share their family's sector and address")
            << "SELECT COUNT(*) FROM detail_kk d JOIN header_kk h ON h.nik = d.nik "
               "WHERE d.sekpel <> h.sekpel OR d.alamat <> h.alamat";
        QTest::newRow("family titles")
            << "SELECT COUNT(*) FROM header_kk WHERE bpk_ibu_sdr NOT IN ('BPK','IBU','SDR','SDRi')";
    }
    void memberRows() {
        QFETCH(QString, violations);
        // Each violation statement must count no rows.
        QCOMPARE(count(dm(), violations), 0);
    }

    void someMembersHaveNoMiddleNameAndOwnPhotos() {
        // The generator must produce at least one member with no middle name, and that member's
        // full name must hold the two adjacent spaces.
        QVERIFY(
            count(dm(), "SELECT COUNT(*) FROM detail_kk WHERE nama_tengah = '' AND nama_gabung LIKE '%  %'") >
            0);
        // Counts members whose photo equals a row of foto_default.
        const qint64 defaultPhoto =
            count(dm(), "SELECT COUNT(*) FROM detail_kk d, foto_default f WHERE d.foto = f.foto");
        const qint64 members = count(dm(), "SELECT COUNT(*) FROM detail_kk");
        // More than half the members keep the default photo, yet not all do: with 300 members the
        // count must lie between 151 and 299.
        QVERIFY(defaultPhoto > members / 2);
        QVERIFY(defaultPhoto < members);
        // every photo is a JPEG
        QCOMPARE(
            count(dm(), "SELECT COUNT(*) FROM detail_kk WHERE foto IS NULL OR HEX(LEFT(foto,3)) <> 'FFD8FF'"),
            0);
        QCOMPARE(
            count(dm(), "SELECT COUNT(*) FROM header_kk WHERE foto IS NULL OR HEX(LEFT(foto,3)) <> 'FFD8FF'"),
            0);
    }

    // Every detail row has its master row, and every reference points at a stored row.
    void references_data() {
        // One row per orphan statement, tagged with its description.
        QTest::addColumn<QString>("orphans");
        for (const auto& [name, query] : orphanQueries())
            QTest::newRow(name) << query;
    }
    void references() {
        QFETCH(QString, orphans);
        QCOMPARE(count(dm(), orphans), 0);
    }

    // Stored totals equal the sums of their lines.
    void totals() {
        // The table must hold rows, because the inner joins below would find no violations in an
        // empty table. Services or receipts without any lines are not checked here; the orphan
        // checks cover them.
        QVERIFY(count(dm(), "SELECT COUNT(*) FROM ibadah_pelkat") > 0);
        // A service's stored collection and thanksgiving totals must equal the sums of its lines.
        QCOMPARE(
            count(dm(),
                  "SELECT COUNT(*) FROM ibadah_pelkat i JOIN (SELECT kode, SUM(kolekte) k, SUM(syukur) s "
                  "FROM ibadah_pelkat_detail GROUP BY kode) x ON x.kode = i.kode "
                  "WHERE i.total_kolekte <> x.k OR i.total_syukur <> x.s"),
            0);
        // A receipt's stored total must equal the sum of its lines.
        QCOMPARE(
            count(dm(),
                  "SELECT COUNT(*) FROM mpag m JOIN (SELECT no_kwitansi, SUM(nominal) t FROM mpag_detail "
                  "GROUP BY no_kwitansi) x ON x.no_kwitansi = m.no_kwitansi WHERE m.total_nominal <> x.t"),
            0);
        // a meeting place occurs once per service
        QCOMPARE(count(dm(), "SELECT COUNT(*) FROM (SELECT kode FROM ibadah_pelkat_detail "
                             "GROUP BY kode, wilayah, tempat, kelas HAVING COUNT(*) > 1) x"),
                 0);
    }

    // Validations name the elders on duty at P1 and P5, P1 only after P5, and duty positions
    // occur once per service.
    void validations_data() {
        // The Sunday and feast tables share one layout, so one slot checks both master and detail
        // pairs.
        QTest::addColumn<QString>("master");
        QTest::addColumn<QString>("detail");
        QTest::newRow("sunday") << "ibadah_minggu"
                                << "ibadah_minggu_detail";
        QTest::newRow("feast") << "ibadah_hariraya_gerejawi"
                               << "ibadah_hariraya_gerejawi_detail";
    }
    void validations() {
        QFETCH(QString, master);
        QFETCH(QString, detail);
        // validasi_1 must name the P1 officer of the same service, and validasi_2 the P5 officer.
        // A service with validasi_1 set but validasi_2 empty also counts, because P1 signs only
        // after P5.
        QCOMPARE(
            count(dm(), QString("SELECT COUNT(*) FROM %1 i WHERE (i.validasi_1 <> '' AND i.validasi_1 NOT IN "
                                "(SELECT nimp FROM %2 x WHERE x.kode = i.kode AND x.petugas = 'P1')) "
                                "OR (i.validasi_2 <> '' AND i.validasi_2 NOT IN "
                                "(SELECT nimp FROM %2 x WHERE x.kode = i.kode AND x.petugas = 'P5')) "
                                "OR (i.validasi_1 <> '' AND i.validasi_2 = '')")
                            .arg(master, detail)),
            0);
        // Each duty position may occur at most once per service code.
        QCOMPARE(count(dm(), QString("SELECT COUNT(*) FROM (SELECT kode FROM %1 GROUP BY kode, petugas "
                                     "HAVING COUNT(*) > 1) x")
                                 .arg(detail)),
                 0);
        // most of them are final, the last weeks may still wait
        QVERIFY(count(dm(), QString("SELECT COUNT(*) FROM %1 WHERE validasi_1 <> ''").arg(master)) >
                count(dm(), QString("SELECT COUNT(*) FROM %1").arg(master)) / 2);
    }

    // Members who moved away did so by an outgoing attestation, and the other way round.
    void attestationsMatchTheRegister() {
        // Without at least one attestation, the checks below would pass trivially.
        QVERIFY(count(dm(), "SELECT COUNT(*) FROM attestasi") > 0);
        // A member marked "Attestasi" must appear in an outgoing attestation, either as its main
        // person in nij_nik or as a follower in attestasi_detail.
        QCOMPARE(
            count(
                dm(),
                "SELECT COUNT(*) FROM detail_kk d WHERE d.sts_hidup = 'Attestasi' AND NOT EXISTS "
                "(SELECT 1 FROM attestasi a WHERE a.sts_att = 'KELUAR' AND a.nij_nik = d.nij) AND NOT EXISTS "
                "(SELECT 1 FROM attestasi a JOIN attestasi_detail x ON x.no_att = a.no_att "
                "WHERE a.sts_att = 'KELUAR' AND x.nij = d.nij)"),
            0);
        // Every outgoing attestation must name an existing member whose status is "Attestasi".
        QCOMPARE(count(dm(), "SELECT COUNT(*) FROM attestasi a LEFT JOIN detail_kk d ON d.nij = a.nij_nik "
                             "WHERE a.sts_att = 'KELUAR' AND (d.nij IS NULL OR d.sts_hidup <> 'Attestasi')"),
                 0);
        // Incoming attestations carry the text 'Jemaat Masuk' instead of a member number, and
        // sector 0.
        QCOMPARE(count(dm(), "SELECT COUNT(*) FROM attestasi WHERE sts_att = 'MASUK' "
                             "AND (nij_nik <> 'Jemaat Masuk' OR sekpel <> 0)"),
                 0);
    }

    // Passwords and PINs are stored as the program stores them: hashed, and they work.
    void passwordsAndPins() {
        // LIMIT 1 without ORDER BY takes whichever active elder the server returns first, so the
        // check below must hold for any of them.
        const QString pin =
            dm()->scalar("SELECT pswd FROM majelis WHERE sts_aktif = 'Aktif' LIMIT 1").toString();
        QVERIFY(Passwords::isHash(pin));
        QVERIFY(Passwords::verify(pin, "12345").ok);
        // A wrong PIN must fail, which shows that verify rejects a mismatch instead of accepting
        // anything.
        QVERIFY(!Passwords::verify(pin, "54321").ok);
        const QString password =
            dm()->scalar("SELECT pswd FROM user WHERE username = 'sekretariat'").toString();
        QVERIFY(Passwords::isHash(password));
        QVERIFY(Passwords::verify(password, "demo").ok);
        // Nine users must each join a user category.
        QCOMPARE(
            count(dm(), "SELECT COUNT(*) FROM user u JOIN kategori_user k ON k.id_kategori = u.id_kategori"),
            9);
        // Exactly one yearly theme is active.
        QCOMPARE(count(dm(), "SELECT COUNT(*) FROM tema_tahunan WHERE aktif = 'Ya'"), 1);
        // Access rights cover nine distinct categories.
        QCOMPARE(count(dm(), "SELECT COUNT(DISTINCT id_kategori) FROM hak_akses"), 9);
    }

    // One presiding pastor; terms that ended carry their reason; the board and the groups are
    // made of terms as the windows make them.
    void officers() {
        // Exactly one active pastor holds the "KMJ" office.
        QCOMPARE(count(dm(), "SELECT COUNT(*) FROM pendeta WHERE jabatan = 'KMJ' AND sts_aktif = 'Aktif'"),
                 1);
        QVERIFY(count(dm(), "SELECT COUNT(*) FROM vikaris WHERE sts_aktif = 'Aktif'") > 0);
        QVERIFY(count(dm(), "SELECT COUNT(*) FROM mhs_praktek") > 0);
        QVERIFY(count(dm(), "SELECT COUNT(*) FROM majelis WHERE sts_aktif = 'Selesai'") > 0);
        QVERIFY(count(dm(), "SELECT COUNT(*) FROM majelis WHERE sts_aktif = 'Aktif'") > 0);
        // The end reason must be set exactly when a term has ended; periode must read the start
        // year, a dash and the end year; every term needs a PIN; the office must be "Pnt" or
        // "Dkn".
        QCOMPARE(
            count(
                dm(),
                "SELECT COUNT(*) FROM majelis WHERE (sts_aktif = 'Selesai') <> (alasan_selesai IS NOT NULL) "
                "OR periode <> CONCAT(YEAR(tgl_mulai),'-',YEAR(tgl_selesai)) OR pswd IS NULL "
                "OR pnt_dkn NOT IN ('Pnt','Dkn')"),
            0);
        // Board seats must use the listed offices and statuses and the same periode form as elder
        // terms.
        QCOMPARE(count(dm(),
                       "SELECT COUNT(*) FROM phmj WHERE jabatan NOT IN ('Ketua I','Ketua II','Ketua III',"
                       "'Ketua IV','Ketua V','Sekretaris Umum','Sekretaris I','Sekretaris II',"
                       "'Bendahara Umum','Bendahara I') OR sts_aktif NOT IN ('Aktif','Selesai') "
                       "OR periode <> CONCAT(YEAR(tgl_mulai),'-',YEAR(tgl_selesai))"),
                 0);
        // every active term is in a group; groups 1..N differ by at most one elder and one deacon
        QCOMPARE(count(dm(), "SELECT COUNT(*) FROM majelis m WHERE m.sts_aktif = 'Aktif' AND NOT EXISTS "
                             "(SELECT 1 FROM majelis_group g WHERE g.nimp = m.nimp)"),
                 0);
        // For each office, group sizes must differ by at most one: sizes 3, 4, 4 pass, while 3 and
        // 5 fail.
        for (const QString office : {"Pnt", "Dkn"}) {
            const QVariantList sizes =
                rows(dm(),
                     QString("SELECT MIN(n), MAX(n), COUNT(*), MAX(grup) FROM (SELECT g.grup, COUNT(*) n "
                             "FROM majelis_group g JOIN majelis m ON m.nimp = g.nimp WHERE m.pnt_dkn = '%1' "
                             "GROUP BY g.grup) x")
                         .arg(office))
                    .first();
            QVERIFY2(sizes[1].toInt() - sizes[0].toInt() <= 1, qPrintable(office));
        }
    }

    // A fresh database with the same seed must give the main fingerprint, and a seed one higher
    // must give a different one. The runs pass nullptr because no result is read.
    void sameSeedSameCongregation() {
        TestDatabase again;
        demo::Generator generator(again.dm());
        QString error;
        QVERIFY2(generator.run(options(kSeed), nullptr, &error), qPrintable(error));
        QCOMPARE(fingerprint(again.dm()), fingerprint(dm()));

        TestDatabase other;
        demo::Generator otherGenerator(other.dm());
        QVERIFY2(otherGenerator.run(options(kSeed + 1), nullptr, &error), qPrintable(error));
        QVERIFY(fingerprint(other.dm()) != fingerprint(dm()));
    }

    // A database that holds data is left alone unless the user forces the demo; forced, the
    // demo replaces it completely.
    void refusesFilledDatabaseUnlessForced() {
        // The first run fills a new database with 20 families and its own seed, so a later run has
        // something to refuse.
        TestDatabase db;
        demo::Generator generator(db.dm());
        QString error;
        QVERIFY2(generator.run(options(kSeed + 5, 20), nullptr, &error), qPrintable(error));
        const QString before = fingerprint(db.dm());

        // An unforced run on the filled database must fail, give the family count and the force
        // option in its message, and leave the fingerprint unchanged.
        QVERIFY(!generator.run(options(kSeed), nullptr, &error));
        QVERIFY2(error.contains("20 keluarga") && error.contains("--force"), qPrintable(error));
        QCOMPARE(fingerprint(db.dm()), before);

        // a database with only a church record is not empty either
        TestDatabase churchOnly;
        // A single church row is enough to make the generator refuse; afterwards the family table
        // must still be empty.
        churchOnly.exec("INSERT INTO gereja(nama_gereja) VALUES ('GEREJA KAMI')");
        demo::Generator second(churchOnly.dm());
        QVERIFY(!second.run(options(kSeed), nullptr, &error));
        QVERIFY2(error.contains("gereja: 1 baris"), qPrintable(error));
        QCOMPARE(count(churchOnly.dm(), "SELECT COUNT(*) FROM header_kk"), 0);

        // Forced with the main seed, the run must produce exactly the main database's fingerprint,
        // so nothing of the 20-family data may remain, including users and access rights.
        demo::Options forced = options(kSeed);
        forced.force = true;
        QVERIFY2(generator.run(forced, nullptr, &error), qPrintable(error));
        QCOMPARE(fingerprint(db.dm()), fingerprint(dm()));
    }

    // A run that fails half-way leaves the database as it was.
    void failureWritesNothing() {
        // Dropping a column makes the run fail at the loan lines.
        TestDatabase db;
        // the loan lines come last; without this column their insert fails
        db.exec("ALTER TABLE pinjam_barang_detail DROP COLUMN kondisi_kembali");
        demo::Generator generator(db.dm());
        QString error;
        // The run must fail and name the missing column in its error.
        QVERIFY(!generator.run(options(kSeed, 20), nullptr, &error));
        QVERIFY2(error.contains("kondisi_kembali"), qPrintable(error));
        // Every content table and the demo user must be empty afterwards, so nothing written
        // earlier in the run remains.
        for (const QString& table : demo::Generator::contentTables())
            QVERIFY2(count(db.dm(), "SELECT COUNT(*) FROM " + table) == 0, qPrintable(table));
        QCOMPARE(count(db.dm(), "SELECT COUNT(*) FROM user WHERE username = 'sekretariat'"), 0);
    }

    // The smallest congregation over one year and a small one over ten years keep the same rules.
    void extremes_data() {
        // 10 families and 10 years are the outer accepted values; rejectsBadOptions shows that 9
        // families and 11 years are refused.
        QTest::addColumn<int>("families");
        QTest::addColumn<int>("years");
        QTest::newRow("10 families, 1 year") << 10 << 1;
        QTest::newRow("30 families, 10 years") << 30 << 10;
    }
    void extremes() {
        QFETCH(int, families);
        QFETCH(int, years);
        TestDatabase db;
        demo::Options o = options(kSeed, families);
        o.years = years;
        demo::Generator generator(db.dm());
        demo::Result result;
        QString error;
        QVERIFY2(generator.run(o, &result, &error), qPrintable(error));
        QCOMPARE(count(db.dm(), "SELECT COUNT(*) FROM header_kk"), families);
        // The earliest Sunday service must fall in today's year minus the year count, so the
        // history spans the requested years.
        QCOMPARE(count(db.dm(), "SELECT YEAR(MIN(tgl)) FROM ibadah_minggu"), result.today.year() - years);
        verifyCategories(db.dm());
        for (const KeyCase& c : keyCases()) {
            // a small congregation may go a year without a wedding or a move
            if (c.table == "daftar_nikah" || c.table == "attestasi") {
                // These two tables may be empty in a small run; an empty table is skipped, since
                // verifyKeys would fail on it.
                if (count(db.dm(), "SELECT COUNT(*) FROM " + c.table) == 0)
                    continue;
            }
            verifyKeys(db.dm(), c, result.today);
            // verifyKeys only returns on failure, so the loop stops here and names the failing
            // case.
            if (QTest::currentTestFailed())
                QFAIL(c.name);
        }
        // Every orphan statement must find no rows in this database too; the description is the
        // failure message.
        for (const auto& [name, query] : orphanQueries())
            QVERIFY2(count(db.dm(), query) == 0, name);
    }

    void rejectsBadOptions_data() {
        // Each row holds the options and the option name the error must mention.
        QTest::addColumn<int>("families");
        QTest::addColumn<int>("years");
        QTest::addColumn<QString>("message");
        QTest::newRow("too few families") << 9 << 2 << "--families";
        QTest::newRow("too many families") << 80001 << 2 << "--families";
        QTest::newRow("no years") << 50 << 0 << "--years";
        QTest::newRow("too many years") << 50 << 11 << "--years";
    }
    void rejectsBadOptions() {
        QFETCH(int, families);
        QFETCH(int, years);
        QFETCH(QString, message);
        demo::Options o = options(kSeed, families);
        o.years = years;
        // validate must name the bad option, and run must refuse with the same name and write
        // nothing, not even the church row.
        QVERIFY(demo::validate(o).contains(message));
        TestDatabase db;
        demo::Generator generator(db.dm());
        QString error;
        QVERIFY(!generator.run(o, nullptr, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        QCOMPARE(count(db.dm(), "SELECT COUNT(*) FROM gereja"), 0);
    }
};

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDemo)
#include "tst_demo.moc"
