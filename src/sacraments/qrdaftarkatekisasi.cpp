/*
 * Lays out the catechism and confirmation application form as one summary band under the church
 * header. The candidate sits at the left with the registration number beside it, and both parents
 * follow side by side. A frame holds the church's notes next to the list of handed-in documents,
 * and three signature columns close the form. Values are closures evaluated at print time through
 * the RegistrationPrint helpers. The QRLabelPendeta label is created here and read only by the
 * pastor's signature, so its caption has to be set before printing or the dotted placeholder
 * prints.
 */
#include "qrdaftarkatekisasi.h"

#include "data/values.h"
#include "print/printouts.h"

namespace talwen {

TALWEN_PRINTOUT(TFQRDaftarKatekisasi);

using namespace print;

TFQRDaftarKatekisasi::TFQRDaftarKatekisasi()
    : RegistrationPrint(QStringLiteral("FORM PERMOHONAN PELAYANAN KATEKISASI SIDI")) {
    QRLabelPendeta = label(QStringLiteral("QRLabelPendeta"));
    FrameOptions frame;
    frame.title = title();
    frame.firstLineSize = 13;
    frame.churchSize = 10;
    frame.titleSize = 10;
    frame.captionSize = 8;
    const HeaderPlaces places = addChurchHeader(*this, report.title, frame);
    report.title.height = std::max(places.bottom, LogoSize) + 4;
    report.title.ruleBelow = true;

    Band& body = report.summary;
    const double step = 13;
    // Turns a column name into a closure for line(). It keeps the raw pointer, so it suits the
    // string literals passed here.
    const auto col = [this](const char* c) {
        return [this, c] {
            return text(QString::fromLatin1(c));
        };
    };

    // The candidate.
    double y = 8;
    fixed(body, 0, y, 300, QStringLiteral("CALON KATEKISASI"), style(8, Bold));
    const double colon = 112, width = 200;
    // The candidate's nij prints in brackets on the name row and the name on a captionless row
    // below it. Starting from y = 8, these rows fall at 21 and 34, and the remaining rows at 47 to
    // 125.
    line(
        body, 8, colon, y += step, width, QStringLiteral("1. Nama"),
        [this] { return QLatin1Char('[') + text(QStringLiteral("nij")) + QLatin1Char(']'); }, true);
    body.value(
        {colon + 6, y += step, width, 12},
        [this](const ReportContext&) { return text(QStringLiteral("nama_sidi")); }, style(8));
    line(body, 8, colon, y += step, width, QStringLiteral("2. Tempat/Tgl.Lahir"),
         [this] { return placeDate(QStringLiteral("tmpt_lahir_sidi"), QStringLiteral("tgl_lahir_sidi")); });
    line(body, 8, colon, y += step, width, QStringLiteral("3. Tempat/Tgl.Baptis"),
         [this] { return placeDate(QStringLiteral("tmpt_baptis"), QStringLiteral("tgl_baptis")); });
    line(body, 8, colon, y += step, width, QStringLiteral("4. Pekerjaan"), col("pekerjaan_sidi"));
    line(body, 8, colon, y += step, width, QStringLiteral("5. Alamat"), col("alamat_sidi"));
    line(body, 8, colon, y += step, width, QStringLiteral("Telp."), col("no_tlp_sidi"));
    line(body, 8, colon, y += step, width, QStringLiteral("6. Sektor Pelayanan"), col("sekpel_sidi"));
    line(body, 8, colon, y += step, width, QStringLiteral("7. Asal Gereja/Agama"),
         col("asal_gereja_agama_sidi"));

    // The registration at the top right.
    const double rx = 340, rcolon = 412, rwidth = 120;
    line(body, rx, rcolon, 8, rwidth, QStringLiteral("No.Registrasi"), col("no_reg"), true);
    body.value(
        {rx, 8 + step, 200, 12},
        [this](const ReportContext&) { return text(QStringLiteral("internal_eksternal")); }, style(8));
    // The church letter number prints for every registration here, internal or external.
    line(body, rx, rcolon, 8 + 2 * step, rwidth, QStringLiteral("No.Surat Gereja"),
         col("no_surat_gereja_luar"), true);

    // The parents side by side.
    y += step + 6;
    fixed(body, 0, y, 300, QStringLiteral("KETERANGAN ORANG TUA"), style(8, Bold));
    const double half = report.contentWidth() / 2;
    // Draws one parent's block from the shared y downwards and returns the last row's y. The
    // suffix picks the column set ("ayah" or "ibu") and first sets the starting number, so the
    // father's rows number 8 to 13 and the mother's 14 to 19.
    const auto parent = [&](double x, int first, const QString& suffix, const QString& nameCaption) {
        const double c = x + 104, w = half - 120;
        double yy = y;
        line(
            body, x + 8, c, yy += step, w, QString::number(first) + QStringLiteral(". ") + nameCaption,
            [this, suffix] {
                return QLatin1Char('[') + text(QStringLiteral("nij_") + suffix) + QLatin1Char(']');
            },
            true);
        body.value(
            {c + 6, yy += step, w, 12},
            [this, suffix](const ReportContext&) { return text(QStringLiteral("nama_") + suffix); },
            style(8));
        // line() takes a closure without a context, so the Umur row draws only the caption and
        // colon. The age needs the print date from the context, so it is added as a separate value
        // on the same row, named umur_ayah or umur_ibu.
        line(body, x + 8, c, yy += step, w, QString::number(first + 1) + QStringLiteral(". Umur"),
             [] { return QString(); });
        body.value(
                {c + 6, yy, w, 12},
                [this, suffix](const ReportContext& ctx) {
                    // The age comes from the parent's birth date column, measured against the day
                    // the form is printed.
                    return age(QStringLiteral("tgl_lahir_") + suffix, ctx.printed.date());
                },
                style(8))
            .named(QStringLiteral("umur_") + suffix);
        line(body, x + 8, c, yy += step, w, QString::number(first + 2) + QStringLiteral(". Pekerjaan"),
             [this, suffix] { return text(QStringLiteral("pekerjaan_") + suffix); });
        line(body, x + 8, c, yy += step, w, QString::number(first + 3) + QStringLiteral(". Alamat"),
             [this, suffix] { return text(QStringLiteral("alamat_") + suffix); });
        line(body, x + 8, c, yy += step, w, QStringLiteral("Telp."),
             [this, suffix] { return text(QStringLiteral("no_tlp_") + suffix); });
        line(body, x + 8, c, yy += step, w, QString::number(first + 4) + QStringLiteral(". SekPel"),
             [this, suffix] { return text(QStringLiteral("sekpel_") + suffix); });
        line(body, x + 8, c, yy += step, w,
             QString::number(first + 5) + QStringLiteral(". Asal Gereja/Agama"),
             [this, suffix] { return text(QStringLiteral("asal_gereja_agama_") + suffix); });
        return yy;
    };
    parent(0, 8, QStringLiteral("ayah"), QStringLiteral("Nama Ayah"));
    // Both blocks have the same rows, so the mother's return value serves for both: from the
    // heading at 144, the last row lands at 248.
    y = parent(half, 14, QStringLiteral("ibu"), QStringLiteral("Nama Ibu"));

    // The church's notes and the documents, framed.
    const double by = y + step + 4, bw = report.contentWidth();
    double yy = by + 4;
    const double ix = 6, icolon = 100, iwidth = 150;
    fixed(body, ix, yy, 200, QStringLiteral("CATATAN MAJELIS"), style(8, Bold));
    fixed(body, ix, yy += step, 200, QStringLiteral("1. Pengembalaan Sidi"), style(8));
    line(body, ix + 10, icolon, yy += step, iwidth, QStringLiteral("Tanggal"),
         [this] { return shortDate(date(QStringLiteral("tgl_pengembalaan"))); });
    line(body, ix + 10, icolon, yy += step, iwidth, QStringLiteral("Pukul"), [this] {
        return field(QStringLiteral("jam_pengembalaan")).asTime().toString(QStringLiteral("HH:mm"));
    });
    fixed(body, ix, yy += step, 200, QStringLiteral("2. Pelaksanaan Sidi"), style(8));
    line(body, ix + 10, icolon, yy += step, iwidth, QStringLiteral("Tanggal"),
         [this] { return shortDate(date(QStringLiteral("tgl_pelaksanaan"))); });
    line(body, ix + 10, icolon, yy += step, iwidth, QStringLiteral("Pukul"), col("jam_pelaksanaan"));
    line(body, ix, icolon, yy += step, iwidth, QStringLiteral("3. Dilayani Oleh"), col("dilayani_oleh"),
         true);
    // The notes end with "Dilayani Oleh" at 360, which gives notesBottom 373.
    const double notesBottom = yy + step;

    const double dx = 250;
    double dy = by + 4;
    fixed(body, dx, dy, 200, QStringLiteral("PERSYARATAN TERLAMPIR"), style(8, Bold));
    const QList<QPair<QString, QString>> documents = {
        {QStringLiteral("cp_kartu_warga_jemaat"),
         QStringLiteral("Copy Kartu Warga Jemaat (Print dari Gereja)")},
        {QStringLiteral("cp_akte_lahir"), QStringLiteral("Copy Akte Kelahiran")},
        {QStringLiteral("cp_td_pengenal"), QStringLiteral("Copy Tanda Pengenal")},
        {QStringLiteral("2_lbr_pas_foto"),
         QStringLiteral("2 Lembar Pas Photo Berwarna (Uk.3X4 Memakai Kemeja)")},
        {QStringLiteral("cp_srt_bpts"), QStringLiteral("Copy Surat Baptis")},
        {QStringLiteral("srt_pernyataan"), QStringLiteral("Surat Pernyataan")},
        {QStringLiteral("biaya_admin"), QStringLiteral("Biaya Administrasi")},
    };
    for (const auto& [column, caption] : documents) {
        dy += step;
        // Copies the structured binding into a named variable, since a C++17 lambda cannot capture
        // a structured binding.
        const QString c = column;
        body.value(
            {dx, dy, 8, 12}, [this, c](const ReportContext&) { return tick(c); }, style(8, Bold));
        fixed(body, dx + 10, dy, bw - dx - 16, caption, style(8));
        // The declaration gets a second caption row, which pushes the fee row down one step to
        // 373.
        if (c == QLatin1String("srt_pernyataan"))
            fixed(body, dx + 10, dy += step, bw - dx - 16,
                  QStringLiteral("(Bagi yang berasal dari Agama lain)"), style(8));
    }
    // The frame closes below whichever list is longer. Here the documents end at 373, so max(373,
    // 386) + 2 = 388.
    const double boxBottom = std::max(notesBottom, dy + step) + 2;
    body.box({0, by, bw, boxBottom - by}, 0.8);

    // Signatures.
    double sy = boxBottom + 20;
    // The signatures split the content width into three equal columns: pastor, sector coordinator
    // and applicant.
    const double third = bw / 3;
    // The date stands above the applicant's column at 388 + 20 = 408; the names follow five rows
    // lower, at 473.
    body.value(
        {2 * third, sy, third, 12},
        [](const ReportContext& c) {
            return QStringLiteral("Kalindra, ") + printDate(c.printed) + QLatin1Char(' ') +
                   printTime(c.printed);
        },
        style(8, Center));
    sy += 5 * step;
    body.value(
            {0, sy, third, 12},
            [this](const ReportContext&) {
                // The pastor's name prints only when internal_eksternal is exactly "Internal" and
                // the caption is not empty. Any other registration, or a missing name, gets a
                // dotted line to sign on.
                const QString pastor = QRLabelPendeta->caption();
                return text(QStringLiteral("internal_eksternal")) == QLatin1String("Internal") &&
                               !pastor.isEmpty()
                           ? pastor
                           : QStringLiteral("...........................");
            },
            style(8, Center))
        .named(QStringLiteral("pendeta"));
    fixed(body, third, sy, third, QStringLiteral("-------------------------------------------"),
          style(8, Center));
    // The applicant's signature line carries the candidate's name from nama_sidi.
    body.value(
        {2 * third, sy, third, 12},
        [this](const ReportContext&) { return text(QStringLiteral("nama_sidi")); }, style(8, Center));
    fixed(body, 0, sy + step, third, QStringLiteral("Pendeta"), style(8, Bold | Center));
    fixed(body, third, sy + step, third, QStringLiteral("Kordinator Sektor"), style(8, Bold | Center));
    fixed(body, 2 * third, sy + step, third, QStringLiteral("Yang Memohon"), style(8, Bold | Center));
    // The height covers the role captions at sy + step plus one step below them.
    body.height = sy + 2 * step;

    footer();
}

} // namespace talwen
