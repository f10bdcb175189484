/*
 * Checks the three officer registers (pastors, vicars and practice students) by driving their
 * entry and search windows against a test database and reading the stored rows back. `registerOf`
 * collects, for one table, its windows, its column names, its status choices and the messages each
 * save should produce. `addRegisters` turns the three table names into data rows, so each
 * data-driven test runs once per register. Before every test, `init` empties the three tables and
 * stores the default photo again. Messages are caught with `MsgRecorder` and rows are read back
 * through the `TestDatabase`.
 */
#include "data/dm.h"
#include "officerdata.h"
#include "officers/mahasiswapraktek.h"
#include "officers/pendeta.h"
#include "officers/vikaris.h"
#include "support/fixtures.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/photobox.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/statuspanels.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;

namespace {

// What the tests need to know of one register.
struct Register {
    // The entry window receives the record that is double-clicked in the search window's grid.
    OfficerEntryWindow* entry;
    OfficerSearchWindow* search;
    QString table;
    // The number column, typed into `Edit1`; whether a row with this number exists decides between
    // insert and update.
    QString key;
    // The column whose box upper-cases what is typed, and the one the edit test renames.
    QString name;
    // Each name is also the key that `textBox()` takes to reach its box.
    QStringList texts; // text columns besides the number
    QStringList dates;
    // The status radio labels in the window's order; the first, "Aktif", is what a reset window
    // shows, and the last is the non-default choice the tests pick.
    QStringList statuses;
    // Expected message texts for a new record, for a number that already exists, and for a
    // finished update.
    QString inserted;
    QString exists;
    QString updated;
};

// Any table other than "pendeta" or "vikaris" falls through to the practice student register.
Register registerOf(const QString& table) {
    const QStringList dates{"tgl_lahir", "tgl_mulai", "tgl_selesai"};
    if (table == "pendeta")
        return {single<TFPendeta>(),
                single<TFCariPendeta>(),
                table,
                "nip",
                "nama_pdt",
                {"nama_pdt", "tmp_lahir", "ktp", "nama_istri_suami", "jml_anak", "nama_anak_1", "nama_anak_2",
                 "nama_anak_3", "nama_anak_4", "nama_anak_5", "nama_anak_6", "pindah_dari", "no_sk_masuk",
                 "pindah_ke", "no_sk_keluar"},
                dates,
                {"Aktif", "Mutasi", "Emeritus"},
                "Data Pendeta Baru berhasil di-input",
                "Maaf...NIP Sudah ada!, Anda masuk dalam mode: Perubahan Data",
                "Data Pendeta berhasil di-ubah"};
    if (table == "vikaris")
        return {single<TFVikaris>(),
                single<TFCariVikaris>(),
                table,
                "niv",
                "nama_vik",
                {"nama_vik", "tmp_lahir", "masa_vik_ke", "ktp", "pindah_dari", "no_sk_masuk", "pindah_ke",
                 "no_sk_keluar"},
                dates,
                {"Aktif", "Mutasi", "Peneguhan"},
                "Data Vikaris Baru berhasil di-input",
                "Maaf...NIV Sudah ada!, Anda masuk dalam mode: Perubahan Data",
                "Data Vikaris berhasil di-ubah"};
    // Practice students have only two statuses, so their last status is "Selesai".
    return {single<TFMahasiswaPraktek>(),
            single<TFCariMahasiswaPraktek>(),
            table,
            "nim",
            "nama",
            {"nama", "tmp_lahir", "kampus", "ktp", "no_surat_praktek"},
            dates,
            {"Aktif", "Selesai"},
            "Data Mahasiswa Praktek berhasil di-input",
            "Maaf...NIM Sudah ada!, Anda masuk dalam mode: Perubahan Data",
            "Data Mahasiswa Praktek berhasil di-ubah"};
}

void addRegisters() {
    // One data row per table name, so `saveSearchAndEditAgain` runs once for each register.
    QTest::addColumn<QString>("table");
    for (const char* table : {"pendeta", "vikaris", "mhs_praktek"})
        QTest::newRow(table) << QString(table);
}

} // namespace

class TestOfficerRegisters : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    // A plain grey picture stored as the default photo; windows must show exactly these bytes
    // after a reset.
    QByteArray defaultPhoto = jpeg(Qt::gray);
    // Holds the picture file that the entry window loads through the answered file dialog.
    QTemporaryDir dir;

private slots:
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        // The saved rows must carry this name in their `username` column.
        Session::instance()->setUserName("tester");
        // Windows only activate; the tests press their buttons.
        TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
    }
    void cleanupTestCase() {
        TalwenWindow::setModalHook({});
        db.reset();
    }
    // The tables are emptied, and the default photo stored again, because `photoReset` deletes it.
    void init() {
        for (const char* table : {"pendeta", "vikaris", "mhs_praktek"})
            db->exec(QStringLiteral("DELETE FROM %1").arg(table));
        setDefaultPhoto(*db, defaultPhoto);
    }

    // Every box goes into its own column, the number decides insert or update, and after each
    // save the window is empty again; a record picked in the search window comes back whole.
    void saveSearchAndEditAgain_data() { addRegisters(); }
    // Runs once per register, on one record kept under the number "X-01".
    void saveSearchAndEditAgain() {
        QFETCH(QString, table);
        const Register r = registerOf(table);
        OfficerEntryWindow* w = r.entry;
        w->FormActivate();

        w->Edit1->setText("X-01");
        QHash<QString, QString> expected;
        for (const QString& column : r.texts) {
            w->textBox(column)->setText("v " + column);
            // The expected value is read back from the box rather than taken from the typed text,
            // because the name box upper-cases its input.
            expected[column] = w->textBox(column)->text();
        }
        QCOMPARE(expected[r.name], QString("V " + r.name).toUpper()); // an upper-case box
        QCOMPARE(expected["tmp_lahir"], QString("v tmp_lahir"));      // as typed
        QHash<QString, QDate> dates;
        for (int i = 0; i < r.dates.size(); ++i) {
            // The dates are 40 days apart: 2001-02-03, 2001-03-15 and 2001-04-24. Distinct dates
            // reveal any column written into another.
            dates[r.dates[i]] = QDate(2001, 2, 3).addDays(i * 40);
            w->dateBox(r.dates[i])->setDate(dates[r.dates[i]]);
        }
        // The last status is chosen so that it differs from the "Aktif" that a reset restores.
        w->statusButton(r.statuses.last())->setChecked(true);
        // `ComboBox1` is null on windows without a position list; only the pastor row is checked
        // for its `jabatan` column below.
        if (w->ComboBox1)
            w->ComboBox1->setCurrentText("PJ");
        const QByteArray picture = jpeg(Qt::darkGreen, 60, 80);
        const QString path = dir.filePath("officer.jpg");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(picture);
        }
        {
            FileDialogAnswer answer(path);
            // `Button1` loads the file named by the dialog answer; the stored `foto` must equal
            // these bytes.
            w->Button1->click();
        }

        MsgRecorder msgs;
        // `SpeedButton1` saves, and a new number gives exactly one message.
        w->SpeedButton1->click();
        QCOMPARE(msgs.texts(), QStringList{r.inserted});
        QSqlRecord row = db->row(QString("SELECT * FROM %1 WHERE %2=?").arg(table, r.key), {"X-01"});
        QVERIFY(!row.isEmpty());
        for (const QString& column : r.texts)
            QCOMPARE(row.value(column).toString(), expected[column]);
        for (const QString& column : r.dates)
            QCOMPARE(row.value(column).toDate(), dates[column]);
        QCOMPARE(row.value("sts_aktif").toString(), r.statuses.last());
        QCOMPARE(row.value("foto").toByteArray(), picture);
        QCOMPARE(row.value("username").toString(), QString("tester"));
        if (table == "pendeta")
            QCOMPARE(row.value("jabatan").toString(), QString("PJ"));

        // Empty again for the next record.
        QVERIFY(w->Edit1->text().isEmpty());
        for (const QString& column : r.texts)
            QCOMPARE(w->textBox(column)->text(), column == "jml_anak" ? QString("0") : QString());
        for (const QString& column : r.dates)
            QCOMPARE(w->dateBox(column)->date(), QDate::currentDate());
        QCOMPARE(w->checkedStatus(), QString("Aktif"));
        if (w->ComboBox1)
            QCOMPARE(w->ComboBox1->currentText(), QString("KMJ"));
        QCOMPARE(w->Image1->jpeg(), defaultPhoto);

        // Found again and handed back whole.
        r.search->showModal();
        // `DM->Q3` is the query behind the search grid; unfiltered, it lists the single saved row.
        QCOMPARE(DM->Q3->recordCount(), 1);
        r.search->DBGrid1->selectRecord(0);
        // The double-click copies the selected row back into the entry window.
        r.search->DBGrid1DblClick();
        QCOMPARE(w->Edit1->text(), QString("X-01"));
        for (const QString& column : r.texts)
            QCOMPARE(w->textBox(column)->text(), expected[column]);
        for (const QString& column : r.dates)
            QCOMPARE(w->dateBox(column)->date(), dates[column]);
        QCOMPARE(w->checkedStatus(), r.statuses.last());
        QCOMPARE(w->Image1->jpeg(), picture);
        if (w->ComboBox1)
            QCOMPARE(w->ComboBox1->currentText(), QString("PJ"));

        // The next save updates the same row after the warning.
        w->textBox(r.name)->setText("GANTI NAMA");
        msgs.clear();
        // The number is unchanged, so the save first warns that it exists and then updates the
        // row, all within one click.
        w->SpeedButton1->click();
        QCOMPARE(msgs.texts(), (QStringList{r.exists, r.updated}));
        QCOMPARE(msgs.messages.first().first, Msg::Kind::Warning);
        // Still one row: the update did not add a second.
        QCOMPARE(db->count(table), 1);
        row = db->row(QString("SELECT * FROM %1 WHERE %2=?").arg(table, r.key), {"X-01"});
        QCOMPARE(row.value(r.name).toString(), QString("GANTI NAMA"));
        // Columns that were not retyped keep their saved values.
        QCOMPARE(row.value("tmp_lahir").toString(), expected["tmp_lahir"]);
        QCOMPARE(row.value("foto").toByteArray(), picture);
    }

    // No number typed is a number too: the first save inserts it, the next updates that row.
    void emptyNumberIsANumber() {
        // No number is typed, so `nip` is stored as an empty string and found again by the second
        // save.
        OfficerEntryWindow* w = single<TFPendeta>();
        MsgRecorder msgs;
        w->FormActivate();
        w->textBox("nama_pdt")->setText("TANPA NOMOR");
        w->SpeedButton1->click();
        w->textBox("nama_pdt")->setText("TANPA NOMOR LAGI");
        w->SpeedButton1->click();
        QCOMPARE(msgs.texts(), (QStringList{"Data Pendeta Baru berhasil di-input",
                                            "Maaf...NIP Sudah ada!, Anda masuk dalam mode: Perubahan Data",
                                            "Data Pendeta berhasil di-ubah"}));
        QCOMPARE(db->count("pendeta"), 1);
        QCOMPARE(db->scalar("SELECT nama_pdt FROM pendeta WHERE nip=''").toString(),
                 QString("TANPA NOMOR LAGI"));
    }

    // A stored word that is not one of the window's leaves the window's choice alone.
    void unknownWordsLeaveTheChoices() {
        // "Pensiun" and "Honorer" are among neither the window's status labels nor its positions.
        db->exec("INSERT INTO pendeta(nip,nama_pdt,sts_aktif,jabatan,tgl_lahir) VALUES "
                 "('P-9','PDT. LAMA','Pensiun','Honorer','1950-01-01')");
        auto* w = single<TFPendeta>();
        w->FormActivate();
        w->statusButton("Mutasi")->setChecked(true);
        w->ComboBox1->setCurrentText("PJ");
        auto* search = single<TFCariPendeta>();
        search->showModal();
        search->DBGrid1->selectRecord(0);
        search->DBGrid1DblClick();
        QCOMPARE(w->textBox("nama_pdt")->text(), QString("PDT. LAMA"));
        // Loading the record keeps the choices made before, instead of clearing them.
        QCOMPARE(w->checkedStatus(), QString("Mutasi"));
        QCOMPARE(w->ComboBox1->currentText(), QString("PJ"));
    }

    void searchFilters_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("radio"); // 0 none, 1 name, 2 list
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("panel");
        // Without a filter, every pastor row is listed and the status panel stays empty.
        QTest::newRow("pastors, no filter") << "pendeta" << 0 << "" << QStringList{"P-1", "P-2", "P-3"} << "";
        QTest::newRow("pastor name contains") << "pendeta" << 1 << "mar" << QStringList{"P-1", "P-3"}
                                              << "Pencarian Berdasarkan : \"Nama Pendeta\"";
        // The stored value is "HONORER", so the list word matches whatever its case.
        QTest::newRow("list word Honorer finds HONORER")
            << "pendeta" << 2 << "Honorer" << QStringList{"P-2"} << "Pencarian Berdasarkan : \"Jabatan\"";
        QTest::newRow("vicar status")
            << "vikaris" << 2 << "Peneguhan" << QStringList{"V-2"} << "Pencarian Berdasarkan : \"Status\"";
        QTest::newRow("student name") << "mhs_praktek" << 1 << "YUN" << QStringList{"M-2"}
                                      << "Pencarian Berdasarkan : \"Nama Mahasiswa\"";
    }
    void searchFilters() {
        QFETCH(QString, table);
        QFETCH(int, radio);
        QFETCH(QString, value);
        QFETCH(QStringList, expected);
        QFETCH(QString, panel);
        // All three tables are seeded, so each data row filters among rows that are not all
        // matches.
        db->exec("INSERT INTO pendeta(nip,nama_pdt,jabatan,sts_aktif) VALUES "
                 "('P-1','MARKUS','KMJ','Aktif'),('P-2','YOHANES','HONORER','Aktif'),"
                 "('P-3','MARIA','PJ','Emeritus')");
        db->exec("INSERT INTO vikaris(niv,nama_vik,sts_aktif) VALUES "
                 "('V-1','LUKAS','Aktif'),('V-2','PAULUS','Peneguhan')");
        db->exec("INSERT INTO mhs_praktek(nim,nama,sts_aktif) VALUES "
                 "('M-1','TITUS','Aktif'),('M-2','YUNUS','Selesai')");
        const Register r = registerOf(table);
        OfficerSearchWindow* s = r.search;
        s->showModal();
        // A search window opens with neither radio checked and both inputs disabled.
        QVERIFY(!s->RadioButton1->isChecked() && !s->RadioButton2->isChecked());
        QVERIFY(!s->Edit1->isEnabled() && !s->ComboBox1->isEnabled());
        if (radio == 1) {
            s->RadioButton1->click();
            QVERIFY(s->Edit1->isEnabled() && !s->ComboBox1->isEnabled());
            // `keyClicks` types one key at a time, so handlers that react to each keystroke run as
            // they would for a user.
            QTest::keyClicks(s->Edit1, value);
        } else if (radio == 2) {
            s->RadioButton2->click();
            QVERIFY(!s->Edit1->isEnabled() && s->ComboBox1->isEnabled());
            s->ComboBox1->setCurrentText(value);
            // On a non-editable combo, `setCurrentText` only moves to an existing item; this
            // equality proves the word is one of the list's items.
            QCOMPARE(s->ComboBox1->currentText(), value);
        }
        // Choosing a radio button is what sets the panel text, before anything is searched.
        QCOMPARE(s->StatusBar1->panelText(0), panel);
        s->Button1->click();
        // `Button1` runs the search and refills `DM->Q3` with the matching rows.
        QCOMPARE(listedValues(DM->Q3, r.key), expected);
    }

    // "Hapus" removes the grid's current row after a Yes, and then shows the whole list unfiltered.
    void deleteAsksFirst() {
        db->exec("INSERT INTO vikaris(niv,nama_vik,sts_aktif) VALUES "
                 "('V-1','LUKAS','Aktif'),('V-2','PAULUS','Aktif')");
        auto* s = single<TFCariVikaris>();
        s->showModal();
        s->RadioButton1->click();
        QTest::keyClicks(s->Edit1, "PAUL");
        s->Button1->click();
        QCOMPARE(listedValues(DM->Q3, "niv"), QStringList{"V-2"});
        MsgRecorder msgs;
        // The first confirmation is answered No.
        msgs.answers = {false};
        s->Button2->click();
        QCOMPARE(msgs.texts(), QStringList{"Apakah anda yakin record yang dipilih ini mau dihapus?"});
        QCOMPARE(msgs.messages.first().first, Msg::Kind::Confirmation);
        // Both rows remain after the No.
        QCOMPARE(db->count("vikaris"), 2);
        // With the No used up, this confirmation goes through and removes the row under the grid's
        // cursor.
        s->Button2->click();
        QCOMPARE(db->scalar("SELECT GROUP_CONCAT(niv) FROM vikaris").toString(), QString("V-1"));
        QCOMPARE(listedValues(DM->Q3, "niv"), QStringList{"V-1"});
        // After a deletion, the filter is cleared: no radio is checked and the panel is empty.
        QVERIFY(!s->RadioButton1->isChecked());
        QVERIFY(s->StatusBar1->panelText(0).isEmpty());

        // Nothing listed: nothing to ask about.
        s->RadioButton1->click();
        QTest::keyClicks(s->Edit1, "TIDAK ADA");
        s->Button1->click();
        msgs.clear();
        s->Button2->click();
        // On an empty list, neither deleting nor double-clicking asks anything or changes the
        // table.
        s->DBGrid1DblClick();
        QVERIFY(msgs.texts().isEmpty());
        QCOMPARE(db->count("vikaris"), 1);
    }

    // `Button2` puts the default photo back without any message.
    void photoReset() {
        auto* w = single<TFMahasiswaPraktek>();
        w->FormActivate();
        w->Image1->setJpeg(jpeg(Qt::red));
        MsgRecorder msgs;
        w->Button2->click();
        QCOMPARE(w->Image1->jpeg(), defaultPhoto);
        QVERIFY(msgs.texts().isEmpty());

        // Without a default photo the window cannot go on.
        db->exec("DELETE FROM foto_default");
        // The result is set to -1 first, so a `Rejected` result can only come from the reset
        // below.
        w->setResult(-1);
        w->Button2->click();
        QCOMPARE(msgs.texts(),
                 QStringList{"Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih "
                             "dahulu. Form Mahasiswa Praktek akan tertutup"});
        // The rejection closes the window, as the message announces.
        QCOMPARE(w->result(), int(QDialog::Rejected));
    }
};

// Creates the application object and runs each private slot as a test.
QTEST_MAIN(TestOfficerRegisters)
#include "tst_officer_registers.moc"
