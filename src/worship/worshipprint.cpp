/*
 * Builds and fills the printed form of a Sunday or feast service record. The constructor calls
 * build and officerBand, which lay out named labels and place each value in the label named after
 * its column. fill and show only set captions on those labels, so they must come after the
 * constructor has built them. show writes the captions from one row, then runs the validator
 * lookups and the officer query on the printout's own data set before preview. The officer query
 * must run last, because the detail band prints over that query.
 */
#include "worshipprint.h"

#include "data/dm.h"
#include "data/values.h"
#include "officerduty.h"
#include "print/printouts.h"

namespace talwen {

TALWEN_PRINTOUT(TFQRRepIbadahMinggu);

TALWEN_PRINTOUT(TFQRRepIbadahHariRayaGerejawi);

using namespace print;

namespace {

// Height of one printed row; every vertical position below is a multiple of it plus small gaps.
constexpr double kRow = 11;
// Offset from a pair's caption to its value, so all values in a column line up.
constexpr double kCaptionWidth = 78;

// Value callbacks run when the band is printed, so they show the caption fill set last, not the
// one the label had when build ran.
QString labelText(const ReportContext&, const Label* label) {
    return label->caption();
}

} // namespace

WorshipPrintout::WorshipPrintout(const QString& title, const QString& dataSet)
    : ReportLayout(title) {
    report.dataSet = dataSet;
}

QString WorshipPrintout::formState(bool final) {
    return final ? QStringLiteral("Form : REALISASI Ibadah") : QStringLiteral("Form : DRAFT Ibadah");
}

void WorshipPrintout::build(const QList<Entry>& left, const QList<Entry>& right, const QStringList& amounts,
                            const QList<Signature>& signatures, bool preacherSignature,
                            const QString& subtitleColumn, const QString& subtitleCaption) {
    // fill walks this combined list; headings and blank rows have no column and are skipped there.
    m_entries = left + right;
    m_amounts = amounts;
    m_subtitleColumn = subtitleColumn;
    m_subtitleCaption = subtitleCaption;
    const double width = report.contentWidth();

    // Page header: the church lines, the title, the moment of printing and the form state at the right.
    FrameOptions frame;
    frame.title = title();
    frame.dateCaption = QStringLiteral("Tanggal Cetak");
    frame.timeCaption = QStringLiteral("Jam Cetak");
    frame.captionWidth = 58; // room for "Tanggal Cetak" before its colon
    // A row is reserved under the title only when a subtitle column is declared.
    frame.underTitle = subtitleColumn.isEmpty() ? 0 : kRow;
    const HeaderPlaces places = addChurchHeader(*this, report.pageHeader, frame);
    if (!subtitleColumn.isEmpty())
        report.pageHeader
            .label({0, places.underTitle, width, kRow}, label(QStringLiteral("subtitle")),
                   style(8, Bold | Center))
            .named(QStringLiteral("subtitle"));
    // The form state sits on the header's last row, from mid-page to LogoSize + 4 short of the
    // right edge, so it stops before the logo.
    report.pageHeader
        .label({width / 2, places.bottom - kRow, width / 2 - LogoSize - 4, kRow},
               label(QStringLiteral("formState")), style(8, Bold | Right))
        .named(QStringLiteral("formState"));
    // The header is at least as tall as the logo, even when the church lines are shorter.
    report.pageHeader.height = std::max(places.bottom, LogoSize) + 4;
    report.pageHeader.ruleBelow = true;

    // Title band: two columns of entries, then the evaluation.
    Band& band = report.title;
    const double column = width / 2;
    const TextStyle caption = style(7);
    const TextStyle value = style(7, Bold);
    // Entries stack from y = 4, one kRow each. A heading is bold and underlined. A money value is
    // right-aligned in 90 units, other values fill the column. Returns the y under the last entry.
    const auto place = [&](const QList<Entry>& entries, double x) {
        double y = 4;
        for (const Entry& e : entries) {
            if (e.column.isEmpty()) {
                band.text({x, y, column - 8, kRow}, e.caption, style(7, Bold | Underline));
            } else {
                const Label* l = label(e.column);
                const TextStyle v = e.kind == Kind::Money ? style(7, Bold | Right) : value;
                band.pair(
                    x, x + kCaptionWidth, y, e.kind == Kind::Money ? 90 : column - kCaptionWidth - 16,
                    e.caption, [l](const ReportContext& c) { return labelText(c, l); }, caption, v);
            }
            y += kRow;
        }
        return y;
    };
    // Each column has its own y, and what follows starts under the longer one. The service left
    // column has 16 entries (4 + 16 × 11 = 180) and the right column 6 (4 + 66 = 70), so the total
    // is placed at 180.
    double y = std::max(place(left, 0), place(right, column));
    if (!amounts.isEmpty()) {
        const Label* total = label(QStringLiteral("total"));
        // The total sits under the offerings, in the right-hand column.
        band.line({column + kCaptionWidth + 6, y, 90, 0}, 0.5);
        band.pair(
            column, column + kCaptionWidth, y + 2, 90, QStringLiteral("Total Persembahan"),
            [total](const ReportContext& c) { return labelText(c, total); }, style(7, Bold),
            style(7, Bold | Right));
        // Skips the total row plus a gap of 4 before the evaluation heading.
        y += kRow + 4;
    }
    band.text({0, y, width, kRow}, QStringLiteral("Evaluasi Ibadah :"), style(7, Bold | Underline));
    y += kRow;
    const Label* evaluation = label(QStringLiteral("keterangan"));
    band.richText(
            {0, y, width, kRow}, [evaluation](const ReportContext& c) { return labelText(c, evaluation); },
            style(7))
        .named(QStringLiteral("keterangan"));
    // The band ends one evaluation row plus a margin of 6 below the evaluation's top.
    band.height = y + kRow + 6;

    // Summary: the signatures.
    Band& summary = report.summary;
    double sy = 14;
    summary.text({0, sy, width / 2, kRow}, QStringLiteral("Pengesahan"), style(8, Bold));
    const double signWidth = 130;
    // Signatures run left to right, 140 apart (130 wide plus 10), so the first is at x = 0 and the
    // second at x = 140. The name sits 44 below the caption, leaving room to sign.
    for (int i = 0; i < signatures.size(); ++i) {
        const double x = i * (signWidth + 10);
        summary.text({x, sy + kRow, signWidth, kRow}, signatures[i].caption, style(7));
        const Label* name = label(signatures[i].label);
        summary.label({x, sy + kRow + 44, signWidth, kRow}, name, style(7, Bold | Underline))
            .named(signatures[i].label);
    }
    // The preacher's block is 180 wide at the right edge: heading, church in brackets, name, then
    // kind, all centred.
    if (preacherSignature) {
        const double x = width - 180;
        summary.text({x, sy, 180, kRow}, QStringLiteral("Pelayan Firman"), style(8, Bold | Center));
        summary.label({x, sy + kRow, 180, kRow}, label(QStringLiteral("churchOfPreacher")), style(7, Center))
            .named(QStringLiteral("churchOfPreacher"));
        summary
            .label({x, sy + kRow + 44, 180, kRow}, label(QStringLiteral("preacherName")),
                   style(7, Bold | Underline | Center))
            .named(QStringLiteral("preacherName"));
        summary
            .label({x, sy + 2 * kRow + 44, 180, kRow}, label(QStringLiteral("preacherKind")),
                   style(7, Center))
            .named(QStringLiteral("preacherKind"));
    }
    // Covers the kind row: its bottom is 14 + 11 + 44 + 11 + 11 = 91, and the band height is 14 +
    // 33 + 50 = 97.
    summary.height = sy + 3 * kRow + 50;

    addPageFooter(report.pageFooter, width, QStringLiteral("Hal."));
}

// Prints one line per row of the printout's data set, with the column names the officer query in
// show selects.
void WorshipPrintout::officerBand() {
    const double width = report.contentWidth();
    Band& head = report.columnHeader;
    head.text({0, 2, width, kRow}, QStringLiteral("Majelis yang Bertugas :"), style(7, Bold | Underline));
    head.text({0, 2 + kRow, 80, kRow}, QStringLiteral("NIMP"), style(7, Bold));
    head.text({80, 2 + kRow, 50, kRow}, QStringLiteral("Petugas"), style(7, Bold));
    head.text({130, 2 + kRow, width - 130, kRow}, QStringLiteral("Nama Majelis"), style(7, Bold));
    // The header holds the heading row and the caption row, with 2 above and 2 below.
    head.height = 2 + 2 * kRow + 2;
    head.ruleBelow = true;

    Band& line = report.detail;
    line.height = kRow;
    line.field({0, 0, 80, kRow}, QStringLiteral("nimp"), style(7)).named(QStringLiteral("nimp"));
    line.field({80, 0, 50, kRow}, QStringLiteral("petugas"), style(7)).named(QStringLiteral("petugas"));
    line.field({130, 0, 220, kRow}, QStringLiteral("nama_gabung"), style(7))
        .named(QStringLiteral("nama_gabung"));
    line.field({350, 0, 40, kRow}, QStringLiteral("pnt_dkn"), style(7)).named(QStringLiteral("pnt_dkn"));
}

// The form state and every declared value are rewritten for each record, so one printout object
// can show several records in turn.
void WorshipPrintout::fill(const TQuery* record, bool final) {
    label(QStringLiteral("formState"))->setCaption(formState(final));
    for (const Entry& e : std::as_const(m_entries)) {
        if (e.column.isEmpty())
            continue;
        const Field f = record->field(e.column);
        QString text;
        switch (e.kind) {
        case Kind::Text:
            text = f.asString();
            break;
        case Kind::Date:
            text = shortDate(f.asDate());
            break;
        case Kind::Hour:
            // A valid time prints as "08:00"; a value that does not read as a time is printed as
            // stored.
            text = f.asTime().isValid() ? f.asTime().toString(QStringLiteral("HH:mm")) : f.asString();
            break;
        case Kind::Money:
            text = formatMoney(f.asMoney());
            break;
        }
        label(e.column)->setCaption(text);
    }
    // The total is recomputed from the record's own amount columns, not from the printed captions.
    // For example, 100000 + 50000 + 0 + 25000 + 0 prints formatMoney(175000).
    qint64 total = 0;
    for (const QString& column : std::as_const(m_amounts))
        total += record->field(column).asMoney();
    label(QStringLiteral("total"))->setCaption(formatMoney(total));
    label(QStringLiteral("keterangan"))->setCaption(record->field(QStringLiteral("keterangan")).asString());
    // Only feast printouts declare a subtitle: "Ibadah : " followed by the record's judul_ibadah.
    if (!m_subtitleColumn.isEmpty())
        label(QStringLiteral("subtitle"))
            ->setCaption(m_subtitleCaption + record->field(m_subtitleColumn).asString());
}

// ------------------------------------------------------------------------------ service printouts

ServicePrintout::ServicePrintout(const QString& title, const QString& dataSet, const QString& table,
                                 const QString& detailTable, const QString& officerOrder,
                                 const QString& kindColumn, bool feast)
    : WorshipPrintout(title, dataSet)
    , m_table(table)
    , m_detailTable(detailTable)
    , m_officerOrder(officerOrder) {
    // The empty entry prints as a blank row between the service details and the musicians. The
    // preacher's kind column differs by kind (pf or sts_pf).
    const QList<Entry> left{
        {QStringLiteral("Kode"), QStringLiteral("kode")},
        {QStringLiteral("Tanggal"), QStringLiteral("tgl"), Kind::Date},
        {QStringLiteral("Jam"), QStringLiteral("jam"), Kind::Hour},
        {QStringLiteral("Tempat"), QStringLiteral("tempat")},
        {QStringLiteral("Ayat"), QStringLiteral("ayat")},
        {QStringLiteral("PF"), kindColumn},
        {QStringLiteral("Nama PF"), QStringLiteral("nama_pf")},
        {QStringLiteral("Gereja"), QStringLiteral("nama_gereja")},
        {QStringLiteral("Jumlah Jemaat"), QStringLiteral("jml_jemaat")},
        {},
        {QStringLiteral("Pianis"), QStringLiteral("pianis")},
        {QStringLiteral("Prokantor"), QStringLiteral("prokantor")},
        {QStringLiteral("Kantoria"), QStringLiteral("kantoria")},
        {QStringLiteral("Multimedia"), QStringLiteral("multimedia")},
        {QStringLiteral("Soundman 1"), QStringLiteral("soundman1")},
        {QStringLiteral("Soundman 2"), QStringLiteral("soundman2")},
    };
    // The entry without a column is the offerings heading; the five money columns under it are the
    // ones summed into the total.
    const QList<Entry> right{
        {QStringLiteral("[Persembahan]"), {}},
        {QStringLiteral("Rutin"), QStringLiteral("kantong_rutin"), Kind::Money},
        {QStringLiteral("Pembangunan"), QStringLiteral("kantong_pembangunan"), Kind::Money},
        {QStringLiteral("Persepuluhan"), QStringLiteral("persepuluhan"), Kind::Money},
        {QStringLiteral("Syukur"), QStringLiteral("syukur"), Kind::Money},
        {QStringLiteral("SBU"), QStringLiteral("sbu"), Kind::Money},
    };
    build(left, right,
          {QStringLiteral("kantong_rutin"), QStringLiteral("kantong_pembangunan"),
           QStringLiteral("persepuluhan"), QStringLiteral("syukur"), QStringLiteral("sbu")},
          {{QStringLiteral("Validasi P5,"), QStringLiteral("validatorP5")},
           {QStringLiteral("Validasi P1,"), QStringLiteral("validatorP1")}},
          true, feast ? QStringLiteral("judul_ibadah") : QString(), QStringLiteral("Ibadah : "));
    officerBand();
    // The preacher-kind column name is kept as the caption of this label; show reads it back to
    // choose which field to print under the preacher's name.
    label(QStringLiteral("preacherKindColumn"), kindColumn);
}

void ServicePrintout::show(const TQuery* record) {
    const QString key = record->field(QStringLiteral("kode")).asString();
    // The form reads "REALISASI" once validasi_1 holds anything, and "DRAFT" while it is empty.
    fill(record, !record->field(QStringLiteral("validasi_1")).asString().isEmpty());
    label(QStringLiteral("churchOfPreacher"))
        ->setCaption(QStringLiteral("[") + record->field(QStringLiteral("nama_gereja")).asString() +
                     QStringLiteral("]"));
    label(QStringLiteral("preacherName"))->setCaption(record->field(QStringLiteral("nama_pf")).asString());
    label(QStringLiteral("preacherKind"))
        ->setCaption(record->field(label(QStringLiteral("preacherKindColumn"))->caption()).asString());

    // One query serves the validator lookups and then the officer list, so the officer statement
    // has to be the last one opened before preview.
    TQuery* q = DM->query(report.dataSet);
    // Joins the record to majelis through the given validator column and to detail_kk by nij, for
    // this record's key only.
    const auto validator = [&](const QString& column) {
        q->setSql({QStringLiteral("select d.nama_gabung from ") + m_table +
                       QStringLiteral(" i,majelis m,detail_kk d"),
                   QStringLiteral("where i.") + column + QStringLiteral("=m.nimp and m.nij=d.nij"),
                   QStringLiteral("and i.kode=:ko")});
        q->setText(QStringLiteral("ko"), key);
        q->open();
        return q->field(QStringLiteral("nama_gabung")).asString();
    };
    // The P5 signature shows validasi_2 and the P1 signature shows validasi_1.
    label(QStringLiteral("validatorP5"))->setCaption(validator(QStringLiteral("validasi_2")));
    label(QStringLiteral("validatorP1"))->setCaption(validator(QStringLiteral("validasi_1")));

    // Every stored officer is printed; one whose elder term is gone shows its number and the note
    // the entry window shows for it.
    q->setSql({QStringLiteral(
                   "select i.petugas,i.nimp,ifnull(d.nama_gabung,:gone) as nama_gabung,m.pnt_dkn from ") +
                   m_detailTable + QStringLiteral(" i"),
               QStringLiteral("left join majelis m on m.nimp=i.nimp left join detail_kk d on d.nij=m.nij"),
               QStringLiteral("where i.kode=:ko"), m_officerOrder});
    q->setText(QStringLiteral("ko"), key);
    // The note comes from OfficerDuty with its surrounding spaces trimmed for printing.
    q->setText(QStringLiteral("gone"), OfficerDuty::missingTermNote().trimmed());
    q->open();
    preview();
}

// Sunday: officers in the order they were stored (i.id), the kind read from pf, no subtitle.
TFQRRepIbadahMinggu::TFQRRepIbadahMinggu()
    : ServicePrintout(QStringLiteral("IBADAH HARI MINGGU"), QStringLiteral("QRepIM"),
                      QStringLiteral("ibadah_minggu"), QStringLiteral("ibadah_minggu_detail"),
                      QStringLiteral("order by i.id"), QStringLiteral("pf"), false) {}

// Feast: officers grouped by duty (i.petugas), the kind read from sts_pf, and the subtitle taken
// from judul_ibadah.
TFQRRepIbadahHariRayaGerejawi::TFQRRepIbadahHariRayaGerejawi()
    : ServicePrintout(QStringLiteral("IBADAH HARI RAYA GEREJAWI"), QStringLiteral("QRepIG"),
                      QStringLiteral("ibadah_hariraya_gerejawi"),
                      QStringLiteral("ibadah_hariraya_gerejawi_detail"), QStringLiteral("order by i.petugas"),
                      QStringLiteral("sts_pf"), true) {}

} // namespace talwen
