/*
 * Lays out the baptism application form as one summary band under the church header. The left
 * column lists the child and the parents. The right column shows the registration number, its
 * internal or external kind and, for an external one, the other church's letter and name. A framed
 * block below the right column holds the church's notes and the ticked documents, and the
 * signatures follow under whichever column ends lower. Every value is a closure evaluated at print
 * time through the RegistrationPrint helpers, so nothing is read while the layout is built.
 */
#include "qrdaftarbaptis.h"

#include "data/values.h"
#include "print/printouts.h"

namespace talwen {

TALWEN_PRINTOUT(TFQRDaftarBaptis);

using namespace print;

TFQRDaftarBaptis::TFQRDaftarBaptis()
    : RegistrationPrint(QStringLiteral("FORM PERMOHONAN PELAYANAN BAPTISAN")) {
    FrameOptions frame;
    frame.title = title();
    frame.churchSize = 8;
    frame.titleSize = 10;
    frame.captionSize = 8;
    const HeaderPlaces places = addChurchHeader(*this, report.title, frame);
    // The title band ends 4 below the lower of the header and the logo.
    report.title.height = std::max(places.bottom, LogoSize) + 4;
    report.title.ruleBelow = true;

    Band& body = report.summary;
    const double step = 14;
    // Decides at print time whether the registration is external. Only the exact text "Eksternal"
    // counts; any other value, empty included, hides the external lines.
    const auto external = [this] {
        return text(QStringLiteral("internal_eksternal")) == QLatin1String("Eksternal");
    };

    // The child and the parents at the left.
    double y = 8;
    fixed(body, 0, y, 300, QStringLiteral("ANAK YANG AKAN DIBAPTIS"), style(8, Bold));
    const double colon = 112, width = 200;
    struct Row {
        QString caption;
        std::function<QString()> value;
    };
    const QList<Row> child = {
        {QStringLiteral("1. Nama"),
         [this] {
             return member(QStringLiteral("nij"), QStringLiteral("nama_baptis"));
         }},
        {QStringLiteral("2. Tempat/Tgl.Lahir"),
         [this] {
             return placeDate(QStringLiteral("tmpt_lahir_baptis"), QStringLiteral("tgl_lahir_baptis"));
         }},
        {QStringLiteral("3. No.Akte Kelahiran"),
         [this] {
             return text(QStringLiteral("no_akte_kelahiran"));
         }},
    };
    for (const Row& r : child)
        line(body, 8, colon, y += step, width, r.caption, r.value);
    y += step + 4;
    fixed(body, 0, y, 300, QStringLiteral("KETERANGAN ORANG TUA/WALI"), style(8, Bold));
    const QList<Row> parents = {
        {QStringLiteral("4. Nama Ayah"),
         [this] {
             return member(QStringLiteral("nij_ayah"), QStringLiteral("nama_ayah"));
         }},
        {QStringLiteral("5. Tempat/Tgl.Lahir"),
         [this] {
             return placeDate(QStringLiteral("tmpt_lahir_ayah"), QStringLiteral("tgl_lahir_ayah"));
         }},
        {QStringLiteral("6. Pekerjaan"),
         [this] {
             return text(QStringLiteral("pekerjaan_ayah"));
         }},
        {QStringLiteral("7. Nama Ibu"),
         [this] {
             return member(QStringLiteral("nij_ibu"), QStringLiteral("nama_ibu"));
         }},
        {QStringLiteral("8. Tempat/Tgl.Lahir"),
         [this] {
             return placeDate(QStringLiteral("tmpt_lahir_ibu"), QStringLiteral("tgl_lahir_ibu"));
         }},
        {QStringLiteral("9. Pekerjaan"),
         [this] {
             return text(QStringLiteral("pekerjaan_ibu"));
         }},
        {QStringLiteral("10. No.Akte Nikah"),
         [this] {
             return text(QStringLiteral("no_akte_nikah"));
         }},
        {QStringLiteral("11. Alamat"),
         [this] {
             return text(QStringLiteral("alamat"));
         }},
    };
    // The parents' heading sits at 68 and its eight rows at 82 to 180. SekPel and phone then share
    // the row at 194, which gives leftBottom 208.
    for (const Row& r : parents)
        line(body, 8, colon, y += step, width, r.caption, r.value);
    y += step;
    line(body, 8, colon, y, 40, QStringLiteral("12. SekPel"),
         [this] { return text(QStringLiteral("sekpel")); });
    line(body, 170, 232, y, 90, QStringLiteral("No.Telpon/HP"),
         [this] { return text(QStringLiteral("no_tlp")); });
    const double leftBottom = y + step;

    // The registration at the top right.
    const double rx = 340, rcolon = 412, rwidth = 120;
    line(
        body, rx, rcolon, 8, rwidth, QStringLiteral("No.Registrasi"),
        [this] { return text(QStringLiteral("no_reg")); }, true);
    body.value(
        {rx, 8 + step, 200, 12},
        [this](const ReportContext&) {
            // The kind is shown in brackets, e.g. "[Eksternal]".
            return QLatin1Char('[') + text(QStringLiteral("internal_eksternal")) + QLatin1Char(']');
        },
        style(8));
    // The other church's letter and name print only for an external registration.
    const auto externalLine = [&](double yy, const QString& caption, const QString& column) {
        body.value(
            {rx, yy, rcolon - rx, 12},
            [external, caption](const ReportContext&) { return external() ? caption : QString(); }, style(8));
        body.value(
            {rcolon, yy, 6, 12},
            [external](const ReportContext&) { return external() ? QStringLiteral(":") : QString(); },
            style(8));
        body.value(
            {rcolon + 6, yy, rwidth + 60, 12},
            [this, external, column](const ReportContext&) { return external() ? text(column) : QString(); },
            style(8));
    };
    externalLine(8 + 2 * step, QStringLiteral("No.Surat Gereja"), QStringLiteral("no_surat_gereja_luar"));
    externalLine(8 + 3 * step, QStringLiteral("Nama Gereja"), QStringLiteral("nama_gereja"));

    // The church's notes in a frame below it.
    const double bx = 330, bw = report.contentWidth() - bx, by = 8 + 4.5 * step;
    const double ix = bx + 6, icolon = bx + 80, iwidth = bw - 92;
    double yy = by + 4;
    fixed(body, ix, yy, bw - 12, QStringLiteral("CATATAN MAJELIS"), style(8, Bold));
    fixed(body, ix, yy += step, bw - 12, QStringLiteral("1. Pengembalaan Baptisan"), style(8));
    line(body, ix + 10, icolon, yy += step, iwidth, QStringLiteral("Tanggal"),
         [this] { return shortDate(date(QStringLiteral("tgl_pengembalaan"))); });
    // The pastoral-talk time is read as a time and shown as hours and minutes; the baptism time
    // below prints the column's text as stored.
    line(body, ix + 10, icolon, yy += step, iwidth, QStringLiteral("Pukul"), [this] {
        return field(QStringLiteral("jam_pengembalaan")).asTime().toString(QStringLiteral("HH:mm"));
    });
    fixed(body, ix, yy += step, bw - 12, QStringLiteral("2. Pelaksanaan Baptisan"), style(8));
    line(body, ix + 10, icolon, yy += step, iwidth, QStringLiteral("Tanggal"),
         [this] { return shortDate(date(QStringLiteral("tgl_pelaksanaan"))); });
    line(body, ix + 10, icolon, yy += step, iwidth, QStringLiteral("Pukul"),
         [this] { return text(QStringLiteral("jam_pelaksanaan")); });
    line(
        body, ix, icolon, yy += step, iwidth, QStringLiteral("3. Dilayani Oleh"),
        [this] { return text(QStringLiteral("dilayani_oleh")); }, true);
    fixed(body, ix, yy += step + 4, bw - 12, QStringLiteral("PERSYARATAN TERLAMPIR"), style(8, Bold));
    const QList<QPair<QString, QString>> documents = {
        {QStringLiteral("cp_kartu_warga_jemaat"),
         QStringLiteral("Copy Kartu Warga Jemaat (Print dari Gereja)")},
        {QStringLiteral("cp_akte_lahir"), QStringLiteral("Copy Akte Kelahiran")},
        {QStringLiteral("cp_srt_nkh_grj"), QStringLiteral("Copy Surat Nikah Gereja")},
        {QStringLiteral("cp_akt_nkh_capil"), QStringLiteral("Copy Akte Nikah Catatan Sipil")},
        {QStringLiteral("biaya_admin"), QStringLiteral("Biaya Administrasi")},
    };
    for (const auto& [column, caption] : documents) {
        yy += step;
        // Copies the structured binding into a named variable, since a C++17 lambda cannot capture
        // a structured binding.
        const QString c = column;
        body.value(
            {ix, yy, 8, 12}, [this, c](const ReportContext&) { return tick(c); }, style(8, Bold));
        fixed(body, ix + 10, yy, bw - 22, caption, style(8));
    }
    // Tracing the rows, the last document lands at 261 and the frame closes at 261 + 14 + 2 = 277.
    const double boxBottom = yy + step + 2;
    body.box({bx, by, bw, boxBottom - by}, 0.8);

    // Signatures.
    double sy = std::max(leftBottom, boxBottom) + 24;
    fixed(body, 0, sy, 200, QStringLiteral("Mengetahui,"), style(8, Center));
    fixed(body, 0, sy + step, 200, QStringLiteral("Majelis Jemaat"), style(8, Center));
    body.value(
        {340, sy, 200, 12},
        [](const ReportContext& c) {
            // The place and date line uses the print time from the context, not a column of the
            // registration.
            return QStringLiteral("Kalindra, ") + printDate(c.printed) + QLatin1Char(' ') +
                   printTime(c.printed);
        },
        style(8, Center));
    fixed(body, 340, sy + step, 200, QStringLiteral("Yang Memohon"), style(8, Center));
    // Leaves five rows of space for signing above the dashed lines.
    sy += 5 * step;
    const QString dashes = QStringLiteral("-------------------------------------------");
    fixed(body, 0, sy, 200, dashes, style(8, Center));
    fixed(body, 340, sy, 200, dashes, style(8, Center));
    fixed(body, 0, sy + step, 200, QStringLiteral("Kordinator Sektor"), style(8, Bold | Center));
    fixed(body, 340, sy + step, 200, QStringLiteral("Orang Tua / Wali"), style(8, Bold | Center));
    // The height covers the role captions at sy + step plus one step below them.
    body.height = sy + 2 * step;

    footer();
}

} // namespace talwen
