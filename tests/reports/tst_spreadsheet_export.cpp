/*
 * Checks the spreadsheet exports against what the program shows: the family search grid saved
 * through its context menu, and printed lists whose Document carries a Sheet. For those lists,
 * writeAndRead saves the Sheet as xlsx and reads it back. texts turns the cells read back into
 * strings, so a sheet row can be compared cell by cell with grid text or a printed detail line.
 * titleRow finds the column-title row that follows the blank line under the title. The last test
 * checks that a place that cannot be written is reported and leaves no file.
 */
#include "contributions/mpagdata.h"
#include "contributions/repmpag.h"
#include "data/dm.h"
#include "data/values.h"
#include "members/cariwargajemaat.h"
#include "officers/officerdata.h"
#include "print/layout.h"
#include "print/preview.h"
#include "reports/congregation.h"
#include "reports/lapjemaatulangtahun.h"
#include "reports/repmajelis.h"
#include "reports/reppersembahan.h"
#include "reports/repwargajemaat.h"
#include "support/recorders.h"
#include "support/xlsxreader.h"
#include "ui/dbgrid.h"
#include "ui/registry.h"
#include "ui/spreadsheet.h"
#include "ui/widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace talwen;
using namespace talwen::print;
using namespace talwen::test;

namespace {

// Rows of the sheet as text, dates as dd/MM/yyyy and numbers as whole numbers, for comparing with
// what a grid or a printout shows.
QStringList texts(const QList<XlsxCell>& row) {
    // Numbers are cut to whole numbers through qint64, so 1234567.0 becomes "1234567". An empty
    // cell still takes a slot, so column positions stay aligned.
    QStringList out;
    for (const XlsxCell& c : row) {
        switch (c.type) {
        case XlsxCell::Empty:
            out << QString();
            break;
        case XlsxCell::Text:
            out << c.value.toString();
            break;
        case XlsxCell::Number:
            out << QString::number(qint64(c.value.toDouble()));
            break;
        case XlsxCell::Date:
            out << c.value.toDate().toString("dd/MM/yyyy");
            break;
        }
    }
    return out;
}

// The row of column titles: the first row after the blank line under the title.
int titleRow(const QList<QList<XlsxCell>>& rows) {
    // Returns the row after the first row that is empty or starts with an empty cell. For a sheet
    // of body name, title and blank line that is row 3, with the title at row 1, which is why
    // callers read the title at titles - 2. Returns -1 when no such row exists.
    for (int r = 0; r < rows.size(); ++r)
        if (rows[r].isEmpty() || rows[r].first().type == XlsxCell::Empty)
            return r + 1;
    return -1;
}

// Runs a report selection window's "Preview" and returns the laid-out printout.
template <class W> Document preview(const std::function<void(W*)>& choose) {
    // The chooser runs inside the modal run, before Button1 is clicked. value(0) yields a default
    // Document when nothing was previewed, which the callers' doc.sheet check catches.
    auto* w = single<W>();
    QList<Document> shown;
    Preview::setHook([&](const Document& d) { shown << d; });
    TalwenWindow::setModalHook([&](TalwenWindow*) {
        choose(w);
        w->Button1->click();
        return 0;
    });
    w->showModal();
    TalwenWindow::setModalHook({});
    Preview::setHook({});
    return shown.value(0);
}

QList<QList<XlsxCell>> writeAndRead(const Sheet& sheet, const QTemporaryDir& dir) {
    // Every call writes the same file name in the given folder, overwriting any earlier file
    // there.
    const QString path = dir.filePath("list.xlsx");
    QString why;
    if (!writeXlsx(sheet, path, &why)) {
        // qFail records the failure without leaving the test function. The empty result then
        // reaches titleRow, whose -1 stops the caller at its titles > 0 check.
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
        return {};
    }
    return readXlsx(path);
}

// The printed lists that the next test compares with their spreadsheets, each previewed from its
// selection window over a few rows.
Document printedList(const QString& list, const TestDatabase& db) {
    // Any list other than birthday and elder falls through to the MPAG receipts.
    if (list == "birthday") {
        fillCongregation(db);
        return preview<TFLapJemaatUlangTahun>([](TFLapJemaatUlangTahun* w) {
            // The period runs from March to April 2024 over the congregation fixture.
            w->DateTimePicker1->setDate(QDate(2024, 3, 1));
            w->DateTimePicker2->setDate(QDate(2024, 4, 30));
        });
    }
    if (list == "elder") {
        // Two members with three terms between them; the first member holds both a Pnt and a Dkn
        // term.
        officerdata::member(db, {"NJ-10000.10000", "ADI  SALAMPESSY", "Pria", 2});
        officerdata::member(db, {"NJ-10001.10000", "BETA  RUMAHORBO", "Wanita", 7});
        officerdata::term(db, {"MJ-10000-1", "NJ-10000.10000", "Pnt"});
        officerdata::term(db, {"MJ-10001-2", "NJ-10001.10000", "Pnt"});
        officerdata::term(db, {"MJ-10003-1", "NJ-10000.10000", "Dkn"});
        return preview<TFRepMajelis>([](TFRepMajelis*) {});
    }
    mpagdata::member(db, "NJ-10000.10000", "ADI SALAMPESSY");
    mpagdata::member(db, "NJ-10000.10001", "BETA SALAMPESSY", "Wanita", 2);
    // Two receipts in the 2019-2020 period, the first for two members and including 1234567, so
    // the amounts need grouping.
    mpagdata::receipt(db, "1000000/MPAG-MRV/2019-2020/01032019", "2019-2020", {2019, 3, 1},
                      {{"NJ-10000.10000", 50000}, {"NJ-10000.10001", 1234567}});
    mpagdata::receipt(db, "1000001/MPAG-MRV/2019-2020/31032019", "2019-2020", {2019, 3, 31},
                      {{"NJ-10000.10000", 50000}});
    return preview<TFRepMPAG>([](TFRepMPAG* w) {
        w->RadioButton1->click();
        // The period is chosen by its text; findText gives -1 when the text is missing, which
        // leaves no period selected.
        w->ComboBox1->setCurrentIndex(w->ComboBox1->findText("2019-2020"));
    });
}

} // namespace

class TestSpreadsheetExport : public QObject {
    Q_OBJECT
private slots:
    // The family search grid, saved from its context menu: the grid's titles and rows, dates as
    // dates and the sector as a number.
    void searchGrid() {
        // The export path has no extension; both the saved file name and the message end in .xlsx.
        TestDatabase db;
        fillCongregation(db);
        QTemporaryDir dir;
        const QString path = dir.filePath("keluarga"); // the extension is added
        auto* s = single<TFCariWargaJemaat>();
        MsgRecorder msgs;
        // Inside the modal run the search is done first, so the grid has rows. If the grid has no
        // export action, the hook returns without saving.
        TalwenWindow::setModalHook([&](TalwenWindow*) {
            s->Button1->click();
            QAction* action = s->DBGrid1->findChild<QAction*>("actionExportExcel");
            if (!action)
                return 0;
            // The answer object stays alive across trigger, so the save dialog that the action
            // opens receives path.
            FileDialogAnswer answer(path);
            action->trigger();
            return 0;
        });
        s->showModal();
        TalwenWindow::setModalHook({});
        QCOMPARE(msgs.last(), "File Excel berhasil disimpan: " + path + ".xlsx");

        // Saved with the rights of any new file, not those of the private scratch file.
        QVERIFY(QFileInfo(path + ".xlsx").permissions() & QFile::ReadGroup);
        const QList<QList<XlsxCell>> rows = readXlsx(path + ".xlsx");
        const int titles = titleRow(rows);
        QVERIFY(titles > 0);
        // The title line, two rows above the column titles, holds the window title.
        QCOMPARE(texts(rows[titles - 2]).value(0), s->windowTitle());
        QCOMPARE(texts(rows[titles]), QStringList({"NIK", "Nama", "Title", "SekPel", "Tgl-Input"}));
        const GridModel* grid = s->DBGrid1->gridModel();
        // One sheet row per grid row, each matching the grid's text cell for cell; SekPel is saved
        // as a number and Tgl-Input as a date.
        QCOMPARE(rows.size() - titles - 1, grid->rowCount());
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList shown;
            for (int c = 0; c < grid->columnCount(); ++c)
                shown << grid->text(r, c);
            QCOMPARE(texts(rows[titles + 1 + r]), shown);
            QCOMPARE(rows[titles + 1 + r][3].type, XlsxCell::Number);
            QCOMPARE(rows[titles + 1 + r][4].type, XlsxCell::Date);
        }
    }

    // A grouped printout: the family values of each group lead every member line, under the
    // captions the group header prints; the member columns follow in the printed order.
    void memberList() {
        TestDatabase db;
        fillCongregation(db);
        const Document doc =
            preview<TFRepWargaJemaat>([](TFRepWargaJemaat* w) { w->RadioButton1->setChecked(true); });
        QVERIFY(doc.sheet);
        QTemporaryDir dir;
        const QList<QList<XlsxCell>> rows = writeAndRead(*doc.sheet, dir);
        const int titles = titleRow(rows);
        QVERIFY(titles > 0);
        // The first row names the church body, ahead of the report title.
        QCOMPARE(texts(rows[0]).value(0), ChurchBody);
        QCOMPARE(texts(rows[titles - 2]).value(0), QString("LAPORAN WARGA JEMAAT"));
        QCOMPARE(texts(rows[titles]),
                 QStringList({"NIK", "Nama Kepala Keluarga", "Tgl.Input Daftar", "Alamat", "NIJ",
                              "Nama Lengkap", "Tgl.Lahir", "Sex", "Sts.Kel", "SekPel", "Pelkat", "Baptis?",
                              "Sidi?", "Gol.Darah", "Pend.Akhir"}));
        // The sheet puts four family columns before the member columns, so from column 4 on each
        // sheet row equals the printed detail line.
        const QList<QStringList> printed = doc.bandLines("detail");
        QCOMPARE(rows.size() - titles - 1, printed.size());
        for (int r = 0; r < printed.size(); ++r)
            QCOMPARE(texts(rows[titles + 1 + r]).mid(4), printed[r]);
        const QList<XlsxCell>& first = rows[titles + 1];
        // The first member line carries its family's values. Column 2 and the birth date in column
        // 6 are real dates, and SekPel in column 9 is a number.
        QCOMPARE(texts(first).mid(0, 4), QStringList({"NK-00001", "ANTON", "05/03/2019", "Jl. Mawar 1"}));
        QCOMPARE(first[2].type, XlsxCell::Date);
        QCOMPARE(first[6].type, XlsxCell::Date);
        QCOMPARE(first[9].type, XlsxCell::Number);
    }

    // Amounts are numbers with the "#,##" format and add up to what the printout sums.
    void offeringList() {
        TestDatabase db;
        db.exec("INSERT INTO ibadah_minggu(kode, tgl, jam, tempat, kantong_rutin, kantong_pembangunan, "
                "persepuluhan, syukur, sbu, kantong_lainlain) VALUES "
                "('IM-01032025-10001','2025-03-01','07:00','GKP',100000,20000,3000,400,50,0),"
                "('IM-15032025-10002','2025-03-15','18:00','GKP',1000000,200000,30000,4000,500,60),"
                "('IM-31032025-10003','2025-03-31','18:00','POS',7000,0,0,0,0,1234567)");
        const Document doc = preview<TFRepPersembahanIbadahMinggu>([](TFRepPersembahanIbadahMinggu* w) {
            w->DateTimePicker1->setDate(QDate(2025, 3, 1));
            w->DateTimePicker2->setDate(QDate(2025, 3, 31));
        });
        QVERIFY(doc.sheet);
        QTemporaryDir dir;
        const QList<QList<XlsxCell>> rows = writeAndRead(*doc.sheet, dir);
        const int titles = titleRow(rows);
        QVERIFY(titles > 0);
        QCOMPARE(texts(rows[titles]), QStringList({"Kode", "Tanggal", "Jam", "Lokasi", "Rutin", "Pembangunan",
                                                   "Persepuluhan", "Syukur", "SBU", "Lain-Lain"}));
        // Exactly the three March rows are saved, each with a date in column 1.
        QCOMPARE(rows.size() - titles - 1, 3);
        double rutin = 0;
        for (int r = titles + 1; r < rows.size(); ++r) {
            QCOMPARE(rows[r][1].type, XlsxCell::Date);
            // Each amount column, from 4 (Rutin) to 9 (Lain-Lain), is either empty or a number
            // with the #,## format.
            for (int c = 4; c < 10; ++c) {
                if (rows[r][c].type == XlsxCell::Empty)
                    continue; // nothing given
                QCOMPARE(rows[r][c].type, XlsxCell::Number);
                QCOMPARE(rows[r][c].numberFormat, QString("#,##"));
            }
            rutin += rows[r][4].value.toDouble();
        }
        QCOMPARE(texts(rows[titles + 1]).mid(0, 4),
                 QStringList({"IM-01032025-10001", "01/03/2025", "07:00", "GKP"}));
        // The third data row is the 31 March service, whose Lain-Lain of 1234567 must survive as a
        // number. The Rutin column sums to 100000 + 1000000 + 7000 = 1107000.
        QCOMPARE(rows[titles + 3][9].value.toDouble(), 1234567.0);
        QCOMPARE(rutin, 1107000.0);
    }

    // For each list: the expected column titles, the columns that must be dates, numbers and
    // #,##-formatted amounts, and the column printed as day and month.
    void printedListMatchesItsSheet_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<int>>("dates");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QList<int>>("amounts");
        QTest::addColumn<int>("wholeDate"); // printed as day and month, saved as the whole date; -1: none
        // The line number and the birthday are worked out for the paper; the sheet has them too.
        QTest::newRow("birthday") << "birthday" << QStringList{"No.", "NIK",    "NIJ",    "Nama Lengkap",
                                                               "Sex", "SekPel", "PelKat", "Tgl.Lahir"}
                                  << QList<int>{7} << QList<int>{0, 5} << QList<int>{} << 7;
        // The office printed without a title gets one in the sheet.
        QTest::newRow("elder") << "elder"
                               << QStringList{"NIJ", "NIMP",   "Jabatan", "Nama Lengkap", "Tgl.Lahir",
                                              "Sex", "SekPel", "Pelkat",  "Status",       "Periode"}
                               << QList<int>{4} << QList<int>{6} << QList<int>{} << -1;
        // Tgl.Bayar is a date; SekPel and Nominal are numbers, and Nominal is also the formatted
        // amount.
        QTest::newRow("MPAG") << "mpag" << QStringList{"No.Kwitansi/Periode", "Tgl.Bayar", "Nama Jemaat",
                                                       "J.Kelamin",           "SekPel",    "Nominal"}
                              << QList<int>{1} << QList<int>{4, 5} << QList<int>{5} << -1;
    }

    // Each printed list saves the lines it prints, in the printed order, under the printed column
    // titles, with dates as dates and numbers and amounts as numbers.
    void printedListMatchesItsSheet() {
        // Compares each printed detail line with its sheet row after two adjustments. The
        // whole-date column is first checked against the printed day and month, then replaced by
        // the printed text. Each amount is reformatted with formatMoney, so 1234567 compares as
        // the printed amount.
        QFETCH(QString, list);
        QFETCH(QStringList, titles);
        QFETCH(QList<int>, dates);
        QFETCH(QList<int>, numbers);
        QFETCH(QList<int>, amounts);
        QFETCH(int, wholeDate);
        TestDatabase db;
        const Document doc = printedList(list, db);
        QVERIFY(doc.sheet);
        QTemporaryDir dir;
        const QList<QList<XlsxCell>> rows = writeAndRead(*doc.sheet, dir);
        const int first = titleRow(rows);
        QVERIFY(first > 0);
        QCOMPARE(texts(rows[0]).value(0), ChurchBody);
        QCOMPARE(texts(rows[first - 2]).value(0), doc.title);
        QCOMPARE(texts(rows[first]), titles);

        const QList<QStringList> printed = doc.bandLines("detail");
        // At least three lines are required, so the row-by-row comparison covers several lines.
        QVERIFY(printed.size() >= 3);
        QCOMPARE(rows.size() - first - 1, printed.size());
        for (int r = 0; r < printed.size(); ++r) {
            const QList<XlsxCell>& cells = rows[first + 1 + r];
            QStringList saved = texts(cells);
            for (int c : dates)
                QCOMPARE(cells[c].type, XlsxCell::Date);
            for (int c : numbers)
                QCOMPARE(cells[c].type, XlsxCell::Number);
            for (int c : amounts)
                QCOMPARE(cells[c].numberFormat, QString("#,##"));
            if (wholeDate >= 0) {
                const QDate born = cells[wholeDate].value.toDate();
                // QLocale::c keeps English month names whatever the default locale is; a date of 9
                // April 2008 gives "9 April".
                QCOMPARE(printed[r][wholeDate], QLocale::c().toString(born, "d MMMM"));
                saved[wholeDate] = printed[r][wholeDate];
            }
            for (int c : amounts)
                saved[c] = formatMoney(qint64(cells[c].value.toDouble()));
            QCOMPARE(saved, printed[r]);
        }
    }

    // A file that cannot be written is reported and leaves nothing behind.
    void unwritablePlaceIsReported() {
        // A one-column, one-row sheet is enough to reach the writer.
        TestDatabase db;
        QTemporaryDir dir;
        Sheet sheet;
        sheet.title = "Daftar";
        sheet.columns = {{"A", Sheet::Kind::Value}};
        sheet.rows = {{QVariant(1)}};
        MsgRecorder msgs;
        {
            const QString missing = dir.filePath("no-such-folder/daftar.xlsx");
            FileDialogAnswer answer(missing);
            // saveSheetAs takes its path from the dialog answer, fails on the missing folder and
            // reports the failure together with the path.
            saveSheetAs(sheet, nullptr);
            QVERIFY(msgs.last().startsWith("Maaf...File Excel tidak dapat disimpan: " + missing));
            QVERIFY(!QFile::exists(missing));
        }
        {
            // A folder of that name: the half-written file is removed again.
            QVERIFY(QDir(dir.path()).mkdir("daftar.xlsx"));
            QString why;
            // writeXlsx fails with a non-empty reason and leaves the folder of that name in place.
            QVERIFY(!writeXlsx(sheet, dir.filePath("daftar.xlsx"), &why));
            QVERIFY(!why.isEmpty());
            QVERIFY(QFileInfo(dir.filePath("daftar.xlsx")).isDir());
        }
        // QDir::Hidden also counts hidden scratch files; the daftar.xlsx folder is not a file, so
        // it is not counted.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0); // no leftovers
    }
};

// The moc include is needed for the Q_OBJECT class declared in this file.
QTEST_MAIN(TestSpreadsheetExport)
#include "tst_spreadsheet_export.moc"
