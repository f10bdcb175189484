/*
 * Tests the shared UI building blocks: the digit-only and upper-case edit boxes, the guarded
 * runner that turns exceptions into messages, window activation and the entry buttons, photo
 * upload and storage in the photo box, and the data grid's binding to its query and its sorting by
 * header. Message boxes and file choosers are answered by MsgRecorder and FileDialogAnswer, so no
 * test waits for a click. Grid tests each create a TestDatabase, whose data module becomes DM, and
 * use its Q3 query and DS_Q3 source.
 */
#include "data/dberror.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/buttonrow.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/photobox.h"
#include "ui/window.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;

namespace {

// Counts FormActivate calls, so tests can see how often an opening or a reset runs activation.
class CountingWindow : public TalwenWindow {
public:
    int activations = 0;
    void FormActivate() override { ++activations; }
};

// The JPEG with an EXIF block in front that carries only the orientation tag, as a camera writes it.
QByteArray withExifOrientation(const QByteArray& jpeg, int orientation) {
    QByteArray tiff("MM\x00\x2a\x00\x00\x00\x08", 8);          // big-endian header, first IFD at 8
    tiff += QByteArray("\x00\x01", 2);                         // one entry
    tiff += QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01", 8); // Orientation, SHORT, count 1
    tiff += char(0);
    tiff += char(orientation);
    tiff += QByteArray(2, '\0');
    tiff += QByteArray(4, '\0'); // no next IFD
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // A JPEG segment length counts its own two length bytes and the payload, but not the FF E1
    // marker.
    const int length = payload.size() + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    segment += payload;
    // The segment is spliced in right after the two-byte start-of-image marker, and the rest of
    // the original JPEG follows unchanged.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

} // namespace

class TestUiBase : public QObject {
    Q_OBJECT
private slots:
    void digitEdit_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("refusals");
        QTest::newRow("digits and space pass") << "12 5"
                                               << "12 5" << 0;
        QTest::newRow("letters are dropped") << "1a2"
                                             << "12" << 1;
        // The '-', '.' and ',' are refused (three messages), and the digits 1, 5 and 0 remain as
        // "150".
        QTest::newRow("sign and separators are dropped") << "-1.5,0"
                                                         << "150" << 3;
    }
    void digitEdit() {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, refusals);
        MsgRecorder messages;
        DigitEdit edit;
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), text);
        // Each refused character raises exactly one error message, so the count equals the number
        // of dropped characters.
        QCOMPARE(messages.messages.size(), refusals);
        for (const auto& m : messages.messages) {
            QCOMPARE(m.first, Msg::Kind::Error);
            QCOMPARE(m.second, QString("Maaf...Hanya bisa masukan angka!"));
        }
        // Backspace and Enter are keys of the box, not refusals.
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(messages.messages.size(), refusals);
    }

    void digitEditEditingKeys_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("text");
        using K = QList<int>;
        // The box starts with "1234" and the cursor at its end.
        QTest::newRow("Delete after Home") << K{int(Qt::Key_Home), int(Qt::Key_Delete)} << "234";
        QTest::newRow("arrows and Backspace")
            << K{int(Qt::Key_Left), int(Qt::Key_Left), int(Qt::Key_Backspace)} << "134";
        QTest::newRow("End after Home")
            << K{int(Qt::Key_Home), int(Qt::Key_End), int(Qt::Key_Backspace)} << "123";
        QTest::newRow("Escape") << K{int(Qt::Key_Escape)} << "1234";
        // Backspace leaves "123", and Ctrl+Z restores "1234"; toCombined packs key and modifier
        // into one int, so shortcuts fit in the QList<int> column.
        QTest::newRow("undo") << K{int(Qt::Key_Backspace), (Qt::ControlModifier | Qt::Key_Z).toCombined()}
                              << "1234";
        QTest::newRow("cut") << K{(Qt::ControlModifier | Qt::Key_A).toCombined(),
                                  (Qt::ControlModifier | Qt::Key_X).toCombined()}
                             << "";
        // Ctrl+A selects all, Ctrl+C copies "1234", End drops the selection and moves to the end,
        // and Ctrl+V appends the copy to give "12341234".
        QTest::newRow("copy and paste back")
            << K{(Qt::ControlModifier | Qt::Key_A).toCombined(),
                 (Qt::ControlModifier | Qt::Key_C).toCombined(), int(Qt::Key_End),
                 (Qt::ControlModifier | Qt::Key_V).toCombined()}
            << "12341234";
    }
    // Keys that edit without typing a character are the box's own: no refusal, the usual effect.
    void digitEditEditingKeys() {
        QFETCH(QList<int>, keys);
        QFETCH(QString, text);
        MsgRecorder messages;
        DigitEdit edit;
        edit.show();
        QTest::keyClicks(&edit, "1234");
        for (const int combined : keys) {
            const QKeyCombination key = QKeyCombination::fromCombined(combined);
            // The combined value is split back into key and modifiers, so a shortcut reaches the
            // box as one press with Ctrl held.
            QTest::keyClick(&edit, key.key(), key.keyboardModifiers());
        }
        QCOMPARE(edit.text(), text);
        QCOMPARE(messages.texts(), QStringList());
    }

    void digitEditPaste_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::newRow("digits are pasted") << "987"
                                           << "12987" << false;
        QTest::newRow("letters refuse the whole paste") << "98a7"
                                                        << "12" << true;
        // The dot alone refuses the paste; nothing of "1.000" is inserted, and "12" stays as
        // typed.
        QTest::newRow("a grouped number is no plain number") << "1.000"
                                                             << "12" << true;
        QTest::newRow("a space inside") << "1 000"
                                        << "12" << true;
    }
    // A paste (Ctrl+V or Shift+Insert) is taken only when all of it is digits.
    void digitEditPaste() {
        QFETCH(QString, clipboard);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        // Each paste shortcut gets a fresh recorder and box, so the messages of one run are not
        // counted in the other.
        for (const QKeyCombination paste :
             {Qt::ControlModifier | Qt::Key_V, Qt::ShiftModifier | Qt::Key_Insert}) {
            MsgRecorder messages;
            DigitEdit edit;
            edit.show();
            QTest::keyClicks(&edit, "12");
            QGuiApplication::clipboard()->setText(clipboard);
            QTest::keyClick(&edit, paste.key(), paste.keyboardModifiers());
            QCOMPARE(edit.text(), text);
            QCOMPARE(messages.texts(),
                     refused ? QStringList{"Maaf...Hanya bisa masukan angka!"} : QStringList());
        }
    }

    void upperEditHoldsUpperCase() {
        UpperEdit edit;
        QTest::keyClicks(&edit, "budi");
        QCOMPARE(edit.text(), QString("BUDI"));
        // setText converts too, not only typed keys.
        edit.setText("siti rahma");
        QCOMPARE(edit.text(), QString("SITI RAHMA"));
    }

    void guardShowsTheErrorAndGoesOn() {
        MsgRecorder messages;
        // guarded returns false when its body throws and shows the exception's text unchanged;
        // both DbError and ConversionError are caught.
        QVERIFY(!guarded([] { throw DbError("Duplicate entry 'NK-10000' for key 'PRIMARY'", 1062); }));
        QVERIFY(!guarded([] { throw ConversionError("'' is not a valid integer value"); }));
        QVERIFY(guarded([] {}));
        QCOMPARE(messages.texts(), QStringList({"Duplicate entry 'NK-10000' for key 'PRIMARY'",
                                                "'' is not a valid integer value"}));
    }

    void activationRunsOncePerOpening() {
        CountingWindow window;
        int runs = 0;
        // The hook stands in for the modal loop: it returns Accepted only for this window, and
        // showModal passes that value back.
        TalwenWindow::setModalHook([&](TalwenWindow* w) {
            ++runs;
            // A message box over the window does not activate it again.
            MsgRecorder messages;
            Msg::info("Data berhasil di-input");
            return w == &window ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        QCOMPARE(window.showModal(), int(QDialog::Accepted));
        QCOMPARE(window.showModal(), int(QDialog::Accepted));
        TalwenWindow::setModalHook({});
        // Two openings give two activations even with a message box inside each, so activation
        // depends on the opening, not on focus returning.
        QCOMPARE(window.activations, 2);
        QCOMPARE(runs, 2);
    }

    void entryButtonsResetAndClose() {
        CountingWindow window;
        auto* layout = new QVBoxLayout(&window);
        QPushButton *save = nullptr, *search = nullptr, *reset = nullptr, *close = nullptr;
        // The four pointers are filled in the order save, search, reset, close; the loop below
        // expects the names SpeedButton1 to SpeedButton4 in that order.
        addEntryButtons(layout, &window, &save, &search, &reset, &close);
        const QList<QPushButton*> buttons{save, search, reset, close};
        const QStringList captions{"Simpan", "Cari", "Reset Form", "Close"};
        for (int i = 0; i < buttons.size(); ++i) {
            QVERIFY(buttons[i]);
            QCOMPARE(buttons[i]->objectName(), QString("SpeedButton%1").arg(i + 1));
            QCOMPARE(buttons[i]->text(), captions[i]);
            QCOMPARE(buttons[i]->toolTip(), captions[i]);
        }
        window.show();
        // Reset runs activation (the count becomes 1) and leaves the window open.
        reset->click();
        QCOMPARE(window.activations, 1);
        QVERIFY(window.isVisible());
        // Close rejects and hides the window without activating it again.
        close->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QCOMPARE(window.activations, 1);
    }

    void photoBox() {
        QTemporaryDir dir;
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = dir.path() + "/foto.jpg";
        QVERIFY(image.save(path, "JPG"));

        PhotoBox box;
        box.resize(100, 120);
        {
            // The answer is scoped so its hook is removed before the checks below.
            FileDialogAnswer answer(path);
            QVERIFY(box.upload());
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // At 40 x 30 with no orientation the picture already fits, so upload stores the file's
        // bytes unchanged.
        QCOMPARE(box.jpeg(), f.readAll()); // a JPEG is stored byte for byte

        box.setJpeg(QByteArray()); // an empty photo column
        QVERIFY(!box.hasPicture());
        QVERIFY(box.jpeg().isEmpty());
        // Bytes that decode to no image are refused as a picture, like an empty column.
        box.setJpeg("not a picture");
        QVERIFY(!box.hasPicture());

        FileDialogAnswer cancelled(QString{});
        // An empty path stands for a cancelled chooser, so upload returns false.
        QVERIFY(!box.upload());

        // Camera files are named in upper case; the chooser lists them too.
        QString filter;
        // The hook records the filter string the box passes to the chooser.
        FileDialogs::setHook([&](FileDialogs::Kind, const QString& asked) {
            filter = asked;
            return dir.path() + "/IMG_0001.JPG";
        });
        QVERIFY(image.save(dir.path() + "/IMG_0001.JPG", "JPG"));
        QVERIFY(box.upload());
        FileDialogs::setHook({});
        QVERIFY(box.hasPicture());
        for (const char* pattern : {"*.jpg", "*.JPG", "*.jpeg", "*.JPEG"})
            QVERIFY2(filter.split(QRegularExpression("[| ]")).contains(pattern), pattern);
    }

    // "Upload" stores a photo of a sane size: scaled to 800 px on the longer side, turned upright by
    // its EXIF orientation, always as JPEG. What the box shows is what gets stored.
    void photoUploadIsScaledAndTurned_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("orientation"); // EXIF orientation written into the file, 0 for none
        QTest::addColumn<QSize>("stored");
        QTest::newRow("camera picture, landscape")
            << QSize(4000, 3000) << QByteArray("JPG") << 0 << QSize(800, 600);
        // Here the height 2400 is the longer side; the factor 1/3 turns the width 900 into 300.
        QTest::newRow("tall scan") << QSize(900, 2400) << QByteArray("JPG") << 0 << QSize(300, 800);
        QTest::newRow("exactly the limit") << QSize(800, 400) << QByteArray("JPG") << 0 << QSize(800, 400);
        QTest::newRow("large PNG") << QSize(1600, 1600) << QByteArray("PNG") << 0 << QSize(800, 800);
        // EXIF orientation 6 asks for a quarter turn clockwise: 1200 x 900 stands as 900 x 1200,
        // then scales to 600 x 800.
        QTest::newRow("phone held upright") << QSize(1200, 900) << QByteArray("JPG") << 6 << QSize(600, 800);
        // Small enough not to be scaled, but turned to 30 x 40, so it is re-encoded rather than
        // kept as it was.
        QTest::newRow("small but turned") << QSize(40, 30) << QByteArray("JPG") << 6 << QSize(30, 40);
    }

    void photoUploadIsScaledAndTurned() {
        QFETCH(QSize, size);
        QFETCH(QByteArray, format);
        QFETCH(int, orientation);
        QFETCH(QSize, stored);

        // Left half red, right half blue: after a quarter turn clockwise red is on top.
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width() / 2; ++x)
                image.setPixel(x, y, qRgb(255, 0, 0));
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            // PNG input is allowed, while the stored result must still be JPEG (checked below).
            QVERIFY(image.save(&buffer, format.constData(), 95));
        }
        if (orientation)
            bytes = withExifOrientation(bytes, orientation);
        QTemporaryDir dir;
        // The extension follows the format, e.g. foto.jpg or foto.png.
        const QString path = dir.path() + "/foto." + QString::fromLatin1(format).toLower();
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();

        PhotoBox box;
        QVERIFY(box.loadFile(path));
        const QByteArray saved = box.jpeg();
        // FF D8 is the JPEG start-of-image marker, so even PNG input must come back as JPEG.
        QVERIFY(saved.startsWith("\xFF\xD8"));
        // A JPEG that already fits and stands upright is kept byte for byte.
        QCOMPARE(saved == bytes, size == stored && format == "JPG");
        QImage back;
        QVERIFY(back.loadFromData(saved, "JPG"));
        QCOMPARE(back.size(), stored);
        if (orientation == 6) {
            // After the turn, the left red half is on top: the centre column sampled an eighth
            // from the top is red, and seven eighths down it is blue.
            QCOMPARE(qRed(back.pixel(stored.width() / 2, stored.height() / 8)) > 200, true);
            QCOMPARE(qBlue(back.pixel(stored.width() / 2, stored.height() * 7 / 8)) > 200, true);
        } else {
            // Without a turn, red stays on the left, sampled an eighth of the width in.
            QCOMPARE(qRed(back.pixel(stored.width() / 8, stored.height() / 2)) > 200, true);
        }
        // A photo already in the database is shown as it is, however large.
        PhotoBox shown;
        shown.setJpeg(bytes);
        // setJpeg keeps stored bytes as they are, even for the 4000-pixel picture, because only
        // upload scales and turns.
        QCOMPARE(shown.jpeg(), bytes);
    }

    void gridFollowsItsQuery() {
        TestDatabase db;
        db.exec("INSERT INTO header_kk(nik, nama_kk, tgl_input_daftar) VALUES "
                "('NK-10000','ANTON','2019-03-05'),('NK-10001','BUDI','2019-03-06'),('NK-10002','CICI','2019-"
                "03-07')");
        DBGrid grid;
        grid.setDataSource(DM->DS_Q3, {{"nik", "NIK", 80},
                                       {"nama_kk", "Nama Kepala Keluarga", 200},
                                       {"tgl_input_daftar", "Tanggal", 80}});
        // Rows whose function gives an invalid QColor keep the default text colour; with the rows
        // ordered by nik, row 1 is BUDI and is shown red.
        grid.gridModel()->setRowTextColor([](const TQuery* q, int row) {
            return q->value(row, "nama_kk").toString() == "BUDI" ? QColor(Qt::red) : QColor();
        });
        DM->Q3->setSql({"select * from header_kk", "order by nik"});
        DM->Q3->open();
        QCOMPARE(grid.gridModel()->rowCount(), 3);
        QCOMPARE(grid.gridModel()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("Nama Kepala Keluarga"));
        // The date column shows day-first text: 2019-03-05 becomes "05/03/2019".
        QCOMPARE(grid.gridModel()->text(0, 2), QString("05/03/2019"));
        QCOMPARE(grid.gridModel()->data(grid.gridModel()->index(1, 0), Qt::ForegroundRole).value<QColor>(),
                 QColor(Qt::red));

        // Selection works both ways: choosing grid row 2 moves the query's record to CICI, and
        // first() on the query moves the grid back to row 0.
        grid.selectRecord(2);
        QCOMPARE(DM->Q3->field("nama_kk").asString(), QString("CICI"));
        DM->Q3->first();
        QCOMPARE(grid.currentIndex().row(), 0);

        // Another statement on the same query replaces what the grid shows.
        DM->Q3->setSql({"select * from header_kk", "where nama_kk like :nk"});
        // The :nk parameter is bound by name; "%BU%" matches only BUDI.
        DM->Q3->setText("nk", "%BU%");
        DM->Q3->open();
        QCOMPARE(grid.gridModel()->rowCount(), 1);
    }

    void gridSortsByAClickedHeader_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending");
        // Dates as dates (not as their day-first text), amounts as numbers (not as digit text).
        QTest::newRow("date") << 1 << QStringList{"29/12/2024", "30/03/2025", "01/03/2026"};
        // As text, "1,250,000" comes before "10,000" because ',' sorts before '0', and "900" comes
        // last; as numbers the order is 900, 10000, 1250000.
        QTest::newRow("amount") << 2 << QStringList{"900", "10,000", "1,250,000"};
        QTest::newRow("text") << 0 << QStringList{"1000000/A", "1000001/B", "1000002/C"};
    }
    // A click on a column's header lists the rows by it, ascending; a second click descending. The
    // query follows the row chosen in the sorted grid.
    void gridSortsByAClickedHeader() {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        const QLocale workstation;
        // The previous default locale is kept and an American English one is set, so amounts are
        // grouped with commas as in the expected texts.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TestDatabase db;
        db.exec("INSERT INTO mpag(no_kwitansi, periode, tgl_bayar, total_nominal) VALUES "
                "('1000000/A','2024-2025','2026-03-01',10000),('1000001/B','2024-2025','2024-12-29',1250000),"
                "('1000002/C','2024-2025','2025-03-30',900)");
        DBGrid grid;
        grid.setDataSource(
            DM->DS_Q3,
            {{"no_kwitansi", "Nomor", 90}, {"tgl_bayar", "Tanggal", 80}, {"total_nominal", "Nominal", 90}});
        grid.resize(400, 200);
        grid.show();
        // Every row has the same periode, so the order checked after the clicks comes from the
        // header sort.
        DM->Q3->setSql({"select * from mpag", "order by periode"});
        DM->Q3->open();
        const auto shown = [&] {
            QStringList out;
            for (int row = 0; row < grid.model()->rowCount(); ++row)
                out << grid.model()->index(row, column).data().toString();
            return out;
        };
        QHeaderView* header = grid.horizontalHeader();
        // Centre of the column's header section in the header viewport's coordinates, taking
        // scrolling into account.
        const QPoint title(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                           header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
        QCOMPARE(shown(), ascending);
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
        QCOMPARE(shown(), descending);
        // Clicking the first row of the descending view must move the query to that row's record,
        // not to the query's own first row.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualRect(grid.model()->index(0, column)).center());
        QCOMPARE(grid.gridModel()->text(0, column), descending.first());
        // The query stands on the record of the row clicked.
        QCOMPARE(DM->Q3->field("no_kwitansi").asString(), grid.gridModel()->text(0, 0));
        // Puts back the workstation locale so later tests format with it again.
        QLocale::setDefault(workstation);
    }
};

// QTEST_MAIN creates the application object and runs each private slot, including every row of the
// _data tables.
QTEST_MAIN(TestUiBase)
#include "tst_ui_base.moc"
