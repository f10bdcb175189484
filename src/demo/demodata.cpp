/*
 * Fills a database with a generated congregation for demonstration. It first validates the options
 * and refuses to write over existing content unless forced. Families, members, officers and photos
 * are then built in memory from the seed, and the hashes are computed once. Only after that does a
 * single transaction clear the old content and call the write steps, which share one Context and
 * record their row counts in it. A DbError or ConversionError leaves the transaction uncommitted,
 * so the database keeps its previous content and the caller gets a message.
 */
#include "demodata.h"

#include "bulkinsert.h"
#include "context.h"
#include "data/dberror.h"
#include "data/dm.h"
#include "data/passwords.h"
#include "data/transaction.h"

#include <QElapsedTimer>

namespace talwen::demo {

// An empty return means the options are acceptable; any other text is the message shown to the
// user.
QString validate(const Options& options) {
    if (options.families < 10 || options.families > kMaxFamilies)
        return QStringLiteral("Jumlah keluarga (--families) harus antara 10 dan %1.").arg(kMaxFamilies);
    if (options.years < 1 || options.years > 10)
        return QStringLiteral("Jumlah tahun (--years) harus antara 1 dan 10.");
    return {};
}

// These tables serve two purposes: counting existing content and, under --force, the tables that
// are emptied.
const QStringList& Generator::contentTables() {
    static const QStringList tables{
        "gereja",
        "foto_default",
        "tema_tahunan",
        "header_kk",
        "detail_kk",
        "registrasi",
        "daftar_baptis",
        "daftar_katekisasi_sidi",
        "daftar_nikah",
        "attestasi",
        "attestasi_detail",
        "pendeta",
        "vikaris",
        "mhs_praktek",
        "majelis",
        "phmj",
        "majelis_group",
        "ibadah_minggu",
        "ibadah_minggu_detail",
        "ibadah_sektor",
        "ibadah_pelkat",
        "ibadah_pelkat_detail",
        "ibadah_syukur",
        "ibadah_hariraya_gerejawi",
        "ibadah_hariraya_gerejawi_detail",
        "mpag",
        "mpag_detail",
        "pinjam_barang",
        "pinjam_barang_detail",
    };
    return tables;
}

Generator::Generator(TDM* dm)
    : m_dm(dm) {}

bool Generator::run(const Options& options, Result* result, QString* error) {
    const QString problem = validate(options);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    // Progress lines carry the elapsed time with one decimal: after 2345 ms the text "Keluarga" is
    // passed on as "[2.3 s] Keluarga".
    auto say = [this, &clock](const QString& text) {
        if (m_progress)
            m_progress(QStringLiteral("[%1 s] %2").arg(clock.elapsed() / 1000.0, 0, 'f', 1).arg(text));
    };

    try {
        // What is already there decides whether the demo may write at all.
        QStringList held;
        // Families are listed first and the other tables follow in list order. With 120 rows in
        // header_kk and 300 in registrasi, held reads "120 keluarga", "registrasi: 300 baris".
        for (const QString& table : contentTables()) {
            const qint64 n = m_dm->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
            if (n > 0 && table == QLatin1String("header_kk"))
                held.prepend(QStringLiteral("%1 keluarga").arg(n));
            else if (n > 0)
                held << QStringLiteral("%1: %2 baris").arg(table).arg(n);
        }
        if (!held.isEmpty() && !options.force) {
            // At most three entries are named. Five held entries give "a, b, c dan 2 tabel lain".
            QString what = held.mid(0, 3).join(QStringLiteral(", "));
            if (held.size() > 3)
                what += QStringLiteral(" dan %1 tabel lain").arg(held.size() - 3);
            if (error)
                *error = QStringLiteral("Database \"%1\" sudah berisi data (%2). Data demo tidak dibuat; "
                                        "pakai --force untuk mengganti isi database dengan data demo.")
                             .arg(m_dm->database().databaseName(), what);
            return false;
        }

        Context ctx;
        ctx.dm = m_dm;
        ctx.progress = say;
        ctx.root = Rng(options.seed);
        // The server's day, which the daily category assignment also counts ages from.
        ctx.span.today = m_dm->scalar(QStringLiteral("SELECT CURDATE()")).toDate();
        // The span starts on the first of the month the given number of years back. With today
        // 17/05/2024 and 3 years, back is 17/05/2021 and start is 01/05/2021.
        const QDate back = ctx.span.today.addYears(-options.years);
        ctx.span.start = QDate(back.year(), back.month(), 1);

        say(QStringLiteral("Menyusun %1 keluarga (seed %2, %3 tahun sampai %4)")
                .arg(options.families)
                .arg(options.seed)
                .arg(options.years)
                .arg(ctx.span.today.toString(QStringLiteral("dd/MM/yyyy"))));
        ctx.c = buildCongregation(ctx.root.fork("congregation"), options.families, ctx.span);
        ctx.o = buildOfficers(ctx.root.fork("officers"), ctx.c, ctx.span);
        ctx.photos = PhotoPool::make(ctx.root.fork("pictures"), kPortraits);
        for (const QByteArray& jpeg : ctx.photos.portraits)
            ctx.portraitLiterals.push_back(lit::blob(jpeg));
        // Argon2id is slow on purpose: one hash each, shared by every account and every term.
        ctx.passwordHash = Passwords::hash(kDemoPassword);
        ctx.pinHash = Passwords::hash(kDemoPin);

        // The transaction opens only after the in-memory building and hashing, so it covers just
        // the deletes and writes. If anything below throws, the destructor rolls back the deletes
        // together with the new rows.
        Transaction tx(m_dm);
        if (!held.isEmpty()) {
            say(QStringLiteral("Menghapus isi database lama (--force)"));
            for (const QString& table : contentTables())
                m_dm->execDirect(QStringLiteral("DELETE FROM %1").arg(table));
            // Only accounts with the demo usernames are removed; other users stay.
            for (const DemoUser& u : demoUsers()) {
                m_dm->Q1->setSql({QStringLiteral("delete from user"), QStringLiteral("where username=:un")});
                m_dm->Q1->setText(QStringLiteral("un"), u.username);
                m_dm->Q1->exec();
            }
        }
        writeSetup(ctx);
        say(QStringLiteral("Keluarga dan warga jemaat"));
        writePeople(ctx);
        say(QStringLiteral("Pendeta, vikaris, mahasiswa praktek, majelis"));
        writeOfficers(ctx);
        say(QStringLiteral("Baptis, katekisasi, nikah, attestasi"));
        writeSacraments(ctx);
        writeAttestations(ctx);
        say(QStringLiteral("Ibadah dan persembahan"));
        writeWorship(ctx);
        say(QStringLiteral("MPAG dan peminjaman barang"));
        writeContributions(ctx);
        writeLending(ctx);
        // Clears the session variables that held the default photo bytes for copying, so the
        // session does not keep the blobs after the run.
        m_dm->execDirect(QStringLiteral("SET %1 = NULL, %2 = NULL").arg(kDefaultPhotoVar, kDefaultCoupleVar));
        tx.commit();
        say(QStringLiteral("Selesai"));

        if (result) {
            result->today = ctx.span.today;
            result->rows = ctx.rows;
        }
        return true;
    } catch (const DbError& e) {
        if (error)
            *error = QStringLiteral("Data demo gagal dibuat, database tidak diubah: %1").arg(e.text());
    } catch (const ConversionError& e) {
        if (error)
            *error = QStringLiteral("Data demo gagal dibuat, database tidak diubah: %1").arg(e.text());
    }
    return false;
}

} // namespace talwen::demo
