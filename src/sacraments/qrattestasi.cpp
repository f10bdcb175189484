/*
 * Builds the printed transfer form for one attestation on Q4 and fills it from the database. The
 * constructor lays out four bands. The title band holds the church header, the status and the
 * number. The column header repeats the moving family and the member table heading on each page.
 * The detail band prints one row per follower, and a page footer closes the page. load() has to
 * run before printing: it opens Q4 for the given number and copies the family's columns into the
 * header labels, whose captions the bands read only when they render.
 */
#include "qrattestasi.h"

#include "data/dm.h"
#include "print/printouts.h"

namespace talwen {

TALWEN_PRINTOUT(TFQRAttestasi);

using namespace print;

TFQRAttestasi::TFQRAttestasi()
    : ReportLayout(QStringLiteral("FORM ATTESTASI PINDAH")) {
    report.orientation = QPageLayout::Portrait;
    report.dataSet = QStringLiteral("Q4");
    const double width = report.contentWidth();
    // Row height for the header and family lines: 8 × 1.45 = 11.6.
    const double line = 8 * 1.45;

    status = label(QStringLiteral("status"));
    number = label(QStringLiteral("no_att"));
    familyName = label(QStringLiteral("nama"));
    oldAddress = label(QStringLiteral("alamat_lama"));
    sector = label(QStringLiteral("sekpel"));
    church = label(QStringLiteral("pindah_ke_dari_jemaat"));
    newAddress = label(QStringLiteral("alamat_baru"));

    FrameOptions frame;
    frame.title = title();
    frame.firstLineSize = 13;
    frame.churchSize = 10;
    frame.titleSize = 10;
    frame.captionSize = 8;
    frame.underTitle = line + 2;
    Band& head = report.title;
    const HeaderPlaces places = addChurchHeader(*this, head, frame);
    // The status line is centred between margins of one logo width plus 4 on each side, so it
    // cannot run under a logo.
    const double side = LogoSize + 4;
    head.label({side, places.underTitle, width - 2 * side, line}, status, style(8, Center));
    // The number starts below whichever reaches lower, the church header or the logo, so neither
    // overlaps it.
    const double numberTop = std::max(places.bottom, LogoSize) + 2;
    head.text({width - 230, numberTop, 70, line}, QStringLiteral("No.Attestasi :"), style(8, Right));
    head.label({width - 158, numberTop, 158, line}, number, style(8, Bold));
    head.height = numberTop + line + 3;
    head.ruleBelow = true;

    // The family that moves, on every page above its members.
    Band& family = report.columnHeader;
    const double colon = 110;
    double y = 4;
    // Each call adds one caption/value pair at the current y and moves y down one line. The value
    // is read through the label only when the band renders, so captions set later by load() still
    // appear. The element that pair() appended last takes the label's name.
    const auto pair = [&](const QString& caption, const Label* value, unsigned flags) {
        family.pair(
            0, colon, y, width - colon - 6, caption,
            [value](const ReportContext&) { return value->caption(); }, style(8), style(8, flags));
        family.elements.last().named(value->name());
        y += line;
    };
    pair(QStringLiteral("Nama Keluarga"), familyName, Bold);
    pair(QStringLiteral("Alamat Lama"), oldAddress, Plain);
    pair(QStringLiteral("Sektor Pelayanan"), sector, Plain);
    pair(QStringLiteral("Pindah/Masuk ke Jemaat"), church, Bold);
    pair(QStringLiteral("Alamat Baru"), newAddress, Plain);
    y += 4;
    family.text({0, y, 200, line}, QStringLiteral("Anggota Keluarga :"), style(8, Bold));
    y += line + 2;

    struct Column {
        QString title;
        double width;
    };
    const double lineHeight = 10.5;
    const QList<Column> columns{{QStringLiteral("No."), 26},
                                {QStringLiteral("Nama"), 170},
                                {QStringLiteral("Hubungan Keluarga"), 90},
                                {QStringLiteral("Tempat/Tgl Lahir"), 150},
                                {QStringLiteral("Keterangan"), 0}};
    // Sum of the fixed widths: 26 + 170 + 90 + 150 = 436. The width-0 "Keterangan" column takes
    // the rest, width − 436, both in this heading and in the detail band below.
    double fixed = 0;
    for (const Column& c : columns)
        fixed += c.width;
    family.box({0, y, width, lineHeight + 2}, 0, Silver);
    double x = 0;
    for (const Column& c : columns) {
        const double w = c.width > 0 ? c.width : width - fixed;
        family.text({x + 2, y + 1, w - 4, lineHeight}, c.title, style(7, Bold));
        x += w;
    }
    family.height = y + lineHeight + 3;

    // One line per follower. An attestation without followers reads as one row without a
    // follower, which prints as an empty line: the form then shows the family alone.
    Band& d = report.detail;
    d.height = lineHeight;
    // True when the joined row carries a follower's name; a null name marks the single row of an
    // attestation without followers.
    const auto follower = [](const ReportContext& c) {
        return !c.field(QStringLiteral("nama_pengikut")).isNull();
    };
    x = 0;
    // The row number comes from the context's lines counter and stays blank on a row without a
    // follower.
    d.value(
         {x + 2, 0, 22, lineHeight},
         [follower](const ReportContext& c) { return follower(c) ? QString::number(c.lines) : QString(); },
         style(7))
        .named(QStringLiteral("line"));
    x += 26;
    d.field({x + 2, 0, 166, lineHeight}, QStringLiteral("nama_pengikut"), style(7, Wrap))
        .named(QStringLiteral("nama_pengikut"));
    x += 170;
    d.field({x + 2, 0, 86, lineHeight}, QStringLiteral("hubungan_keluarga"), style(7))
        .named(QStringLiteral("hubungan_keluarga"));
    x += 90;
    d.field({x + 2, 0, 86, lineHeight}, QStringLiteral("tmpt_lahir"), style(7))
        .named(QStringLiteral("tmpt_lahir"));
    // Place and date share the 150-wide "Tempat/Tgl Lahir" column: the place gets 86, and the date
    // starts 90 in and gets 58.
    d.field({x + 90, 0, 58, lineHeight}, QStringLiteral("tgl_lahir"), style(7), Format::ShortDate)
        .named(QStringLiteral("tgl_lahir"));
    x += 150;
    d.field({x + 2, 0, width - fixed - 4, lineHeight}, QStringLiteral("keterangan"), style(7, Wrap))
        .named(QStringLiteral("keterangan"));

    addPageFooter(report.pageFooter, width, QStringLiteral("Hal."));
}

bool TFQRAttestasi::load(const QString& attestation) {
    TQuery* q = DM->Q4;
    // A left join keeps the attestation when it has no followers; the empty lines that older
    // versions stored for such an attestation are no followers either.
    q->setSql({QStringLiteral(
                   "select a.no_att,a.sts_att,a.tgl,a.nama,a.alamat_lama,a.sekpel,a.pindah_ke_dari_jemaat,"
                   "a.alamat_baru,d.nij,d.nama as nama_pengikut,d.hubungan_keluarga,d.tmpt_lahir,"
                   "d.tgl_lahir,d.keterangan"),
               QStringLiteral("from attestasi a left join attestasi_detail d on a.no_att=d.no_att"),
               QStringLiteral("and (coalesce(d.nij,'')<>'' or coalesce(d.nama,'')<>'')"),
               QStringLiteral("where a.no_att=:na")});
    q->setText(QStringLiteral("na"), attestation);
    q->open();
    // No row means no attestation with that number; the labels then keep their previous captions.
    if (q->isEmpty())
        return false;
    // Every joined row repeats the attestation's own columns, so the first row is enough to fill
    // the header.
    q->first();
    const auto text = [q](const char* column) {
        return q->field(QLatin1String(column)).asString();
    };
    status->setCaption(QStringLiteral("Status Attestasi : Pindah ") + text("sts_att"));
    number->setCaption(text("no_att"));
    familyName->setCaption(text("nama"));
    oldAddress->setCaption(text("alamat_lama"));
    sector->setCaption(text("sekpel"));
    church->setCaption(text("pindah_ke_dari_jemaat"));
    newAddress->setCaption(text("alamat_baru"));
    return true;
}

} // namespace talwen
