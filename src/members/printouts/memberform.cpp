/*
 * Lays out the member card and the empty registration form on a print band. addCardHeader draws
 * the church header, an optional subtitle, the photo at the right and two rows of identification
 * pairs, then returns the position below its closing rule. addMemberEntries places rows of
 * "caption : value" cells through EntryWriter, which splits the width into three equal columns. In
 * blank mode each value becomes an underline for handwriting instead of a data field.
 */
#include "memberform.h"

#include "print/layout.h"

namespace talwen {

using namespace print;

namespace {

// Height of every text row; all vertical steps in both functions are multiples of it plus small
// gaps.
constexpr double kRow = 13;

// One cell of the entry grid. A default Entry has an empty caption, which makes the row lambda
// leave that column empty.
struct Entry {
    Entry() = default;
    Entry(QString caption, QString field, unsigned flags = Plain, QString hint = {},
          Format format = Format::Text)
        : caption(std::move(caption))
        , field(std::move(field))
        , flags(flags)
        , hint(std::move(hint))
        , format(format) {}

    QString caption;
    QString field;
    unsigned flags = Plain; // of the value
    QString hint;           // italic, behind the value
    Format format = Format::Text;
};

// Draws Entry cells into one of three columns, each a third of the band width.
class EntryWriter {
public:
    EntryWriter(Band& band, double width, bool blank)
        : m_band(band)
        , m_column(width / 3)
        , m_blank(blank) {}

    // One entry in column `col` (0 to 2) at `y`.
    void put(int col, double y, const Entry& e) {
        // Worked example with width 600: each column is 200 wide. For col 1, x is 200, the colon
        // is at 300 and the value starts at 306. The value is then 200 - 106 - 6 = 88 wide, or 16
        // when a hint takes 72 of it.
        const double x = col * m_column;
        const double colon = x + 100;
        const double valueX = colon + 6;
        const double hintWidth = e.hint.isEmpty() ? 0 : 72;
        const double valueWidth = m_column - (valueX - x) - hintWidth - 6;
        m_band.text({x, y, colon - x, kRow}, e.caption, style(7));
        m_band.text({colon, y, 6, kRow}, QStringLiteral(":"), style(7));
        if (m_blank) {
            m_band.line({valueX, y + kRow - 2, valueWidth, 0}, 0.3);
        } else {
            const QString field = e.field;
            const Format format = e.format;
            unsigned flags = e.flags;
            // With a hint beside it, the value must stay on one line, so wrapping is turned off.
            if (!e.hint.isEmpty())
                flags &= ~Wrap;
            // The element is named after its field.
            m_band.field({valueX, y, valueWidth, kRow}, field, style(7, flags), format).named(field);
        }
        if (!e.hint.isEmpty())
            m_band.text({valueX + valueWidth + 4, y, hintWidth, kRow}, e.hint, style(7, Italic));
    }

private:
    Band& m_band;
    double m_column;
    bool m_blank;
};

} // namespace

// Draws the header band and returns the y position just below the closing rule, where the entries
// can begin.
double addCardHeader(ReportLayout& layout, Band& band, const QString& subtitle, const Picture* photo,
                     const Label* nik, const Label* head, const Label* regNo, const Label* regDate) {
    const double width = layout.report.contentWidth();
    FrameOptions frame;
    frame.title = layout.title();
    frame.logo = false;
    frame.churchSize = 8;
    frame.underTitle = subtitle.isEmpty() ? 0 : kRow;
    const HeaderPlaces places = addChurchHeader(layout, band, frame);
    if (!subtitle.isEmpty())
        band.text({0, places.underTitle - 2, width, kRow}, subtitle, style(8, Bold | Center))
            .named(QStringLiteral("subtitle"));
    const double photoWidth = 76, photoHeight = 95;
    if (photo)
        band.picture({width - photoWidth, 0, photoWidth, photoHeight}, photo);

    // The pairs start below the church header, or lower if needed so that their two rows end at
    // the photo's bottom edge (95 - 26 = 69).
    double y = std::max(places.bottom + 6, photoHeight - 2 * kRow);
    // Each row holds two pairs side by side in the width left of the photo. Every pair has a
    // 110-wide caption, a colon and a bold label from x + 116.
    const double half = (width - photoWidth) / 2;
    const auto pair = [&](double x, const QString& caption, const Label* value) {
        band.text({x, y, 110, kRow}, caption, style(8));
        band.text({x + 110, y, 6, kRow}, QStringLiteral(":"), style(8));
        band.label({x + 116, y, half - 120, kRow}, value, style(8, Bold));
    };
    pair(0, QStringLiteral("NIK"), nik);
    pair(half, QStringLiteral("No.Registrasi"), regNo);
    y += kRow;
    pair(0, QStringLiteral("Nama Kepala Keluarga"), head);
    pair(half, QStringLiteral("Tgl.Registrasi"), regDate);
    // The extra 4 separates the second row from the full-width rule, which sits 2 above the new y.
    y += kRow + 4;
    band.line({0, y - 2, width, 0}, 0.75);
    return y + 4;
}

// Returns the height used from `top`, not an absolute position.
double addMemberEntries(Band& band, double top, double width, bool blank) {
    EntryWriter w(band, width, blank);
    double y = top;
    // The row lambda skips any cell whose caption is empty, but it always advances one row.
    const auto row = [&](const Entry& left, const Entry& middle, const Entry& right) {
        if (!left.caption.isEmpty())
            w.put(0, y, left);
        if (!middle.caption.isEmpty())
            w.put(1, y, middle);
        if (!right.caption.isEmpty())
            w.put(2, y, right);
        y += kRow;
    };

    // In blank mode the NIJ caption is empty, so this cell is skipped and drawn by hand below.
    row({blank ? QString() : QStringLiteral("NIJ"), QStringLiteral("nij"), Bold},
        {QStringLiteral("Jenis Kelamin"), QStringLiteral("sex"), Plain, QStringLiteral("(Pria/Wanita)")},
        {QStringLiteral("Status Keluarga"), QStringLiteral("sts_kel"), Plain, QStringLiteral("**")});
    // These offsets repeat EntryWriter's column-0 geometry: colon at 100, value at 106. They show
    // "(Auto)" in place of an underline.
    if (blank) {
        // The number is given when the member is saved.
        band.text({0, top, 100, kRow}, QStringLiteral("NIJ"), style(7));
        band.text({100, top, 6, kRow}, QStringLiteral(":"), style(7));
        band.text({106, top, 100, kRow}, QStringLiteral("(Auto)"), style(7, Bold))
            .named(QStringLiteral("nij"));
    }
    row({QStringLiteral("Nama Depan"), QStringLiteral("nama_dpn")},
        {QStringLiteral("Sektor"), QStringLiteral("sekpel"), Plain, QStringLiteral("(1...10)")},
        {QStringLiteral("Alamat"), QStringLiteral("alamat")});
    row({QStringLiteral("Nama Tengah"), QStringLiteral("nama_tengah")},
        {QStringLiteral("PELKAT"), QStringLiteral("pelkat")},
        {QStringLiteral("No.HP"), QStringLiteral("no_hp")});
    row({QStringLiteral("Nama Belakang"), QStringLiteral("nama_blkg")},
        {QStringLiteral("Pekerjaan"), QStringLiteral("pekerjaan")},
        {QStringLiteral("Suku"), QStringLiteral("suku")});
    row({QStringLiteral("Tempat Lahir"), QStringLiteral("tmpt_lahir")},
        {QStringLiteral("Gol.Darah"), QStringLiteral("gol_darah")}, {});
    row({QStringLiteral("Tgl.Lahir"), QStringLiteral("tgl_lahir"), Plain, {}, Format::ShortDate},
        {QStringLiteral("ID.Card"), QStringLiteral("id_card"), Plain, QStringLiteral("(KTP/SIM/Passport)")},
        {QStringLiteral("Nomor"), QStringLiteral("no_id_card")});

    // The three church events, each with its place and date under it.
    y += 3;
    // On the blank form each event caption asks for a yes/no answer to be written in.
    const QString choice = blank ? QStringLiteral(" (SUDAH/BELUM)") : QString();
    const struct {
        QString caption;
        QString state, place, date;
    } events[] = {
        {QStringLiteral("Baptis?"), QStringLiteral("baptis"), QStringLiteral("tmpt_baptis"),
         QStringLiteral("tgl_baptis")},
        {QStringLiteral("Sidi?"), QStringLiteral("sidi"), QStringLiteral("tmpt_sidi"),
         QStringLiteral("tgl_sidi")},
        {QStringLiteral("Nikah?"), QStringLiteral("nikah"), QStringLiteral("tmpt_nikah"),
         QStringLiteral("tgl_nikah")},
    };
    // Each event fills its own column with three stacked rows: state, place and date.
    for (int col = 0; col < 3; ++col) {
        const auto& e = events[col];
        w.put(col, y, {e.caption + choice, e.state, Bold});
        w.put(col, y + kRow, {QStringLiteral("Tempat"), e.place});
        w.put(col, y + 2 * kRow, {QStringLiteral("Tanggal"), e.date, Plain, {}, Format::ShortDate});
    }
    // Moves past the three event rows, with a 3-point gap after them.
    y += 3 * kRow + 3;

    row({QStringLiteral("Suku Bangsa"), QStringLiteral("suku_bangsa"), Plain,
         blank ? QStringLiteral("(WNI/WNA)") : QString()},
        {QStringLiteral("Jurusan"), QStringLiteral("jurusan")},
        {QStringLiteral("Bhs.Asing"), QStringLiteral("bhs_asing_1")});
    row({QStringLiteral("Pend.Akhir"), QStringLiteral("pend_akhir")},
        {QStringLiteral("Email"), QStringLiteral("email")},
        {QStringLiteral("Keahlian"), QStringLiteral("skill")});
    // Only the left column is used in this last row.
    row({QStringLiteral("Gelar"), QStringLiteral("gelar")}, {}, {});

    y += 4;
    band.text(
            {0, y, width, kRow},
            QStringLiteral("**(Kepala Keluarga/Suami/Istri/Anak/Cucu/Kakak/Adik/Orang Tua/Keponakan/Lainnya"),
            style(7, Italic))
        .named(QStringLiteral("footnote"));
    // The footnote row is counted in the returned height.
    y += kRow;
    return y - top;
}

} // namespace talwen
