/*
 * Writes the tab-separated result lines each stress worker prints, reads them back into reports,
 * and checks the database those workers wrote against them. recordKinds says, for each kind of
 * save, which master table holds it, how the save is found again and how each of its detail rows
 * becomes one line of text; the checks use it both to look saves up and to compare lines.
 * checkDatabase runs six checks through one Reader, which collects every failed statement.
 * everySaveOnce must run before ownLinesOnly and totalsMatchLines, because it fills the map from
 * each reported save to the key actually stored. Each check returns an Outcome, and checkDatabase
 * turns them into report lines and one pass or fail answer.
 */
#include "stresscheck.h"

#include "data/dm.h"
#include "data/keys.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <functional>

namespace talwen::stress {

const QList<RecordKind>& recordKinds() {
    // Built once on first call, so the reference returned here and the pointers recordKind hands
    // out stay valid for the rest of the run. Fields follow RecordKind's order: name, table,
    // keyColumn, tagColumn, detailTable, detailKey, detailLine. An empty tagColumn (mpag) means
    // the save is found by its key, and an empty detailTable means there are no lines to compare.
    // The member kind's lines are the no_reg values of its registrasi rows.
    static const QList<RecordKind> kinds{
        {"family", "header_kk", "nik", "nama_kk", {}, {}, {}},
        {"member", "detail_kk", "nij", "nama_dpn", "registrasi", "nij", "no_reg"},
        {"mpag",
         "mpag",
         "no_kwitansi",
         {},
         "mpag_detail",
         "no_kwitansi",
         "concat(nij,' ',cast(nominal as signed))"},
        {"loan", "pinjam_barang", "no_blanko", "keperluan", "pinjam_barang_detail", "no_blanko",
         "concat(sts_pinjam,' ',nama_barang,' ',qty)"},
        {"sunday", "ibadah_minggu", "kode", "tema_kotbah", "ibadah_minggu_detail", "kode",
         "concat(petugas,' ',nimp)"},
        {"baptism", "daftar_baptis", "no_reg", "nama_baptis", {}, {}, {}},
        {"catechism", "daftar_katekisasi_sidi", "no_reg", "nama_sidi", {}, {}, {}},
        {"marriage", "daftar_nikah", "no_reg", "nama_pria", {}, {}, {}},
        {"attestation", "attestasi", "no_att", "nama", "attestasi_detail", "no_att", "nama"},
    };
    return kinds;
}

// Linear search by name; the first match wins, and an unknown name gives nullptr, which the checks
// report as a fault or skip.
const RecordKind* recordKind(const QString& name) {
    for (const RecordKind& k : recordKinds()) {
        if (k.name == name)
            return &k;
    }
    return nullptr;
}

QString workerUser(int worker) {
    // The index is zero-padded to two digits, so worker 3 gives "stress-w03"; an index of 100 or
    // more is not cut and gives "stress-w100". everySaveOnce counts rows by the shared prefix
    // "stress-w".
    return QStringLiteral("stress-w%1").arg(worker, 2, 10, QLatin1Char('0'));
}

// ------------------------------------------------------------------------------ result files

QString savedLine(const SavedRecord& r) {
    // Gives six tab-separated fields, with the detail lines joined by '|', for example "SAVED",
    // "mpag", "STRESS W01 S0002", the key, "2403" and "a|b". readReport takes a SAVED line only
    // when it splits into exactly six fields.
    return QStringList{QStringLiteral("SAVED"),       r.kind, r.tag, r.key, QString::number(r.total),
                       r.lines.join(QLatin1Char('|'))}
        .join(QLatin1Char('\t'));
}

QString failedLine(const QString& kind, const QString& tag, const QString& message) {
    QString oneLine = message;
    // Tabs and newlines become spaces so that the message stays on one line and the line splits
    // into exactly the four fields readReport accepts.
    oneLine.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringList{QStringLiteral("FAILED"), kind, tag, oneLine}.join(QLatin1Char('\t'));
}

// With 5 retries and 2 deadlocks this gives "FINISHED\t5\t2".
QString finishedLine(long long retries, long long deadlocks) {
    return QStringLiteral("FINISHED\t%1\t%2").arg(retries).arg(deadlocks);
}

// The report is not cleared first: saves and failures are appended to whatever it already holds. A
// line whose first field is unknown, or whose field count does not fit its type, is skipped
// without an error. finished becomes true only when a FINISHED line is read, so a worker that
// stopped early keeps false, and everySaveSucceeded reports that.
bool readReport(const QString& path, int worker, WorkerReport* report, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    report->worker = worker;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(QLatin1Char('\t'));
        if (f.value(0) == QLatin1String("SAVED") && f.size() == 6) {
            SavedRecord r;
            r.worker = worker;
            r.kind = f[1];
            r.tag = f[2];
            r.key = f[3];
            // A field that is not a number reads as 0.
            r.total = f[4].toLongLong();
            // Splitting an empty string would give one empty line rather than none, so an empty
            // field is read as an empty list, which is what savedLine wrote for a save with no
            // lines.
            r.lines = f[5].isEmpty() ? QStringList() : f[5].split(QLatin1Char('|'));
            report->saves << r;
        } else if (f.value(0) == QLatin1String("FAILED") && f.size() == 4) {
            ++report->failed;
            report->failures << QStringLiteral("%1 %2: %3").arg(f[1], f[2], f[3]);
        } else if (f.value(0) == QLatin1String("FINISHED") && f.size() == 3) {
            report->finished = true;
            report->retries = f[1].toLongLong();
            report->deadlocks = f[2].toLongLong();
        }
    }
    return true;
}

// ------------------------------------------------------------------------------ the checks

namespace {

// Reads rows of a statement with values bound in order; the statement must not fail.
class Reader {
public:
    explicit Reader(TDM* dm)
        : m_dm(dm) {}

    // Each call prepares a new forward-only query on the TDM's database and binds the values in
    // order to its '?' placeholders. Every column of every row comes back as text. When the
    // statement fails, the statement and the error text go into m_errors and the result is empty,
    // so the check sees no rows; checkDatabase later turns each error into a failure, so a failed
    // query cannot let a check pass.
    QList<QStringList> rows(const QString& statement, const QVariantList& values = {}) {
        QSqlQuery q(m_dm->database());
        q.setForwardOnly(true);
        q.prepare(statement);
        for (const QVariant& v : values)
            q.addBindValue(v);
        QList<QStringList> out;
        if (!q.exec()) {
            m_errors << QStringLiteral("%1: %2").arg(statement, q.lastError().text());
            return out;
        }
        while (q.next()) {
            QStringList row;
            // Every column is taken, so a row has as many strings as the statement selects.
            for (int c = 0; c < q.record().count(); ++c)
                row << q.value(c).toString();
            out << row;
        }
        return out;
    }
    // Only the first column of each row is kept. For a count(*) whose statement failed the list is
    // empty, and value(0).toLongLong() then gives 0.
    QStringList column(const QString& statement, const QVariantList& values = {}) {
        QStringList out;
        for (const QStringList& row : rows(statement, values))
            out << row.value(0);
        return out;
    }
    QStringList errors() const { return m_errors; }

private:
    TDM* m_dm;
    QStringList m_errors;
};

// The outcome of one check: what it looked at and the first few faults it found.
struct Outcome {
    // title heads the report line; looked is the number of things the check examined. Every fault
    // is kept, and checkDatabase prints only the first ten.
    QString title;
    qint64 looked = 0;
    QStringList faults;
    void fault(const QString& text) { faults << text; }
};

// Every numbered key series: the rule that reads a key's counter, and where the keys live.
struct KeySeries {
    QString label;
    QString table;
    QString column;
    // Empty when a counter must be unique across the whole table; otherwise counters are compared
    // only among rows with the same value here, as NIJ counters are within one NIK.
    QString groupColumn;
    // Builds the KeyRule for the group value of a row; counterInKey uses it to find the counter
    // inside a key.
    std::function<KeyRule(const QString& group)> rule;
};

QList<KeySeries> keySeries() {
    // The same fixed date is passed to every rule builder that takes one.
    const QDate any(2000, 1, 1);
    QList<KeySeries> series{
        {"NIK",
         "header_kk",
         "nik",
         {},
         [](const QString&) {
             return Keys::family();
         }},
        {"NIJ", "detail_kk", "nij", "nik",
         [](const QString& nik) {
             return Keys::member(nik);
         }},
        {"No.Registrasi",
         "registrasi",
         "no_reg",
         {},
         [any](const QString&) {
             return Keys::registration(any);
         }},
        {"Baptis",
         "daftar_baptis",
         "no_reg",
         {},
         [any](const QString&) {
             return Keys::baptism(any);
         }},
        {"Katekisasi",
         "daftar_katekisasi_sidi",
         "no_reg",
         {},
         [any](const QString&) {
             return Keys::catechism(any);
         }},
        {"Nikah",
         "daftar_nikah",
         "no_reg",
         {},
         [any](const QString&) {
             return Keys::marriage(any);
         }},
        {"Attestasi",
         "attestasi",
         "no_att",
         {},
         [any](const QString&) {
             return Keys::attestation(any);
         }},
        {"NIMP",
         "majelis",
         "nimp",
         {},
         [](const QString&) {
             return Keys::elderTerm(QStringLiteral("Pria"));
         }},
        {"Kwitansi MPAG",
         "mpag",
         "no_kwitansi",
         {},
         [any](const QString&) {
             return Keys::mpagReceipt(QStringLiteral("2000-2001"), any);
         }},
        {"Blanko Pinjam",
         "pinjam_barang",
         "no_blanko",
         {},
         [any](const QString&) {
             return Keys::loanForm(any);
         }},
    };
    // The five worship series take their table and column from the rule itself. The label drops
    // the trailing '-', so "IM-" becomes "Ibadah IM".
    for (const char* prefix : {"IM-", "IS-", "IP-", "IY-", "IG-"}) {
        const KeyRule r = Keys::worship(QString::fromLatin1(prefix), any);
        series << KeySeries{QStringLiteral("Ibadah ") + QString::fromLatin1(prefix).chopped(1),
                            r.table,
                            r.column,
                            {},
                            [prefix, any](const QString&) {
                                return Keys::worship(QString::fromLatin1(prefix), any);
                            }};
    }
    return series;
}

// Reads every key of every series, with the literal '' as the group when a series has none, so
// that all its rows share one group. A key whose counter cannot be read (a negative result) is a
// fault. Otherwise the id "group#counter" must be new; for two NIJs under the same NIK that both
// carry counter 7, the second one gives a fault naming both keys. The check covers every row in
// these tables, not only the workers' rows.
Outcome noDuplicateKeys(Reader& db) {
    Outcome o{QStringLiteral("no duplicate key in any numbered series"), 0, {}};
    for (const KeySeries& s : keySeries()) {
        const QString group = s.groupColumn.isEmpty() ? QStringLiteral("''") : s.groupColumn;
        QHash<QString, QString> seen; // group + counter -> key
        for (const QStringList& row :
             db.rows(QStringLiteral("select %1, %2 from %3").arg(s.column, group, s.table))) {
            const KeyRule rule = s.rule(row.value(1));
            const qint64 counter = counterInKey(rule, row.value(0));
            ++o.looked;
            if (counter < 0) {
                o.fault(QStringLiteral("%1 %2 carries no counter").arg(s.label, row.value(0)));
                continue;
            }
            const QString id = row.value(1) + QLatin1Char('#') + QString::number(counter);
            if (seen.contains(id))
                o.fault(QStringLiteral("%1 counter %2 twice: %3 and %4")
                            .arg(s.label)
                            .arg(counter)
                            .arg(seen.value(id), row.value(0)));
            // Always overwrites, so a later duplicate of the same id is reported against the most
            // recent key seen.
            seen.insert(id, row.value(0));
        }
    }
    return o;
}

// Finds each reported save: exactly one row, with the key the window showed, written by its
// workstation; and no row of a workstation that no report names.
Outcome everySaveOnce(Reader& db, const QList<WorkerReport>& reports,
                      QHash<const SavedRecord*, QString>* keys) {
    // For each reported save, a kind with a tag column is looked up by its tag, otherwise by its
    // key. Exactly one row must come back; its key must match the one the window showed, when the
    // worker recorded one, and its username must be the worker's. Only saves found exactly once go
    // into keys, so the later checks skip the others.
    Outcome o{QStringLiteral("every save present exactly once"), 0, {}};
    QHash<QString, qint64> reported;
    for (const WorkerReport& w : reports) {
        for (const SavedRecord& r : w.saves) {
            const RecordKind* kind = recordKind(r.kind);
            ++o.looked;
            if (!kind) {
                o.fault(QStringLiteral("unknown kind %1").arg(r.kind));
                continue;
            }
            // Counted before the lookup, so a save that was not found still counts as reported for
            // the row comparison below.
            ++reported[kind->name];
            const bool byTag = !kind->tagColumn.isEmpty();
            const QList<QStringList> found =
                db.rows(QStringLiteral("select %1, username from %2 where %3 = ?")
                            .arg(kind->keyColumn, kind->table, byTag ? kind->tagColumn : kind->keyColumn),
                        {byTag ? r.tag : r.key});
            // Zero rows means the save is missing or its tag was lost; more than one means it was
            // stored twice.
            if (found.size() != 1) {
                o.fault(
                    QStringLiteral("%1 %2 (%3) stored %4 times").arg(r.kind, r.tag, r.key).arg(found.size()));
                continue;
            }
            const QString key = found[0].value(0);
            // An empty shown key means the worker did not record one (loans are found only by
            // their tag), so no comparison is made.
            if (!r.key.isEmpty() && key != r.key)
                o.fault(QStringLiteral("%1 %2 shown as %3 but stored as %4").arg(r.kind, r.tag, r.key, key));
            if (found[0].value(1) != workerUser(r.worker))
                o.fault(QStringLiteral("%1 %2 stored under user %3").arg(r.kind, key, found[0].value(1)));
            // The map is keyed by the save's address inside reports, so it only makes sense while
            // the same reports list is passed to the later checks, as checkDatabase does.
            keys->insert(&r, key);
        }
    }
    for (const RecordKind& kind : recordKinds()) {
        // Counts every row written under any stress user name, so a row from a save that no report
        // lists makes the count larger than the number reported.
        const qint64 stored =
            db.column(
                  QStringLiteral("select count(*) from %1 where username like 'stress-w%'").arg(kind.table))
                .value(0)
                .toLongLong();
        if (stored != reported.value(kind.name))
            o.fault(QStringLiteral("%1: %2 rows written by the workstations, %3 saves reported")
                        .arg(kind.table)
                        .arg(stored)
                        .arg(reported.value(kind.name)));
    }
    return o;
}

// Checks whole tables, not only the workers' rows. The two fixed links are family member to family
// and registration to member. Every other kind with a detail table adds its own link; registrasi
// is skipped because the member kind's link is the same as the second fixed one. The left join
// keeps detail rows whose key has no master row. A NULL key never matches, so it always counts and
// is shown as "(NULL)". With distinct, each orphaned key gives one fault, however many rows carry
// it.
Outcome everyDetailWithMaster(Reader& db) {
    Outcome o{QStringLiteral("every detail row with its master"), 0, {}};
    struct Link {
        QString detail, detailKey, master, masterKey;
    };
    QList<Link> links{{"detail_kk", "nik", "header_kk", "nik"}, {"registrasi", "nij", "detail_kk", "nij"}};
    for (const RecordKind& k : recordKinds()) {
        if (!k.detailTable.isEmpty() && k.detailTable != QLatin1String("registrasi"))
            links << Link{k.detailTable, k.detailKey, k.table, k.keyColumn};
    }
    for (const Link& l : links) {
        o.looked += db.column(QStringLiteral("select count(*) from %1").arg(l.detail)).value(0).toLongLong();
        const QStringList orphans = db.column(
            QStringLiteral("select distinct coalesce(d.%2,'(NULL)') from %1 d left join %3 m on m.%4 = d.%2 "
                           "where m.%4 is null")
                .arg(l.detail, l.detailKey, l.master, l.masterKey));
        for (const QString& key : orphans)
            o.fault(QStringLiteral("%1 rows of %2 %3 without their %4 row")
                        .arg(l.detail, l.detailKey, key, l.master));
    }
    return o;
}

// Only saves that have a detail table and a stored key are examined. The detail rows are read
// through the kind's detailLine expression, so an mpag line reads as "nij amount", the same text
// receipt() wrote. Both lists are sorted, which makes the order irrelevant but keeps repeated
// lines. A missing line, an extra line, for example one entered at another workstation, or a line
// entered twice all make the lists differ.
Outcome ownLinesOnly(Reader& db, const QList<WorkerReport>& reports,
                     const QHash<const SavedRecord*, QString>& keys) {
    Outcome o{QStringLiteral("every record holds exactly its own workstation's lines"), 0, {}};
    for (const WorkerReport& w : reports) {
        for (const SavedRecord& r : w.saves) {
            const RecordKind* kind = recordKind(r.kind);
            if (!kind || kind->detailTable.isEmpty() || !keys.contains(&r))
                continue;
            ++o.looked;
            QStringList stored = db.column(QStringLiteral("select %1 from %2 where %3 = ?")
                                               .arg(kind->detailLine, kind->detailTable, kind->detailKey),
                                           {keys.value(&r)});
            QStringList expected = r.lines;
            stored.sort();
            expected.sort();
            if (stored != expected)
                o.fault(QStringLiteral("%1 %2 holds [%3], workstation %4 entered [%5]")
                            .arg(r.kind, keys.value(&r), stored.join(QStringLiteral(", ")))
                            .arg(r.worker)
                            .arg(expected.join(QStringLiteral(", "))));
        }
    }
    return o;
}

Outcome totalsMatchLines(Reader& db, const QList<WorkerReport>& reports,
                         const QHash<const SavedRecord*, QString>& keys) {
    Outcome o{QStringLiteral("every total equals the sum of its lines"), 0, {}};
    // Covers every receipt in mpag. Both the total and the sum of its lines are cast to signed, so
    // the two compare as integer text; a receipt with no lines sums to 0 through coalesce.
    const QList<QStringList> receipts =
        db.rows(QStringLiteral("select m.no_kwitansi, cast(m.total_nominal as signed), "
                               "cast(coalesce((select sum(d.nominal) from mpag_detail d where d.no_kwitansi "
                               "= m.no_kwitansi),0) as signed) "
                               "from mpag m"));
    QHash<QString, qint64> stored;
    for (const QStringList& row : receipts) {
        ++o.looked;
        stored.insert(row.value(0), row.value(1).toLongLong());
        if (row.value(1) != row.value(2))
            o.fault(QStringLiteral("receipt %1 total %2, lines sum %3")
                        .arg(row.value(0), row.value(1), row.value(2)));
    }
    for (const WorkerReport& w : reports) {
        for (const SavedRecord& r : w.saves) {
            // stored.value gives 0 for a receipt that is not in mpag, so such a save shows a
            // stored total of 0.
            if (r.kind == QLatin1String("mpag") && keys.contains(&r) &&
                stored.value(keys.value(&r)) != r.total)
                o.fault(QStringLiteral("receipt %1 stored with total %2, the window showed %3")
                            .arg(keys.value(&r))
                            .arg(stored.value(keys.value(&r)))
                            .arg(r.total));
        }
    }
    return o;
}

Outcome everySaveSucceeded(const QList<WorkerReport>& reports) {
    Outcome o{QStringLiteral("every workstation finished and no save was refused"), 0, {}};
    for (const WorkerReport& w : reports) {
        // Counts saves and refused saves alike, so a worker with 40 saves and 2 refusals adds 42.
        o.looked += w.saves.size() + w.failed;
        if (!w.finished)
            o.fault(QStringLiteral("workstation %1 did not finish").arg(w.worker));
        for (const QString& f : w.failures)
            o.fault(QStringLiteral("workstation %1: %2").arg(w.worker).arg(f));
    }
    return o;
}

} // namespace

// everySaveSucceeded needs no database and can run first. everySaveOnce fills keys, which
// ownLinesOnly and totalsMatchLines read, so it must run before them.
bool checkDatabase(TDM* dm, const QList<WorkerReport>& reports, QStringList* out) {
    Reader db(dm);
    QHash<const SavedRecord*, QString> keys;
    QList<Outcome> outcomes;
    outcomes << everySaveSucceeded(reports) << noDuplicateKeys(db) << everySaveOnce(db, reports, &keys)
             << everyDetailWithMaster(db) << ownLinesOnly(db, reports, keys)
             << totalsMatchLines(db, reports, keys);
    bool ok = true;
    for (const Outcome& o : outcomes) {
        // The result stays false once any check has a fault.
        ok = ok && o.faults.isEmpty();
        out->append(
            QStringLiteral("%1 %2 (%3 looked at%4)")
                .arg(o.faults.isEmpty() ? QStringLiteral("[OK]    ") : QStringLiteral("[FAILED]"), o.title)
                .arg(o.looked)
                .arg(o.faults.isEmpty() ? QString() : QStringLiteral(", %1 faults").arg(o.faults.size())));
        // At most ten faults are printed per check; with 13 faults, the first ten follow and then
        // "... and 3 more".
        for (const QString& f : o.faults.mid(0, 10))
            out->append(QStringLiteral("           ") + f);
        if (o.faults.size() > 10)
            out->append(QStringLiteral("           ... and %1 more").arg(o.faults.size() - 10));
    }
    // Errors from statements come after all checks and always make the result false, even when
    // every check reported no faults.
    for (const QString& e : db.errors()) {
        ok = false;
        out->append(QStringLiteral("[FAILED] statement of the check: ") + e);
    }
    return ok;
}

} // namespace talwen::stress
