// Lays out and exports member reports of a congregation of 10,000 members to PDF and prints the
// figures: time to fill the report query, to lay the pages out and to write the PDF (also with every
// text laid out again as it is drawn, the way it was written before), the page count,
// the file size, the time to save the same list as an Excel file and the peak memory of the process.
//
// Usage (against a throwaway server, see bench/CMakeLists.txt): bench_print [members] [photo-kb]
// Every member row carries a copy of the default photo, as the member register stores it; the
// member reports leave the photos on the server, so their size should not matter.

#include "print/listsheet.h"
#include "print/preview.h"
#include "print/previewdialog.h"
#include "print/render.h"
#include "reports/qrwargajemaat.h"
#include "reports/qrwargajemaat2.h"
#include "reports/repjemaatstshidup.h"
#include "reports/repwargajemaat.h"
#include "support/testdb.h"
#include "ui/msg.h"
#include "ui/registry.h"
#include "ui/spreadsheet.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "figure.h"

using namespace talwen;
using namespace talwen::print;

namespace {

QByteArray makePhoto(int kilobytes) {
    if (kilobytes <= 0)
        return {};
    // Noise compresses badly, so the size is steered by the picture's area.
    QRandomGenerator random(7);
    int side = 64;
    QByteArray jpeg;
    while (jpeg.size() < kilobytes * 1024 && side < 4000) {
        QImage image(side, side * 4 / 3, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, random.generate() | 0xFF000000u);
        jpeg.clear();
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", 85);
        side += side / 4;
    }
    return jpeg;
}

void fill(test::TestDatabase& db, int members, const QByteArray& photo) {
    const QStringList sexes{"Pria", "Wanita"};
    const QStringList categories{"PA", "PT", "GP", "PKP", "PKB", "PKLU"};
    const QStringList positions{"Kepala Keluarga", "Istri", "Anak", "Anak"};
    const int perFamily = 4;
    QStringList families;
    for (int f = 0; f < (members + perFamily - 1) / perFamily; ++f)
        families << QStringLiteral(
                        "('NK-%1','KEPALA KELUARGA %2','Jl. Pelabuhan %2, Kalindra','2019-03-05',%3)")
                        .arg(f + 1, 5, 10, QLatin1Char('0'))
                        .arg(f + 1)
                        .arg(f % 10 + 1);
    for (int i = 0; i < families.size(); i += 1000)
        db.exec("INSERT INTO header_kk(nik, nama_kk, alamat, tgl_input_daftar, sekpel) VALUES " +
                families.mid(i, 1000).join(','));

    TQuery* q = DM->Q2;
    const int batch = 50;
    for (int start = 0; start < members; start += batch) {
        QStringList rows;
        for (int m = start; m < std::min(members, start + batch); ++m)
            rows << QStringLiteral(
                        "(:nik%1,:nij%1,:nama%1,:tgl%1,:kel%1,:sex%1,:sek%1,:pel%1,'SUDAH','SUDAH','A','S1',"
                        "'Hidup','Jl. Pelabuhan',:foto%1)")
                        .arg(m - start);
        q->setSql(
            {"insert into detail_kk(nik,nij,nama_gabung,tgl_lahir,sts_kel,sex,sekpel,pelkat,baptis,sidi,"
             "gol_darah,pend_akhir,sts_hidup,alamat,foto) values " +
             rows.join(',')});
        for (int m = start; m < std::min(members, start + batch); ++m) {
            const QString n = QString::number(m - start);
            const int family = m / perFamily + 1;
            q->setText("nik" + n, QStringLiteral("NK-%1").arg(family, 5, 10, QLatin1Char('0')));
            q->setText("nij" + n, QStringLiteral("NJ-%1.%2")
                                      .arg(family, 5, 10, QLatin1Char('0'))
                                      .arg(m % perFamily + 1, 5, 10, QLatin1Char('0')));
            q->setText("nama" + n, QStringLiteral("ANGGOTA JEMAAT NOMOR %1").arg(m + 1));
            q->setDate("tgl" + n, QDate(1950 + m % 60, m % 12 + 1, m % 28 + 1));
            q->setText("kel" + n, positions[m % perFamily]);
            q->setText("sex" + n, sexes[m % 2]);
            q->setInteger("sek" + n, (family - 1) % 10 + 1);
            q->setText("pel" + n, categories[m % categories.size()]);
            q->setBlob("foto" + n, photo);
        }
        q->exec();
    }
}

long peakKilobytes() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

template <class W>
void run(const char* name, const char* tag, W* window, ReportLayout* layout,
         const std::function<void(W*)>& choose) {
    // "Preview" pressed to the first page painted in the real preview, and on to every page laid out.
    QElapsedTimer timer;
    qint64 firstPage = -1;
    qint64 allPages = -1;
    int previewPages = 0;
    TalwenWindow::setModalHook([&](TalwenWindow*) {
        choose(window);
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<PreviewDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->findChild<QWidget*>(QStringLiteral("pageView"))->repaint();
            firstPage = timer.elapsed();
            previewPages = dialog->wholeDocument().pageCount();
            allPages = timer.elapsed();
            dialog->reject();
        });
        timer.start();
        window->Button1->click();
        return 0;
    });
    window->showModal();
    TalwenWindow::setModalHook({});
    Document doc;

    // The same two steps once more, apart: the statement, then the pages from its rows.
    timer.start();
    DM->QReport->open();
    const qint64 query = timer.elapsed();
    timer.start();
    doc = layout->prepare();
    const qint64 laidOut = timer.elapsed();

    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    timer.start();
    QString why;
    const bool ok = exportPdf(doc, path, &why);
    const qint64 pdf = timer.elapsed();
    // The same pages with every text laid out and drawn by drawText as it comes, as they were
    // written before the texts were drawn from their glyphs.
    timer.start();
    exportPdf(doc, dir.filePath("drawtext.pdf"), nullptr, PagePainter::Texts::DrawText);
    const qint64 drawTextPdf = timer.elapsed();
    std::printf("%s\n  Preview pressed to first page painted: %lld ms, to all %d pages laid out: %lld ms\n"
                "  query again: %lld ms, layout again: %lld ms\n"
                "  PDF written: %lld ms, %d pages, %.1f KB%s\n",
                name, static_cast<long long>(firstPage), previewPages, static_cast<long long>(allPages),
                static_cast<long long>(query), static_cast<long long>(laidOut), static_cast<long long>(pdf),
                doc.pageCount(), QFileInfo(path).size() / 1024.0, ok ? "" : qPrintable(" FAILED: " + why));
    // The preview shows its first page while the later ones are still to be laid out; the PDF of a
    // report is the statement, the layout and the writing. The statement alone is the baseline of both.
    const QByteArray first = QByteArray("print_") + tag + "_first_page_on_screen";
    const QByteArray whole = QByteArray("print_") + tag + "_whole_pdf";
    const QByteArray statement = QByteArray("print_") + tag + "_statement_alone";
    bench::figure(first.constData(), firstPage / 1000.0, "s", statement.constData(), query / 1000.0, "s");
    bench::figure(whole.constData(), (query + laidOut + pdf) / 1000.0, "s", statement.constData(),
                  query / 1000.0, "s");
    const QByteArray written = QByteArray("print_") + tag + "_pdf_written";
    const QByteArray drawText = QByteArray("print_") + tag + "_pdf_written_every_text_drawn_anew";
    bench::figure(written.constData(), pdf / 1000.0, "s", drawText.constData(), drawTextPdf / 1000.0, "s");

    // "Export Excel" from the preview: the table taken from the query, then the file.
    timer.start();
    const std::shared_ptr<Sheet> sheet = listSheet(layout->report, layout->title());
    const qint64 table = timer.elapsed();
    const QString xlsx = dir.filePath("report.xlsx");
    timer.start();
    const bool xlsxOk = sheet && writeXlsx(*sheet, xlsx, &why);
    std::printf("  Excel: table %lld ms, file written %lld ms, %lld rows, %.1f KB%s\n",
                static_cast<long long>(table), static_cast<long long>(timer.elapsed()),
                static_cast<long long>(sheet ? sheet->rows.size() : 0), QFileInfo(xlsx).size() / 1024.0,
                xlsxOk ? "" : qPrintable(" FAILED: " + why));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int members = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int photoKb = argc > 2 ? std::atoi(argv[2]) : 30;

    // An error of a report ends up here instead of in a box nobody can close.
    Msg::setHandler([](Msg::Kind, const QString& text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return false;
    });
    test::TestDatabase db;
    const QByteArray photo = makePhoto(photoKb);
    QElapsedTimer timer;
    timer.start();
    fill(db, members, photo);
    std::printf("%d members in %d families, photo %.1f KB each, filled in %lld ms\n", members,
                (members + 3) / 4, photo.size() / 1024.0, static_cast<long long>(timer.elapsed()));

    run<TFRepWargaJemaat>("Semua Jemaat (grouped by family)", "members_by_family", single<TFRepWargaJemaat>(),
                          single<TFQRWargaJemaat>(),
                          [](TFRepWargaJemaat* w) { w->RadioButton1->setChecked(true); });
    run<TFRepJemaatStsHidup>("Status Hidup (flat list)", "members_living", single<TFRepJemaatStsHidup>(),
                             single<TFQRWargaJemaat2>(),
                             [](TFRepJemaatStsHidup* w) { w->ComboBox1->setCurrentIndex(0); });
    std::printf("peak memory %ld MB\n", peakKilobytes() / 1024);
    return 0;
}
