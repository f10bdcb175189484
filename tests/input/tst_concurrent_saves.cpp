// Two workstations on one record. Workstation A opens a record through its search window, as a
// user does; workstation B (a second connection) changes or deletes it; then A saves or deletes.
// A must be refused with a clear message, nothing A holds may be written, and B's work must stay.
// One table over every entry window; a window with a "Simpan" button that the table does not know
// fails the test, so a new entry window cannot be left out.
#include "contributions/carimpag.h"
#include "contributions/mpag.h"
#include "data/dm.h"
#include "data/loadedrecord.h"
#include "lending/caripinjambarang.h"
#include "lending/peminjamanbarang.h"
#include "members/cariwargajemaat.h"
#include "members/detailjemaat.h"
#include "members/penambahanjemaat.h"
#include "members/wargajemaat.h"
#include "officers/carimajelis.h"
#include "officers/cariphmj.h"
#include "officers/mahasiswapraktek.h"
#include "officers/majelis.h"
#include "officers/pendeta.h"
#include "officers/phmj.h"
#include "officers/vikaris.h"
#include "print/preview.h"
#include "sacraments/attestasi.h"
#include "sacraments/cariattestasi.h"
#include "sacraments/daftarbaptis.h"
#include "sacraments/daftarkawin.h"
#include "sacraments/katekisasi.h"
#include "support/democongregation.h"
#include "support/fixtures.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "worship/ibadahhariraya.h"
#include "worship/ibadahminggu.h"
#include "worship/ibadahpelkat.h"
#include "worship/ibadahsektor.h"
#include "worship/ibadahsyukur.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>
#include <functional>

using namespace talwen;
using namespace talwen::test;

namespace {

// Makes the list's current row the record `key`; false when the list does not show it.
bool selectRecord(TQuery* list, const QString& keyColumn, const QString& key) {
    for (int row = 0; row < list->recordCount(); ++row) {
        if (list->value(row, keyColumn).toString() == key) {
            list->setRecNo(row);
            return true;
        }
    }
    return false;
}

// A search window as a user meets it: opened (its whole list), the record chosen, then a
// double-click (open) or "Hapus" (delete).
struct SearchWindow {
    std::function<TalwenWindow*()> window;
    std::function<void()> open;
    TQuery* list() const { return DM->Q3; }
};

template <class Search> SearchWindow search() {
    return {[] { return single<Search>(); },
            [] {
                single<Search>()->DBGrid1DblClick();
            }};
}

// What the table knows of one entry window.
struct Entry {
    QString table;
    QString keyColumn;
    // A record the window may open and save (not validated, not closed) holds this value in this
    // column (empty: any record); the test makes the first record such a one when the demo holds none.
    QString openColumn;
    QString openValue;
    SearchWindow finder;
    QString saveButton;
    // The list a delete is made from and its "Hapus" button (the member list of a family for a
    // member).
    std::function<TalwenWindow*()> deleter = {};
    QString deleteButton = QStringLiteral("Button2");
    // How workstation B changes the record: the column and its new text.
    QString column = QStringLiteral("username");
    QString value = QStringLiteral("workstation-b");
    // The change B makes before A deletes from its list: in a column the list shows, for a list
    // judges a record by what it shows.
    QString shownColumn = QStringLiteral("username");
    QString shownValue = QStringLiteral("workstation-b2");
};

// Opens a member of a family the way the family detail does ("Edit" of a member line).
void openMember(const QString& nij) {
    TQuery* q = DM->Q1;
    q->setSql({QStringLiteral("select h.nik,h.nama_kk from detail_kk d join header_kk h on h.nik=d.nik"),
               QStringLiteral("where d.nij=:ni")});
    q->setText(QStringLiteral("ni"), nij);
    q->open();
    auto* family = single<TFDetailJemaat>();
    family->showFamily(q->field(QStringLiteral("nik")).asString(),
                       q->field(QStringLiteral("nama_kk")).asString(), {}, {}, {}, {}, {});
    family->FormActivate();
    if (!selectRecord(DM->Q4, QStringLiteral("nij"), nij))
        qFatal("the family detail of %s does not list %s (%d lines)",
               qPrintable(q->field(QStringLiteral("nik")).asString()), qPrintable(nij),
               DM->Q4->recordCount());
    family->SpeedButton2Click();
}

const QMap<QString, Entry>& entries() {
    static const QMap<QString, Entry> table{
        {QStringLiteral("TFIbadahMinggu"),
         {QStringLiteral("ibadah_minggu"),
          QStringLiteral("kode"),
          QStringLiteral("validasi_1"),
          {},
          search<TFCariIbadahMinggu>(),
          QStringLiteral("BtnSimpan"),
          [] {
              return single<TFCariIbadahMinggu>();
          }}},
        {QStringLiteral("TFIbadahHariRayaGerejawi"),
         {QStringLiteral("ibadah_hariraya_gerejawi"),
          QStringLiteral("kode"),
          QStringLiteral("validasi_1"),
          {},
          search<TFCariIbadahHariRayaGerejawi>(),
          QStringLiteral("BtnSimpan"),
          [] {
              return single<TFCariIbadahHariRayaGerejawi>();
          }}},
        {QStringLiteral("TFIbadahSektor"),
         {QStringLiteral("ibadah_sektor"),
          QStringLiteral("kode"),
          QStringLiteral("validasi"),
          {},
          search<TFCariIbadahSektor>(),
          QStringLiteral("BtnSimpan"),
          [] {
              return single<TFCariIbadahSektor>();
          }}},
        {QStringLiteral("TFIbadahPelkat"),
         {QStringLiteral("ibadah_pelkat"),
          QStringLiteral("kode"),
          QStringLiteral("validasi"),
          {},
          search<TFCariIbadahPelkat>(),
          QStringLiteral("BtnSimpan"),
          [] {
              return single<TFCariIbadahPelkat>();
          }}},
        {QStringLiteral("TFIbadahSyukur"),
         {QStringLiteral("ibadah_syukur"),
          QStringLiteral("kode"),
          {},
          {},
          search<TFCariIbadahSyukur>(),
          QStringLiteral("BtnSimpan"),
          [] {
              return single<TFCariIbadahSyukur>();
          }}},
        {QStringLiteral("TFDaftarBaptis"),
         {QStringLiteral("daftar_baptis"),
          QStringLiteral("no_reg"),
          QStringLiteral("validasi"),
          {},
          search<TFCariDaftarBaptis>(),
          QStringLiteral("SpeedButton4"),
          [] {
              return single<TFCariDaftarBaptis>();
          }}},
        {QStringLiteral("TFKatekisasi"),
         {QStringLiteral("daftar_katekisasi_sidi"),
          QStringLiteral("no_reg"),
          QStringLiteral("validasi"),
          {},
          search<TFCariKatekisasi>(),
          QStringLiteral("SpeedButton4"),
          [] {
              return single<TFCariKatekisasi>();
          }}},
        {QStringLiteral("TFDaftarKawin"),
         {QStringLiteral("daftar_nikah"),
          QStringLiteral("no_reg"),
          QStringLiteral("validasi"),
          {},
          search<TFCariDaftarNikah>(),
          QStringLiteral("SpeedButton5"),
          [] {
              return single<TFCariDaftarNikah>();
          }}},
        {QStringLiteral("TFPendeta"),
         {QStringLiteral("pendeta"),
          QStringLiteral("nip"),
          {},
          {},
          search<TFCariPendeta>(),
          QStringLiteral("SpeedButton1"),
          [] {
              return single<TFCariPendeta>();
          }}},
        {QStringLiteral("TFVikaris"),
         {QStringLiteral("vikaris"),
          QStringLiteral("niv"),
          {},
          {},
          search<TFCariVikaris>(),
          QStringLiteral("SpeedButton1"),
          [] {
              return single<TFCariVikaris>();
          }}},
        {QStringLiteral("TFMahasiswaPraktek"),
         {QStringLiteral("mhs_praktek"),
          QStringLiteral("nim"),
          {},
          {},
          search<TFCariMahasiswaPraktek>(),
          QStringLiteral("SpeedButton1"),
          [] {
              return single<TFCariMahasiswaPraktek>();
          }}},
        {QStringLiteral("TFMajelis"),
         {QStringLiteral("majelis"), QStringLiteral("nimp"), QStringLiteral("sts_aktif"),
          QStringLiteral("Aktif"), search<TFCariMajelis>(), QStringLiteral("SpeedButton1"),
          [] { return single<TFCariMajelis>(); }, QStringLiteral("Button2"), QStringLiteral("username"),
          QStringLiteral("workstation-b"), QStringLiteral("periode"), QStringLiteral("2030-2031")}},
        {QStringLiteral("TFPhmj"),
         {QStringLiteral("phmj"),
          QStringLiteral("nimp"),
          QStringLiteral("sts_aktif"),
          QStringLiteral("Aktif"),
          search<TFCariPHMJ>(),
          QStringLiteral("SpeedButton1"),
          {}}},
        {QStringLiteral("TFMPAG"),
         {QStringLiteral("mpag"),
          QStringLiteral("no_kwitansi"),
          {},
          {},
          search<TFCariMPAG>(),
          QStringLiteral("SpeedButton1"),
          [] { return single<TFCariMPAG>(); },
          QStringLiteral("Button2"),
          QStringLiteral("username"),
          QStringLiteral("workstation-b"),
          QStringLiteral("periode"),
          QStringLiteral("2030-2031")}},
        {QStringLiteral("TFPeminjamanBarang"),
         {QStringLiteral("pinjam_barang"), QStringLiteral("no_blanko"), QStringLiteral("sts_lengkap"),
          QStringLiteral("Tidak"), search<TFCariPinjamBarang>(), QStringLiteral("SpeedButton2"),
          [] { return single<TFCariPinjamBarang>(); }, QStringLiteral("Button2"), QStringLiteral("username"),
          QStringLiteral("workstation-b"), QStringLiteral("keperluan"), QStringLiteral("workstation-b2")}},
        {QStringLiteral("TFAttestasi"),
         {QStringLiteral("attestasi"), QStringLiteral("no_att"), QStringLiteral("sts_att"),
          QStringLiteral("MASUK"), search<TFCariAttestasi>(), QStringLiteral("SpeedButton3"),
          [] {
              return single<TFCariAttestasi>();
          }}},
        {QStringLiteral("TFWargaJemaat"),
         {QStringLiteral("header_kk"),
          QStringLiteral("nik"),
          {},
          {},
          search<TFCariWargaJemaat>(),
          QStringLiteral("SpeedButton1"),
          [] {
              return single<TFCariWargaJemaat>();
          }}},
        {QStringLiteral("TFPenambahanJemaat"),
         {QStringLiteral("detail_kk"),
          QStringLiteral("nij"),
          QStringLiteral("sts_hidup"),
          QStringLiteral("Hidup"),
          {[] { return single<TFDetailJemaat>(); }, {}},
          QStringLiteral("SpeedButton1"),
          [] { return single<TFDetailJemaat>(); },
          QStringLiteral("SpeedButton3")}},
    };
    return table;
}

// Windows with a "Simpan" button that keep no record of their own to load from a search: settings
// of one row and lists that are saved whole.
const QMap<QString, QString>& withoutRecord() {
    static const QMap<QString, QString> table{
        {QStringLiteral("TFGereja"), QStringLiteral("the church: one row, saved whole")},
        {QStringLiteral("TFFotoDefault"), QStringLiteral("the default photos: one row")},
        {QStringLiteral("TFTemaTahunan"), QStringLiteral("the theme of a year: saved whole")},
        {QStringLiteral("TFSettingHakAkses"), QStringLiteral("access rights: a list saved whole")},
        {QStringLiteral("TFUser"), QStringLiteral("user accounts: saved from the grid row")},
        {QStringLiteral("TFUpdatePswd"), QStringLiteral("the user's own password")},
        {QStringLiteral("TFGroupMajelis"), QStringLiteral("the elder groups: a division saved whole")},
    };
    return table;
}

} // namespace

class TestConcurrentSaves : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<TDM> other; // workstation B

    // A record of the entry the window may open.
    QString pickRecord(const Entry& e) {
        QSqlQuery q(other->database());
        const QString condition = e.openColumn.isEmpty()
                                      ? QStringLiteral("1=1")
                                      : QStringLiteral("coalesce(%1,'')='%2'").arg(e.openColumn, e.openValue);
        // A record is opened from a list that joins other tables (a member from its family's detail,
        // a term with its member): those rows must still be there, an earlier case may have deleted
        // them on workstation B.
        static const QMap<QString, QString> stillListed{
            {QStringLiteral("detail_kk"), QStringLiteral(" and nik in (select nik from header_kk)")},
            {QStringLiteral("majelis"), QStringLiteral(" and nij in (select nij from detail_kk)")},
            {QStringLiteral("phmj"),
             QStringLiteral(" and nimp in (select m.nimp from majelis m join detail_kk d on d.nij=m.nij)")}};
        const QString family = stillListed.value(e.table);
        const QString sql = QStringLiteral("select %1 from %2 where %3%4 order by %1 limit 1")
                                .arg(e.keyColumn, e.table, condition, family);
        if (q.exec(sql) && q.next())
            return q.value(0).toString();
        if (e.openColumn.isEmpty())
            return {};
        const QString reopen =
            QStringLiteral("update %1 set %2=%3 order by %4 limit 1")
                .arg(e.table, e.openColumn,
                     e.openValue.isEmpty() ? QStringLiteral("null")
                                           : QLatin1Char('\'') + e.openValue + QLatin1Char('\''),
                     e.keyColumn);
        if (!q.exec(reopen) || !q.exec(sql) || !q.next())
            return {};
        return q.value(0).toString();
    }

    // Workstation A opens the record through its search window.
    bool openOnA(const QString& window, const Entry& e, const QString& key) {
        if (window == QLatin1String("TFPenambahanJemaat")) {
            openMember(key);
            return true;
        }
        TalwenWindow* finder = e.finder.window();
        finder->FormActivate();
        if (!selectRecord(e.finder.list(), e.keyColumn, key))
            return false;
        e.finder.open();
        return true;
    }

    void changeOnB(const Entry& e, const QString& key, const QString& column, const QString& value) {
        QSqlQuery q(other->database());
        q.prepare(QStringLiteral("update %1 set %2=? where %3=?").arg(e.table, column, e.keyColumn));
        q.addBindValue(value);
        q.addBindValue(key);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QCOMPARE(q.numRowsAffected(), 1);
    }

    QVariant storedOnB(const Entry& e, const QString& key, const QString& column) {
        QSqlQuery q(other->database());
        q.prepare(QStringLiteral("select %1 from %2 where %3=?").arg(column, e.table, e.keyColumn));
        q.addBindValue(key);
        if (!q.exec() || !q.next())
            return {};
        return q.value(0);
    }

    int countOnB(const QString& table) {
        QSqlQuery q(other->database());
        return q.exec(QStringLiteral("select count(*) from ") + table) && q.next() ? q.value(0).toInt() : -1;
    }

    static TalwenWindow* entryWindow(const QString& name) {
        // The member entry opens from the family detail, not from the menu.
        if (name == QLatin1String("TFPenambahanJemaat"))
            return single<TFPenambahanJemaat>();
        TalwenWindow* found = nullptr;
        TalwenWindow::setModalHook([&](TalwenWindow* w) {
            if (!found)
                found = w;
            return 0;
        });
        Windows::open(name);
        TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
        return found;
    }

    static void press(TalwenWindow* w, const QString& button) {
        auto* b = w->findChild<QAbstractButton*>(button);
        if (!b)
            qFatal("%s has no %s", qPrintable(w->objectName()), qPrintable(button));
        b->click();
    }

private slots:
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        fillDemoCongregation(*db, 60, 2);
        other = db->connectAnother();
        // Windows opened modally by the windows under test (the member entry) are not shown.
        TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
    }
    void cleanupTestCase() {
        print::Preview::setHook({});
        TalwenWindow::setModalHook({});
        other.reset();
        db.reset();
    }

    // Every window with a "Simpan" button is in one of the two tables.
    void everyEntryWindowIsKnown() {
        QStringList unknown;
        for (const QString& name : Windows::names()) {
            TalwenWindow* w = entryWindow(name);
            if (!w)
                continue;
            bool saves = false;
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                saves = saves || b->text().remove(QLatin1Char('&')).trimmed() == QLatin1String("Simpan");
            if (saves && !entries().contains(name) && !withoutRecord().contains(name))
                unknown << name;
        }
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QLatin1String(", "))));
    }

    void staleWorkstation_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("column"); // changed by B; empty: B deletes the record
        QTest::addColumn<QString>("value");
        for (auto it = entries().cbegin(); it != entries().cend(); ++it) {
            QTest::newRow(qPrintable(it.key() + QLatin1String(": saved after a change")))
                << it.key() << it->column << it->value;
            QTest::newRow(qPrintable(it.key() + QLatin1String(": saved after a delete")))
                << it.key() << QString() << QString();
        }
        // A Sunday record validated P5 when it was opened, made final (P1) by B meanwhile.
        QTest::newRow("TFIbadahMinggu: P1 given by another workstation")
            << QStringLiteral("TFIbadahMinggu") << QStringLiteral("validasi_1")
            << QStringLiteral("MJ-00001-1");
        // A registration B validated meanwhile.
        QTest::newRow("TFDaftarBaptis: validated by another workstation")
            << QStringLiteral("TFDaftarBaptis") << QStringLiteral("validasi") << QStringLiteral("Sudah");
    }

    // A opens, B changes or deletes, A saves: refused, nothing of A's written, B's work kept.
    void staleWorkstation() {
        QFETCH(QString, window);
        QFETCH(QString, column);
        QFETCH(QString, value);
        const Entry& e = entries()[window];
        const QString key = pickRecord(e);
        QVERIFY2(!key.isEmpty(), "the demo holds no record for the window");
        TalwenWindow* w = entryWindow(window);
        QVERIFY(w);
        MsgRecorder msgs;
        QVERIFY2(openOnA(window, e, key), "the search window does not list the record");
        QVERIFY2(msgs.messages.isEmpty(), qPrintable(msgs.texts().join(QLatin1String(" | "))));
        const int rows = countOnB(e.table);
        if (column.isEmpty()) {
            QSqlQuery q(other->database());
            q.prepare(QStringLiteral("delete from %1 where %2=?").arg(e.table, e.keyColumn));
            q.addBindValue(key);
            QVERIFY(q.exec());
        } else {
            changeOnB(e, key, column, value);
        }
        press(w, e.saveButton);
        const QString expected = column.isEmpty() ? LoadedRecord::deletedText() : LoadedRecord::changedText();
        QVERIFY2(msgs.contains(expected), qPrintable(msgs.texts().join(QLatin1String(" | "))));
        if (column.isEmpty()) {
            QCOMPARE(countOnB(e.table), rows - 1);
            QVERIFY(!storedOnB(e, key, e.keyColumn).isValid());
        } else {
            QCOMPARE(countOnB(e.table), rows);
            QCOMPARE(storedOnB(e, key, column).toString(), value);
        }
        w->FormActivate();
    }

    // The same record opened and saved on A alone goes through: the comparison does not refuse a
    // record nobody else touched.
    void unchangedRecordSaves_data() {
        QTest::addColumn<QString>("window");
        for (auto it = entries().cbegin(); it != entries().cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key();
    }
    void unchangedRecordSaves() {
        QFETCH(QString, window);
        const Entry& e = entries()[window];
        const QString key = pickRecord(e);
        QVERIFY(!key.isEmpty());
        TalwenWindow* w = entryWindow(window);
        MsgRecorder msgs;
        QVERIFY(openOnA(window, e, key));
        press(w, e.saveButton);
        for (const QString& text : msgs.texts())
            QVERIFY2(!text.contains(QLatin1String("workstation lain")),
                     qPrintable(window + QLatin1String(": ") + text));
        QCOMPARE(storedOnB(e, key, QStringLiteral("username")).toString(), QStringLiteral("admin"));
        w->FormActivate();
    }

    // The list shows a record, B changes it, A deletes it from the list: refused, the record stays.
    void deleteAfterChange_data() {
        QTest::addColumn<QString>("window");
        for (auto it = entries().cbegin(); it != entries().cend(); ++it)
            if (it->deleter)
                QTest::newRow(qPrintable(it.key())) << it.key();
    }
    void deleteAfterChange() {
        QFETCH(QString, window);
        const Entry& e = entries()[window];
        const QString key = pickRecord(e);
        QVERIFY(!key.isEmpty());
        MsgRecorder msgs;
        TalwenWindow* list = e.deleter();
        TQuery* shown = DM->Q3;
        if (window == QLatin1String("TFPenambahanJemaat")) {
            openMember(key);
            shown = DM->Q4;
        } else {
            list->FormActivate();
        }
        QVERIFY(selectRecord(shown, e.keyColumn, key));
        changeOnB(e, key, e.shownColumn, e.shownValue);
        press(list, e.deleteButton);
        QVERIFY2(msgs.contains(LoadedRecord::changedBeforeDeleteText()),
                 qPrintable(msgs.texts().join(QLatin1String(" | "))));
        QCOMPARE(storedOnB(e, key, e.shownColumn).toString(), e.shownValue);
    }

    // Saving "Sudah" and then "Batal" before the window resets: the second save is refused inside
    // its transaction, the registration stays "Sudah" and the child stays baptised.
    void validatedRegistrationStaysClosed() {
        const Entry& e = entries()[QStringLiteral("TFDaftarBaptis")];
        const QString key = pickRecord(e);
        QVERIFY(!key.isEmpty());
        auto* w = static_cast<TFDaftarBaptis*>(entryWindow(QStringLiteral("TFDaftarBaptis")));
        MsgRecorder msgs;
        QVERIFY(openOnA(QStringLiteral("TFDaftarBaptis"), e, key));
        w->radio(QStringLiteral("validasi"), QStringLiteral("Sudah"))->setChecked(true);
        press(w, e.saveButton);
        QCOMPARE(storedOnB(e, key, QStringLiteral("validasi")).toString(), QStringLiteral("Sudah"));
        QVERIFY(w->resetPending());
        msgs.clear();
        w->radio(QStringLiteral("validasi"), QStringLiteral("Batal"))->setChecked(true);
        press(w, e.saveButton);
        QVERIFY2(!msgs.texts().isEmpty() && msgs.last().startsWith(QLatin1String("Maaf...Sakramen Baptisan")),
                 qPrintable(msgs.texts().join(QLatin1String(" | "))));
        QCOMPARE(storedOnB(e, key, QStringLiteral("validasi")).toString(), QStringLiteral("Sudah"));
        w->FormActivate();
    }
};

QTEST_MAIN(TestConcurrentSaves)
#include "tst_concurrent_saves.moc"
