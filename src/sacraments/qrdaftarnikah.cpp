/*
 * Builds the printed marriage-blessing application form as a fixed layout of report elements, all
 * created in the constructor. The title band gets the church header and a centred registration
 * number. The summary band holds a two-column table, one column for the groom ("pria") and one for
 * the bride ("wanita"). Each value there is a lambda that reads the column named by a prefix plus
 * the side suffix when the report is rendered. A running y coordinate moves down by a fixed step
 * for each row, so rows must be added in the order they print. Guardian rows print only when a
 * guardian is named; the civil and church service rows, the council notes and the signature block
 * follow.
 */
#include "qrdaftarnikah.h"

#include "data/values.h"
#include "print/printouts.h"

namespace talwen {

TALWEN_PRINTOUT(TFQRDaftarNikah);

using namespace print;

namespace {

// Index 0 is the groom, printed at groomX, and index 1 the bride, at brideX; the strings are
// column suffixes, so "nama_" + "pria" reads the column nama_pria.
const QStringList kSides = {QStringLiteral("pria"), QStringLiteral("wanita")};

} // namespace

QString TFQRDaftarNikah::at(const QString& placeColumn, const QString& dateColumn) const {
    return placeDate(placeColumn, dateColumn, QStringLiteral(","));
}

bool TFQRDaftarNikah::hasGuardian(const QString& side) const {
    // A name made only of blanks counts as no guardian, e.g. nama_wali_pria = "  " gives false.
    return !text(QStringLiteral("nama_wali_") + side).trimmed().isEmpty();
}

TFQRDaftarNikah::TFQRDaftarNikah()
    : RegistrationPrint(QStringLiteral("FORM PERMOHONAN PEMBERKATAN NIKAH GEREJA")) {
    // The label is looked up by its name here and placed in the signature block further down,
    // under the element name "ketua".
    QRLabelKetua = label(QStringLiteral("QRLabelKetua"));
    FrameOptions frame;
    frame.title = title();
    frame.firstLineSize = 13;
    frame.churchSize = 10;
    frame.titleSize = 10;
    frame.captionSize = 8;
    frame.underTitle = 12;
    // The returned places give the y under the title and the bottom of the header, both used to
    // place and size the title band below.
    const HeaderPlaces places = addChurchHeader(*this, report.title, frame);
    // The number box starts LogoSize + 4 from the left and is 2 * (LogoSize + 4) narrower than the
    // content, so it is centred with equal room for a logo on each side; its text is read from
    // no_reg at render time.
    report.title
        .value(
            {LogoSize + 4, places.underTitle - 2, report.contentWidth() - 2 * (LogoSize + 4), 12},
            [this](const ReportContext&) { return QStringLiteral("No. ") + text(QStringLiteral("no_reg")); },
            style(9, Bold | Center))
        .named(QStringLiteral("no_reg"));
    // The band is as tall as the taller of header text and logo, plus 4 points of space.
    report.title.height = std::max(places.bottom, LogoSize) + 4;
    report.title.ruleBelow = true;

    Band& body = report.summary;
    // Elements are 12 high, so a 12.5 pitch leaves half a point between rows.
    const double step = 12.5;
    // The colon box is 6 wide, so the groom's value starts right after it at 118; 118 + 206 = 324
    // leaves a 10-point gap before the bride's value at 334.
    const double colon = 112, groomX = 118, brideX = 334, valueWidth = 206;
    // row() adds step before placing anything, so the first data row sits at 18.5, under the
    // column headings placed at 6.
    double y = 6;
    fixed(body, groomX, y, valueWidth, QStringLiteral("Mempelai Pria"), style(8, Bold));
    fixed(body, brideX, y, valueWidth, QStringLiteral("Mempelai Wanita"), style(8, Bold));

    using SideText = std::function<QString(const QString& side)>;
    // One line: the caption, then the groom's value and the bride's.
    const auto row = [&](const QString& caption, SideText value, bool bold = false, double indent = 0,
                         std::function<bool()> shown = {}) {
        // Moving down first keeps each row below the previous one, including a preceding extra gap
        // added to y.
        y += step;
        // The caption box shrinks by the indent so it always ends at the colon; an indent of 14
        // gives a box from 14 to 112.
        body.value(
            {indent, y, colon - indent, 12},
            [caption, shown](const ReportContext&) { return !shown || shown() ? caption : QString(); },
            style(8, bold ? Bold : Plain));
        // The colon follows the same shown() test as the caption, so a hidden row prints neither.
        body.value(
            {colon, y, 6, 12},
            [shown](const ReportContext&) { return !shown || shown() ? QStringLiteral(":") : QString(); },
            style(8));
        // Each value is named from the caption and the side, e.g. "1. Nama_pria", so changing a
        // caption also changes the element's name.
        for (int i = 0; i < 2; ++i) {
            const QString side = kSides[i];
            body.value(
                    {i == 0 ? groomX : brideX, y, valueWidth, 12},
                    [value, side](const ReportContext&) { return value(side); },
                    style(8, bold ? Bold : Plain))
                .named(caption + QLatin1Char('_') + side);
        }
    };
    // column("pekerjaan_") yields a SideText that reads pekerjaan_pria for the groom and
    // pekerjaan_wanita for the bride.
    const auto column = [this](const QString& prefix) {
        return [this, prefix](const QString& side) {
            return text(prefix + side);
        };
    };
    row(QStringLiteral("1. Nama"), column(QStringLiteral("nama_")), true);
    row(QStringLiteral("2. Tempat/Tgl.Lahir"), [this](const QString& s) {
        return at(QStringLiteral("tmpt_lahir_") + s, QStringLiteral("tgl_lahir_") + s);
    });
    row(QStringLiteral("3. Pekerjaan"), column(QStringLiteral("pekerjaan_")));
    row(QStringLiteral("4. Alamat/Sektor"), column(QStringLiteral("alamat_")));
    // The sector sits in a narrow box after the address.
    body.elements[body.elements.size() - 1].rect.setWidth(valueWidth - 34);
    // These indices rely on row() appending the groom's value and then the bride's as its last two
    // elements; the sector box below starts at valueWidth - 30, leaving 4 points after the
    // narrowed address.
    body.elements[body.elements.size() - 2].rect.setWidth(valueWidth - 34);
    for (int i = 0; i < 2; ++i) {
        const QString side = kSides[i];
        // y is unchanged since the address row, so the sector box shares its line, 30 wide at the
        // right end of each side's value column.
        body.value(
            {(i == 0 ? groomX : brideX) + valueWidth - 30, y, 30, 12},
            [this, side](const ReportContext&) {
                return QLatin1Char('/') + text(QStringLiteral("sekpel_") + side);
            },
            style(8));
    }
    row(QStringLiteral("5. No.Telpon"), column(QStringLiteral("no_tlp_")));
    row(QStringLiteral("6. Anggota Jemaat"), column(QStringLiteral("jemaat_")));
    row(QStringLiteral("7. Tempat/Tgl.Baptis"), [this](const QString& s) {
        return at(QStringLiteral("tmpt_baptis_") + s, QStringLiteral("tgl_baptis_") + s);
    });
    row(QStringLiteral("8. Tempat/Tgl.Sidi"), [this](const QString& s) {
        return at(QStringLiteral("tmpt_sidi_") + s, QStringLiteral("tgl_sidi_") + s);
    });
    row(QStringLiteral("9. Suku Bangsa"), column(QStringLiteral("suku_bangsa_")));
    // Three extra points set the parents' block apart from the couple's own data.
    y += 3;
    row(QStringLiteral("10. Nama Ayah"), column(QStringLiteral("nama_ayah_")), true);
    // An indent of 14 sets this row under the father's name; the same pattern follows for the
    // mother.
    row(
        QStringLiteral("Tempat/Tgl.Lahir"),
        [this](const QString& s) {
            return at(QStringLiteral("tmpt_lahir_ayah_") + s, QStringLiteral("tgl_lahir_ayah_") + s);
        },
        false, 14);
    row(QStringLiteral("11. Nama Ibu"), column(QStringLiteral("nama_ibu_")), true);
    row(
        QStringLiteral("Tempat/Tgl.Lahir"),
        [this](const QString& s) {
            return at(QStringLiteral("tmpt_lahir_ibu_") + s, QStringLiteral("tgl_lahir_ibu_") + s);
        },
        false, 14);
    // The guardian prints only for a side that named one.
    const auto anyGuardian = [this] {
        // Caption and colon of both guardian rows show if either side has a guardian, while each
        // value tests only its own side; with a guardian for the groom only, the caption prints
        // and the bride's column stays blank.
        return hasGuardian(kSides[0]) || hasGuardian(kSides[1]);
    };
    row(
        QStringLiteral("12. Nama Wali"),
        [this](const QString& s) {
            return hasGuardian(s) ? text(QStringLiteral("nama_wali_") + s) : QString();
        },
        true, 0, anyGuardian);
    row(
        QStringLiteral("Tempat/Tgl.Lahir"),
        [this](const QString& s) {
            return hasGuardian(s)
                       ? at(QStringLiteral("tmpt_lahir_wali_") + s, QStringLiteral("tgl_lahir_wali_") + s)
                       : QString();
        },
        false, 14, anyGuardian);
    y += 3;
    // A heading row: the value is empty for both sides, so only the caption and colon print, with
    // the witness details indented beneath it.
    row(QStringLiteral("13. Saksi-Saksi Nikah"), [](const QString&) { return QString(); });
    row(QStringLiteral("Nama"), column(QStringLiteral("nama_saksi_")), true, 14);
    row(QStringLiteral("Umur"), column(QStringLiteral("umur_saksi_")), false, 14);
    row(QStringLiteral("Pekerjaan"), column(QStringLiteral("pekerjaan_saksi_")), false, 14);
    row(QStringLiteral("Alamat"), column(QStringLiteral("alamat_saksi_")), false, 14);

    // The civil registration and the blessing side by side.
    y += step + 3;
    // This heading is placed directly, and the two service names take the places of the groom and
    // bride headings over the value columns.
    fixed(body, 0, y, colon, QStringLiteral("14. Pelaksanaan Nikah"), style(8));
    fixed(body, groomX, y, valueWidth, QStringLiteral("CATATAN SIPIL"), style(8, Bold));
    fixed(body, brideX, y, valueWidth, QStringLiteral("PEMBERKATAN GEREJA"), style(8, Bold));
    // "capil" (the civil registration) lands under groomX and "pemberkatan" (the blessing) under
    // brideX; each is the suffix of the columns read.
    const QStringList services = {QStringLiteral("capil"), QStringLiteral("pemberkatan")};
    const auto serviceRow = [&](const QString& caption, std::function<QString(const QString&)> value) {
        y += step;
        // Unlike row(), captions here are fixed text, always shown, and the value elements are
        // left unnamed.
        fixed(body, 14, y, colon - 14, caption, style(8));
        fixed(body, colon, y, 6, QStringLiteral(":"), style(8));
        for (int i = 0; i < 2; ++i) {
            const QString what = services[i];
            body.value(
                {i == 0 ? groomX : brideX, y, valueWidth, 12},
                [value, what](const ReportContext&) { return value(what); }, style(8));
        }
    };
    serviceRow(QStringLiteral("Tempat/Tanggal"), [this](const QString& w) {
        return at(QStringLiteral("tmpt_") + w, QStringLiteral("tgl_") + w);
    });
    serviceRow(QStringLiteral("Waktu"), [this](const QString& w) {
        // The time column jam_capil or jam_pemberkatan prints as hours and minutes only.
        return field(QStringLiteral("jam_") + w).asTime().toString(QStringLiteral("HH:mm"));
    });
    serviceRow(QStringLiteral("Oleh"),
               [this](const QString& w) { return text(QStringLiteral("dilayani_oleh_") + w); });

    y += step + 3;
    fixed(body, 0, y, 200, QStringLiteral("15. Catatan Majelis"), style(8));
    // Each note gets a caption, a colon at 280 and a thin 0.3 line from 290 to the right edge of
    // the content, 10 below the row top, to be filled in by hand.
    for (const QString& note : {QStringLiteral("- Bersedia mengikuti Pengembalaan & Katekisasi Pranikah"),
                                QStringLiteral("- Pelayanan Pemberkatan")}) {
        y += step;
        fixed(body, 14, y, 260, note, style(8));
        fixed(body, 280, y, 6, QStringLiteral(":"), style(8));
        body.line({290, y + 10, report.contentWidth() - 290, 0}, 0.3);
    }

    // Signatures.
    const double width = report.contentWidth(), third = width / 3;
    // The signature block uses three equal columns: groom on the left, bride on the right, date
    // and council in the middle.
    y += 2 * step;
    body.value(
        {third, y, third, 12},
        [](const ReportContext& c) {
            // The place and date line uses the moment of printing from the report context, not a
            // value from the record.
            return QStringLiteral("Kalindra, ") + printDate(c.printed) + QLatin1Char(' ') +
                   printTime(c.printed);
        },
        style(8, Center));
    fixed(body, third, y + step, third, QStringLiteral("Pemohon"), style(8, Center));
    // Four steps leave room for the applicants' signatures above their printed names.
    y += 4 * step;
    body.value(
        {0, y, third, 12}, [this](const ReportContext&) { return text(QStringLiteral("nama_pria")); },
        style(8, Center));
    body.value(
        {2 * third, y, third, 12},
        [this](const ReportContext&) { return text(QStringLiteral("nama_wanita")); }, style(8, Center));
    fixed(body, 0, y + step, third, QStringLiteral("Mempelai Pria"), style(8, Bold | Center));
    fixed(body, 2 * third, y + step, third, QStringLiteral("Mempelai Wanita"), style(8, Bold | Center));
    y += 2 * step + 4;
    fixed(body, third, y, third, QStringLiteral("Majelis Jemaat"), style(8, Bold | Center));
    body.label({third, y + step, third, 12}, churchName, style(8, Bold | Center));
    y += 5 * step;
    // The chairman's name prints from QRLabelKetua, which the search window fills before printing.
    body.label({0, y, third, 12}, QRLabelKetua, style(8, Center)).named(QStringLiteral("ketua"));
    fixed(body, 2 * third, y, third, QStringLiteral("-------------------------------------------"),
          style(8, Center));
    fixed(body, 0, y + step, third, QStringLiteral("Ketua"), style(8, Bold | Center));
    fixed(body, 2 * third, y + step, third, QStringLiteral("Kordinator Sektor"), style(8, Bold | Center));
    // The band ends two steps below the last row's top, so the captions on the final line fit
    // inside it.
    body.height = y + 2 * step;

    footer();
}

} // namespace talwen
