// Every printout of the program, printed from a congregation whose free-text columns are filled to
// the full width their columns hold, must show every text whole: nothing cut at the edge of its
// room, nothing printed over a neighbour, no caption colon doubled by the colon after it. The
// printouts are walked from the program's own list of printouts, so a printout this table does not
// know fails the test.
#include "contributions/mpag.h"
#include "data/dm.h"
#include "demo/demodata.h"
#include "members/printouts/memberprintouts.h"
#include "officers/printgroupmajelis.h"
#include "print/preview.h"
#include "print/previewdialog.h"
#include "print/printouts.h"
#include "print/render.h"
#include "sacraments/cariattestasi.h"
#include "sacraments/daftarbaptis.h"
#include "sacraments/daftarkawin.h"
#include "sacraments/katekisasi.h"
#include "sacraments/qrdaftarbaptis.h"
#include "sacraments/qrdaftarkatekisasi.h"
#include "sacraments/qrdaftarnikah.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/dialogs.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/widgets.h"
#include "worship/ibadahhariraya.h"
#include "worship/ibadahminggu.h"
#include "worship/ibadahpelkat.h"
#include "worship/ibadahsektor.h"
#include "worship/ibadahsyukur.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace talwen;
using namespace talwen::print;
using namespace talwen::test;

namespace {

// Words of ordinary length, in capitals as the windows store most names and addresses: a column
// filled with them is as wide as a real value of its full length, and it can break between words.
const QString kFiller = QStringLiteral("SORAN UTARA KALINDRA MAWAR BERINGIN NUSA INDAH JAYA ");
// The memo columns have no fixed width; an evaluation of some paragraphs.
constexpr int kMemoLength = 600;
// The largest offering or payment a line is given: hundreds of millions of rupiah.
const QString kLargeAmount = QStringLiteral("999999999");

// Fills every free-text column of the congregation (not a key, not a column searched or joined on,
// not a short code such as a status or a sector) to its full width, and every amount with a large
// sum. Values keep their beginning, so names and places stay recognisable.
void fillToFullWidth(TestDatabase& db) {
    QSqlQuery q(db.dm()->database());
    QVERIFY(q.exec(QStringLiteral(
        "SELECT c.TABLE_NAME, c.COLUMN_NAME, c.DATA_TYPE, c.CHARACTER_MAXIMUM_LENGTH FROM "
        "information_schema.COLUMNS c "
        "JOIN information_schema.TABLES t ON t.TABLE_SCHEMA=c.TABLE_SCHEMA AND t.TABLE_NAME=c.TABLE_NAME "
        "WHERE c.TABLE_SCHEMA=DATABASE() AND t.TABLE_TYPE='BASE TABLE' AND c.TABLE_NAME NOT LIKE '%temp%' "
        "AND c.TABLE_NAME NOT IN ('user','kategori_user','urutan_pelkat','schema_version') "
        "AND NOT EXISTS (SELECT 1 FROM information_schema.STATISTICS s WHERE s.TABLE_SCHEMA=c.TABLE_SCHEMA "
        "AND s.TABLE_NAME=c.TABLE_NAME AND s.COLUMN_NAME=c.COLUMN_NAME)")));
    QStringList statements;
    while (q.next()) {
        const QString table = q.value(0).toString(), column = q.value(1).toString();
        const QString type = q.value(2).toString();
        const qint64 width = q.value(3).toLongLong();
        if (type == QLatin1String("decimal")) {
            statements << QStringLiteral("UPDATE `%1` SET `%2`=%3").arg(table, column, kLargeAmount);
            continue;
        }
        const bool memo = type.endsWith(QLatin1String("text"));
        if (!memo && (type != QLatin1String("varchar") || width <= 20))
            continue;
        const int length = memo ? kMemoLength : int(width);
        statements << QStringLiteral("UPDATE `%1` SET `%2`=LEFT(CONCAT(COALESCE(NULLIF(`%2`,''),'NAMA'),' ',"
                                     "REPEAT('%3',%4)),%5)")
                          .arg(table, column, kFiller)
                          .arg(length / kFiller.size() + 2)
                          .arg(length);
    }
    for (const QString& s : statements)
        db.exec(s);
}

QStringList describe(const QList<Overflow>& overflows) {
    QStringList out;
    for (const Overflow& o : overflows)
        out << o.describe();
    out.removeDuplicates();
    return out;
}

QVariant first(const QString& statement) {
    QSqlQuery q(DM->database());
    if (!q.exec(statement) || !q.next())
        return {};
    return q.value(0);
}

// Opens a report selection window from the menu, chooses the widest span its date pickers offer and
// the first of its choices, and presses "Preview".
void selection(const QString& window) {
    TalwenWindow::setModalHook([](TalwenWindow* w) {
        QList<DatePicker*> dates = w->findChildren<DatePicker*>();
        std::sort(dates.begin(), dates.end(),
                  [](const DatePicker* a, const DatePicker* b) { return a->objectName() < b->objectName(); });
        for (int i = 0; i < dates.size(); ++i)
            dates[i]->setDate(i == 0 ? QDate(2000, 1, 1) : QDate(2099, 12, 31));
        const QList<QRadioButton*> radios = w->findChildren<QRadioButton*>();
        if (!radios.isEmpty() &&
            std::none_of(radios.begin(), radios.end(), [](auto* r) { return r->isChecked(); }))
            radios.first()->click();
        w->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        return 0;
    });
    Windows::open(window);
    TalwenWindow::setModalHook({});
}

// A search window as its menu entry opens it, listing every record; "Print" prints the first.
template <class Search> void searchAndPrint() {
    TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
    auto* s = single<Search>();
    s->showModal();
    TalwenWindow::setModalHook({});
    s->Button5->click();
}

using Printing = std::function<void()>;

// How each printout is reached, as a user reaches it.
QMap<QString, Printing> printings() {
    return {
        {QStringLiteral("TFQRJemaat"),
         [] {
             const QString nik =
                 first(QStringLiteral("SELECT nik FROM header_kk ORDER BY nik LIMIT 1")).toString();
             DM->Q4->setSql({QStringLiteral("select * from detail_kk"), QStringLiteral("where nik=:ni")});
             DM->Q4->setText(QStringLiteral("ni"), nik);
             DM->Q4->open();
             QSqlQuery h(DM->database());
             h.prepare(QStringLiteral(
                 "SELECT nama_kk, alamat, tgl_input_daftar, bpk_ibu_sdr, sekpel FROM header_kk "
                 "WHERE nik=?"));
             h.addBindValue(nik);
             h.exec();
             h.next();
             previewFamilyCard({nik, h.value(0).toString(), h.value(1).toString(),
                                h.value(2).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                h.value(3).toString(), h.value(4).toString(), QImage()});
         }},
        {QStringLiteral("TFQRJemaatPerseorangan"),
         [] {
             QSqlQuery m(DM->database());
             m.exec(QStringLiteral(
                 "SELECT d.nij, d.nik, h.nama_kk FROM detail_kk d JOIN header_kk h ON h.nik=d.nik "
                 "ORDER BY d.nij LIMIT 1"));
             m.next();
             DM->Q5->setSql({QStringLiteral("select * from detail_kk"), QStringLiteral("where nij=:ni")});
             DM->Q5->setText(QStringLiteral("ni"), m.value(0).toString());
             DM->Q5->open();
             previewMemberCard({m.value(1).toString(), m.value(2).toString(),
                                QStringLiteral("REG-00001-13122026"), QStringLiteral("13/12/2026"),
                                QImage()});
         }},
        {QStringLiteral("TFQRJemaatBlankoKosong"),
         [] {
             previewBlankForm();
         }},
        {QStringLiteral("TFQRDaftarBaptis"), &searchAndPrint<TFCariDaftarBaptis>},
        {QStringLiteral("TFQRDaftarKatekisasi"), &searchAndPrint<TFCariKatekisasi>},
        {QStringLiteral("TFQRDaftarNikah"), &searchAndPrint<TFCariDaftarNikah>},
        {QStringLiteral("TFQRAttestasi"),
         [] {
             TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
             auto* s = single<TFCariAttestasi>();
             s->showModal();
             TalwenWindow::setModalHook({});
             s->DBGrid1->selectRecord(0);
             s->Button5->click();
         }},
        {QStringLiteral("TFQRRepIbadahMinggu"), &searchAndPrint<TFCariIbadahMinggu>},
        {QStringLiteral("TFQRRepIbadahHariRayaGerejawi"), &searchAndPrint<TFCariIbadahHariRayaGerejawi>},
        {QStringLiteral("TFQRRepIbadahSektor"), &searchAndPrint<TFCariIbadahSektor>},
        {QStringLiteral("TFQRRepIbadahPelkat"), &searchAndPrint<TFCariIbadahPelkat>},
        {QStringLiteral("TFQRRepIbadahSyukur"), &searchAndPrint<TFCariIbadahSyukur>},
        {QStringLiteral("TFQRKwitansiMPAG"),
         [] {
             QSqlQuery r(DM->database());
             r.exec(QStringLiteral(
                 "SELECT no_kwitansi, periode, tgl_bayar FROM mpag ORDER BY no_kwitansi DESC LIMIT 1"));
             r.next();
             TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
             auto* w = single<TFMPAG>();
             w->showModal();
             TalwenWindow::setModalHook({});
             w->takeReceipt(r.value(0).toString(), r.value(1).toString(), r.value(2).toDate());
             w->SpeedButton3->click();
         }},
        {QStringLiteral("TFQRRepMPAG"),
         [] {
             selection(QStringLiteral("TFRepMPAG"));
         }},
        {QStringLiteral("TFQRGroupMajelis"),
         [] {
             TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
             auto* p = single<TFPrintGroupMajelis>();
             p->showModal();
             TalwenWindow::setModalHook({});
             p->RadioButton1->click();
             p->Button1->click();
         }},
        {QStringLiteral("TFQRMajelis"),
         [] {
             selection(QStringLiteral("TFRepMajelis"));
         }},
        {QStringLiteral("TFQRJemaatUlangTahun"),
         [] {
             selection(QStringLiteral("TFLapJemaatUlangTahun"));
         }},
        {QStringLiteral("TFQRKK"),
         [] {
             selection(QStringLiteral("TFRepKK"));
         }},
        {QStringLiteral("TFQRWargaJemaat"),
         [] {
             selection(QStringLiteral("TFRepWargaJemaat"));
         }},
        {QStringLiteral("TFQRWargaJemaat2"),
         [] {
             selection(QStringLiteral("TFRepJemaatPerSektor"));
         }},
        {QStringLiteral("TFQRRepPersembahanIbadahMinggu"),
         [] {
             selection(QStringLiteral("TFRepPersembahanIbadahMinggu"));
         }},
        {QStringLiteral("TFQRRepPersembahanIbadahSektor"),
         [] {
             selection(QStringLiteral("TFRepPersembahanIbadahSektor"));
         }},
        {QStringLiteral("TFQRRepPersembahanIbadahPelkat"),
         [] {
             selection(QStringLiteral("TFRepPersembahanIbadahPelkat"));
         }},
        {QStringLiteral("TFQRRepPersembahanIbadahSyukur"),
         [] {
             selection(QStringLiteral("TFRepPersembahanIbadahSyukur"));
         }},
        {QStringLiteral("TFQRRepPersembahanIbadahHariRayaGerejawi"),
         [] {
             selection(QStringLiteral("TFRepPersembahanIbadahHariRayaGerejawi"));
         }},
    };
}

} // namespace

class TestEveryPrintout : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

private slots:
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        demo::Options options;
        options.families = 12;
        options.years = 1;
        demo::Result result;
        QString error;
        QVERIFY2(demo::Generator(db->dm()).run(options, &result, &error), qPrintable(error));
        // Every form needs a record to print, whatever the small demo congregation happened to hold.
        if (first(QStringLiteral("SELECT COUNT(*) FROM daftar_nikah")).toInt() == 0)
            db->exec(QStringLiteral(
                "INSERT INTO "
                "daftar_nikah(no_reg,nama_pria,nama_wanita,tgl_pemberkatan,ineks_pria,ineks_wanita,"
                "ineks_ortu_pria,ineks_ortu_wanita) VALUES ('10000/13122026/NKH','NAMA','NAMA',CURDATE(),"
                "'Internal','Internal','Eksternal','Eksternal')"));
        if (first(QStringLiteral("SELECT COUNT(*) FROM attestasi")).toInt() == 0) {
            db->exec(QStringLiteral("INSERT INTO attestasi(no_att,sts_att,tgl,nama,sekpel) VALUES "
                                    "('100000/13122026/ATT','KELUAR',CURDATE(),'NAMA',1)"));
            db->exec(QStringLiteral(
                "INSERT INTO attestasi_detail(no_att,nij,nama,hubungan_keluarga,tgl_lahir) "
                "VALUES ('100000/13122026/ATT','NJ-10000.10001','NAMA','Istri','1980-01-02')"));
        }
        fillToFullWidth(*db);
        Session::instance()->setUserName(QStringLiteral("admin"));
    }
    void cleanupTestCase() {
        Preview::setHook({});
        TalwenWindow::setModalHook({});
        db.reset();
    }

    void everyPrintout_data() {
        QTest::addColumn<QString>("printout");
        QStringList names = Printouts::names();
        for (const QString& known : printings().keys())
            if (!names.contains(known))
                names << known;
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << name;
    }
    // Each printout of the program: printed once from the widest values, every text shows whole.
    void everyPrintout() {
        QFETCH(QString, printout);
        QVERIFY2(Printouts::has(printout),
                 qPrintable(printout + QStringLiteral(" is no printout of the program")));
        const QMap<QString, Printing> all = printings();
        QVERIFY2(all.contains(printout),
                 qPrintable(printout + QStringLiteral(" is not in the table: say how it is printed")));
        QList<Document> shown;
        Preview::setHook([&](const Document& d) { shown << d; });
        all.value(printout)();
        Preview::setHook({});
        QCOMPARE(shown.size(), 1);
        const Document& doc = shown.first();
        QVERIFY(doc.pageCount() > 0);
        // TALWEN_PRINTOUT_PDFS=dir keeps every printout as a PDF there, to be looked at.
        const QString keep = qEnvironmentVariable("TALWEN_PRINTOUT_PDFS");
        if (!keep.isEmpty())
            QVERIFY(exportPdf(doc, keep + QLatin1Char('/') + printout + QStringLiteral(".pdf")));
        const QStringList found = describe(doc.overflows);
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("\n") + found.join(QLatin1Char('\n'))));
    }

    void absentDatesPrintNothing_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("absent"); // how the dates nobody gave are stored
        for (const char* form : {"baptism", "catechism", "marriage"})
            for (const char* absent : {"NULL", "'1899-12-30'"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(form, absent))) << form << absent;
    }
    // A registration whose dates nobody gave (a parent not picked, a marriage with a guardian instead
    // of the parents): the form prints no date, no age and no lone separator for them.
    void absentDatesPrintNothing() {
        QFETCH(QString, form);
        QFETCH(QString, absent);
        const QString table = form == QLatin1String("baptism")     ? QStringLiteral("daftar_baptis")
                              : form == QLatin1String("catechism") ? QStringLiteral("daftar_katekisasi_sidi")
                                                                   : QStringLiteral("daftar_nikah");
        const QString number = QStringLiteral("99999/13122026/ABS");
        db->exec(QStringLiteral("DELETE FROM %1 WHERE no_reg='%2'").arg(table, number));
        db->exec(QStringLiteral("INSERT INTO %1(no_reg) VALUES ('%2')").arg(table, number));
        if (form == QLatin1String("marriage"))
            db->exec(
                QStringLiteral("UPDATE daftar_nikah SET nama_wali_pria='YOHANES', nama_wali_wanita='MARIA' "
                               "WHERE no_reg='%1'")
                    .arg(number));
        QSqlQuery dates(db->dm()->database());
        QVERIFY(dates.exec(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE "
                                          "TABLE_SCHEMA=DATABASE() AND TABLE_NAME='%1' AND DATA_TYPE='date'")
                               .arg(table)));
        while (dates.next())
            db->exec(QStringLiteral("UPDATE %1 SET `%2`=%3 WHERE no_reg='%4'")
                         .arg(table, dates.value(0).toString(), absent, number));
        TQuery* row = DM->QTemp3;
        row->setSql({QStringLiteral("select * from ") + table, QStringLiteral("where no_reg=:nr")});
        row->setText(QStringLiteral("nr"), number);
        row->open();
        QCOMPARE(row->recordCount(), 1);
        std::unique_ptr<RegistrationPrint> printout;
        if (form == QLatin1String("baptism"))
            printout = std::make_unique<TFQRDaftarBaptis>();
        else if (form == QLatin1String("catechism"))
            printout = std::make_unique<TFQRDaftarKatekisasi>();
        else
            printout = std::make_unique<TFQRDaftarNikah>();
        printout->take(row);
        const Document doc = printout->prepare(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        QStringList wrong;
        // Places are absent too, so a place and date pair would start with its separator.
        static const QRegularExpression lone(QStringLiteral("^\\s*,"));
        for (const QString& text : doc.texts())
            if (text.contains(lone) || text.contains(QStringLiteral("Tahun")) ||
                text.contains(QStringLiteral("1899")))
                wrong << text;
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(" | "))));
    }

    // The preview of a real printout opens with the page as wide as its window, the window sized to
    // the screen, whether a window manager resizes it or not; the names it proposes for PDF and
    // Excel are single files, also for a title holding "/".
    void previewOpensAtPageWidthWithSafeFileNames() {
        QList<Document> shown;
        Preview::setHook([&](const Document& d) { shown << d; });
        printings().value(QStringLiteral("TFQRRepPersembahanIbadahSektor"))();
        Preview::setHook({});
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().title.contains(QLatin1Char('/')));
        QStringList proposed;
        FileDialogs::setHook([&](FileDialogs::Kind, const QString& name) {
            proposed << name;
            return QString();
        });
        QSize window, screen, page, room;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<PreviewDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            window = dialog->size();
            screen = QGuiApplication::primaryScreen()->availableGeometry().size();
            page = dialog->findChild<QWidget*>(QStringLiteral("pageView"))->size();
            room = dialog->findChild<QScrollArea*>(QStringLiteral("pageArea"))->viewport()->size();
            dialog->actionSavePdf->trigger();
            if (dialog->actionExportExcel)
                dialog->actionExportExcel->trigger();
            dialog->reject();
        });
        Preview::show(shown.first());
        FileDialogs::setHook({});
        QVERIFY(window.width() >= screen.width() * 8 / 10 && window.height() >= screen.height() * 8 / 10);
        // The page takes the width of its room, less a scroll bar at most.
        QVERIFY2(
            page.width() >= room.width() - 40,
            qPrintable(
                QStringLiteral("page %1 px wide in a room of %2 px").arg(page.width()).arg(room.width())));
        QCOMPARE(proposed,
                 (QStringList{QStringLiteral("LAPORAN PERSEMBAHAN IBADAH SEKTOR-RUMAH TANGGA.pdf"),
                              QStringLiteral("LAPORAN PERSEMBAHAN IBADAH SEKTOR-RUMAH TANGGA.xlsx")}));
    }
};

QTEST_MAIN(TestEveryPrintout)
#include "tst_every_printout.moc"
