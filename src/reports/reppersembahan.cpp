/*
 * Offering report windows are built from a declaration. `OfferingReportWindow` lays out two dates
 * and one check-box-governed list. On "Preview" it assembles the declared select lines, the
 * optional filter and the order on `DM->QReport`. It binds the period and the chosen item, opens
 * the query and fills the two description lines of the report layout it owns. Each concrete window
 * only supplies its declaration and layout, directly or through `bySector`.
 */
#include "reppersembahan.h"

#include "data/dm.h"
#include "data/values.h"
#include "reports/qrreppersembahan.h"
#include "ui/registry.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>

namespace talwen {

TALWEN_WINDOW(TFRepPersembahanIbadahMinggu);
TALWEN_WINDOW(TFRepPersembahanIbadahSektor);
TALWEN_WINDOW(TFRepPersembahanIbadahPelkat);
TALWEN_WINDOW(TFRepPersembahanIbadahSyukur);
TALWEN_WINDOW(TFRepPersembahanIbadahHariRayaGerejawi);

// The layout is owned through `m_report` for the window's whole life. The declaration is copied
// into `m_declaration` and drives every later "Preview".
OfferingReportWindow::OfferingReportWindow(const Declaration& declaration,
                                           std::unique_ptr<OfferingReportLayout> report)
    : ReportSelectionWindow(declaration.caption, QStringLiteral(" Tanggal Ibadah "))
    , m_declaration(declaration)
    , m_report(std::move(report)) {
    DateTimePicker1 = addDate(QStringLiteral("Tanggal"), QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = addDate(QStringLiteral("Sampai"), QStringLiteral("DateTimePicker2"));
    // `ResetList` puts the list back on its first item each time the box is toggled.
    ComboBox1 = addCheckedList(&CheckBox1, declaration.checkCaption, QStringLiteral("CheckBox1"),
                               declaration.items, QStringLiteral("ComboBox1"), Toggle::ResetList);
    // This handler runs besides the one that `addCheckedList` connects, which enables the list; it
    // only moves the focus when the box is checked.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            ComboBox1->setFocus();
    });
    finish();
}

// Defined here, where `OfferingReportLayout` is a complete type, so the `unique_ptr` can destroy
// it while the header only declares the class.
OfferingReportWindow::~OfferingReportWindow() = default;

// Both dates start on today after the base reset, so an untouched "Preview" lists today's services
// only.
void OfferingReportWindow::FormActivate() {
    ReportSelectionWindow::FormActivate();
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
}

// Order of steps: the select lines, then the filter line only when the box is checked, then the
// order line. `t1` and `t2` are always bound because every declared select ends with the period
// condition. The item parameter is bound only when the filter line was added, as either an integer
// or text according to `numeric`.
void OfferingReportWindow::Button1Click() {
    const Declaration& d = m_declaration;
    const bool filtered = CheckBox1->isChecked();
    const QString chosen = ComboBox1->currentText();
    TQuery* q = DM->QReport;
    q->clear();
    for (const QString& line : d.select)
        q->add(line);
    if (filtered)
        q->add(d.filter);
    q->add(d.order);
    q->setDate(QStringLiteral("t1"), DateTimePicker1->date());
    q->setDate(QStringLiteral("t2"), DateTimePicker2->date());
    if (filtered) {
        if (d.numeric)
            q->setInteger(d.param, chosen.toInt());
        else
            q->setText(d.param, chosen);
    }
    q->open();
    // Example: 1 to 7 of a month gives "Tanggal : " followed by both dates in short form,
    // separated by " Sampai ".
    m_report->periodLine->setCaption(QStringLiteral("Tanggal : ") + shortDate(DateTimePicker1->date()) +
                                     QStringLiteral(" Sampai ") + shortDate(DateTimePicker2->date()));
    // Example: the Sunday window with "08:00" chosen gives "Jam : 08:00". Unchecked, it gives
    // "Semua Jam Ibadah Minggu".
    m_report->filterLine->setCaption(filtered ? d.chosenCaption + chosen : d.allCaption);
    m_report->preview(this);
}

namespace {

// The period and order lines shared by the single-table declarations. The Pelkat window writes its
// own qualified lines because it joins two tables.
const QString Period = QStringLiteral("where tgl>=:t1 and tgl<=:t2");
const QString ByDate = QStringLiteral("order by tgl,kode");

} // namespace

// The sector and thanksgiving lists: one table, filtered by service sector.
OfferingReportWindow::Declaration OfferingReportWindow::bySector(const QString& caption,
                                                                 const QString& select) {
    // The values follow the field order of `Declaration`: caption, check caption, items, select,
    // filter, parameter, numeric, order, chosen caption, all caption. A sector is bound as a whole
    // number.
    return {caption,
            QStringLiteral("Sektor"),
            sectors(),
            {select, Period},
            QStringLiteral("and sekpel=:se"),
            QStringLiteral("se"),
            true,
            ByDate,
            QStringLiteral("Sektor Pelayanan : "),
            QStringLiteral("Semua Sektor Pelayanan")};
}

// The service hour is bound as text, so "07:00" must match the stored `jam` text exactly.
TFRepPersembahanIbadahMinggu::TFRepPersembahanIbadahMinggu()
    : OfferingReportWindow({QStringLiteral("Laporan Persembahan Ibadah Minggu"),
                            QStringLiteral("Jam Ibadah"),
                            {QStringLiteral("07:00"), QStringLiteral("08:00"), QStringLiteral("09:00"),
                             QStringLiteral("18:00")},
                            {QStringLiteral("select * from ibadah_minggu"), Period},
                            QStringLiteral("and jam=:ja"),
                            QStringLiteral("ja"),
                            false,
                            ByDate,
                            QStringLiteral("Jam : "),
                            QStringLiteral("Semua Jam Ibadah Minggu")},
                           std::make_unique<TFQRRepPersembahanIbadahMinggu>()) {
    setObjectName(QStringLiteral("TFRepPersembahanIbadahMinggu"));
}

TFRepPersembahanIbadahSektor::TFRepPersembahanIbadahSektor()
    : OfferingReportWindow(bySector(QStringLiteral("Laporan Persembahan Ibadah Sektor"),
                                    QStringLiteral("select * from ibadah_sektor")),
                           std::make_unique<TFQRRepPersembahanIbadahSektor>()) {
    setObjectName(QStringLiteral("TFRepPersembahanIbadahSektor"));
}

// The select joins each service to its detail lines, so the period and order lines are written
// here with the alias `i`.
TFRepPersembahanIbadahPelkat::TFRepPersembahanIbadahPelkat()
    : OfferingReportWindow(
          {QStringLiteral("Laporan Persembahan Ibadah Pelkat"),
           QStringLiteral("Pelkat"),
           categories(),
           {QStringLiteral("select i.kode,i.tgl,i.pelkat,d.wilayah,d.nama_tuan_rumah,d.sts_pf,d.nama_pf,"
                           "d.kolekte,d.syukur,d.jml_jemaat from ibadah_pelkat i,ibadah_pelkat_detail d"),
            QStringLiteral("where i.kode=d.kode"), QStringLiteral("and i.tgl>=:t1 and i.tgl<=:t2")},
           QStringLiteral("and pelkat=:pe"),
           QStringLiteral("pe"),
           false,
           QStringLiteral("order by i.tgl,i.kode,d.wilayah"),
           QStringLiteral("Pelayanan Kategorial : "),
           QStringLiteral("Semua Pelayanan Kategorial")},
          std::make_unique<TFQRRepPersembahanIbadahPelkat>()) {
    setObjectName(QStringLiteral("TFRepPersembahanIbadahPelkat"));
}

TFRepPersembahanIbadahSyukur::TFRepPersembahanIbadahSyukur()
    : OfferingReportWindow(bySector(QStringLiteral("Laporan Persembahan Ibadah Syukur"),
                                    QStringLiteral("select * from ibadah_syukur")),
                           std::make_unique<TFQRRepPersembahanIbadahSyukur>()) {
    setObjectName(QStringLiteral("TFRepPersembahanIbadahSyukur"));
}

// Each list item is bound as text against `judul_ibadah`, so the items must equal the stored
// titles.
TFRepPersembahanIbadahHariRayaGerejawi::TFRepPersembahanIbadahHariRayaGerejawi()
    : OfferingReportWindow(
          {QStringLiteral("Laporan Persembahan Ibadah Hari Raya Gerejawi"),
           QStringLiteral("Ibadah"),
           {QStringLiteral("Tahun Baru"), QStringLiteral("Jumat Agung"), QStringLiteral("Paskah"),
            QStringLiteral("Kenaikan Tuhan Yesus"), QStringLiteral("Kemerdekaan Indonesia"),
            QStringLiteral("Malam Natal"), QStringLiteral("Hari Natal I"), QStringLiteral("Hari Natal II"),
            QStringLiteral("Malam Tahun Baru")},
           {QStringLiteral("select * from ibadah_hariraya_gerejawi"), Period},
           QStringLiteral("and judul_ibadah=:ji"),
           QStringLiteral("ji"),
           false,
           ByDate,
           QStringLiteral("Ibadah : "),
           QStringLiteral("Semua Ibadah Hari Raya Gerejawi")},
          std::make_unique<TFQRRepPersembahanIbadahHariRayaGerejawi>()) {
    setObjectName(QStringLiteral("TFRepPersembahanIbadahHariRayaGerejawi"));
}

} // namespace talwen
