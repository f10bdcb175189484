/*
 * Selection window for the MPAG payment report, filtered by one period from the list or by a range
 * of payment dates. Choosing either radio button, or activating the window, runs choose. choose
 * resets both inputs and enables only the one that belongs to the checked button. Button1Click
 * first counts the living members into the layout, then reopens QReport with the payment lines
 * that match the filter. It sets the filter caption and shows the TFQRRepMPAG preview.
 */
#include "repmpag.h"

#include "data/dm.h"
#include "data/values.h"
#include "periods.h"
#include "qrrepmpag.h"
#include "ui/boxes.h"
#include "ui/msg.h"
#include "ui/registry.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QRadioButton>

namespace talwen {

TALWEN_WINDOW(TFRepMPAG);

TFRepMPAG::TFRepMPAG()
    : ReportSelectionWindow(QStringLiteral("Laporan Pembayaran MPAG"), QStringLiteral(" Filter ")) {
    setObjectName(QStringLiteral("TFRepMPAG"));
    RadioButton1 = addRadio(QStringLiteral("Periode"), QStringLiteral("RadioButton1"));
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The period list is filled once, when the window is built; periods added later appear only in
    // a new window.
    fillList(ComboBox1, mpagPeriods());
    addRow(QString(), ComboBox1);
    RadioButton2 = addRadio(QStringLiteral("Tgl.Bayar"), QStringLiteral("RadioButton2"));
    DateTimePicker1 = addDate(QString(), QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = addDate(QStringLiteral("To"), QStringLiteral("DateTimePicker2"));
    finish();

    // Both buttons share one handler, so switching the filter always re-runs the full reset in
    // choose.
    for (QRadioButton* r : {RadioButton1, RadioButton2})
        connect(r, &QRadioButton::clicked, this, [this] { choose(); });
}

void TFRepMPAG::FormActivate() {
    ReportSelectionWindow::FormActivate();
    // Each activation resets the inputs to the running period and today, whatever was picked
    // before.
    choose();
}

void TFRepMPAG::choose() {
    const bool byPeriod = RadioButton1->isChecked();
    const bool byDate = RadioButton2->isChecked();
    // This reset also happens on every radio click, so switching from dates to period and back
    // discards the dates the user had set.
    chooseItem(ComboBox1, runningMpagPeriod());
    ComboBox1->setEnabled(byPeriod);
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    DateTimePicker1->setEnabled(byDate);
    DateTimePicker2->setEnabled(byDate);
}

void TFRepMPAG::Button1Click() {
    // With neither button checked there is no filter to build, so nothing is queried.
    if (!RadioButton1->isChecked() && !RadioButton2->isChecked()) {
        Msg::error(QStringLiteral("Maaf...Anda belum memilih jenis yang mau ditampilkan"));
        return;
    }
    auto* layout = single<TFQRRepMPAG>();
    // QReport serves twice. It first returns the member count, which must be copied into the
    // layout before the second setSql replaces that query. Its second result set is the one the
    // layout reads.
    TQuery* q = DM->QReport;
    q->setSql(
        {QStringLiteral("select count(nij) as jml from detail_kk"), QStringLiteral("where sts_hidup=:sh")});
    q->setText(QStringLiteral("sh"), QStringLiteral("Hidup"));
    q->open();
    layout->members->setCaption(QString::number(q->field(QStringLiteral("jml")).asInteger()));

    // The joins are written in the where clause, so a payment line whose receipt or member row is
    // missing is left out.
    q->setSql({QStringLiteral(
                   "select m.no_kwitansi,m.periode,m.tgl_bayar,t.nij,d.nama_gabung,t.nominal,d.sex,d.sekpel "
                   "from mpag m,detail_kk d,mpag_detail t"),
               QStringLiteral("where d.nij=t.nij"), QStringLiteral("and m.no_kwitansi=t.no_kwitansi")});
    if (RadioButton1->isChecked()) {
        q->add(QStringLiteral("and m.periode=:pe"));
        q->setText(QStringLiteral("pe"), ComboBox1->currentText());
        layout->filter->setCaption(QStringLiteral("Filter : Berdasarkan Periode ") +
                                   ComboBox1->currentText());
    } else {
        // Both ends of the range are included. A start date later than the end date matches no
        // rows and prints an empty report.
        q->add(QStringLiteral("and m.tgl_bayar>=:t1 and m.tgl_bayar<=:t2"));
        q->setDate(QStringLiteral("t1"), DateTimePicker1->date());
        q->setDate(QStringLiteral("t2"), DateTimePicker2->date());
        layout->filter->setCaption(QStringLiteral("Filter : Berdasarkan Tanggal Pembayaran ") +
                                   shortDate(DateTimePicker1->date()) + QStringLiteral("-") +
                                   shortDate(DateTimePicker2->date()));
    }
    // Receipts in number order, their members by name: a list the office can check against its books.
    q->add(QStringLiteral("order by m.no_kwitansi,d.nama_gabung"));
    // The filter caption is set before the query opens, so the preview shows the filter that
    // produced its rows.
    q->open();
    layout->preview(this);
}

} // namespace talwen
