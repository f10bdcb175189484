/*
 * Previews the living members, all of them or only the confirmed ones, with an optional sector and
 * an optional category ministry. The statement is started by `startMemberQuery` on the shared
 * `DM->QReport`, then extended with conditions and bindings for each chosen filter. The order line
 * comes last, then the `TFQRWargaJemaat` layout gets its filter caption and is previewed.
 */
#include "repwargajemaat.h"

#include "data/dm.h"
#include "reports/memberquery.h"
#include "reports/qrwargajemaat.h"
#include "ui/msg.h"
#include "ui/registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace talwen {

TALWEN_WINDOW(TFRepWargaJemaat);

TFRepWargaJemaat::TFRepWargaJemaat()
    : ReportSelectionWindow(QStringLiteral("Laporan Warga Jemaat"), QStringLiteral(" Filter ")) {
    setObjectName(QStringLiteral("TFRepWargaJemaat"));
    RadioButton1 = addRadio(QStringLiteral("Semua Warga Jemaat"), QStringLiteral("RadioButton1"));
    // The note is shown in a label beside this radio button.
    RadioButton2 = addRadio(QStringLiteral("Semua Warga Sidi Jemaat"), QStringLiteral("RadioButton2"),
                            QStringLiteral("(Sudah SIDI)"));
    // Both lists are governed by their check boxes: disabled until checked, and back on the first
    // item at each toggle.
    ComboBox1 = addCheckedList(&CheckBox1, QStringLiteral("SekPel"), QStringLiteral("CheckBox1"), sectors(),
                               QStringLiteral("ComboBox1"), Toggle::ResetList);
    ComboBox2 = addCheckedList(&CheckBox2, QStringLiteral("PelKat"), QStringLiteral("CheckBox2"),
                               categories(), QStringLiteral("ComboBox2"), Toggle::ResetList);
    finish();
}

void TFRepWargaJemaat::Button1Click() {
    // Without a choice the report would show whatever the shared report query held last.
    if (!RadioButton1->isChecked() && !RadioButton2->isChecked()) {
        Msg::error(QStringLiteral("Maaf...Anda belum memilih jenis yang mau ditampilkan"));
        return;
    }
    const bool sidi = RadioButton2->isChecked();
    TQuery* q = DM->QReport;
    // The statement's beginning comes from `startMemberQuery`. The condition lines below rely on
    // it using the aliases `h` and `d`.
    startMemberQuery(q);
    // The `sidi` condition is joined on the same line, so exactly one line is added in either case
    // and `sh` is always bound.
    q->add(sidi ? QStringLiteral("and d.sts_hidup=:sh and d.sidi=:si")
                : QStringLiteral("and d.sts_hidup=:sh"));
    q->setText(QStringLiteral("sh"), QStringLiteral("Hidup"));
    if (sidi)
        q->setText(QStringLiteral("si"), QStringLiteral("SUDAH"));
    if (CheckBox1->isChecked()) {
        // The same sector number is bound twice, so only rows where both the family head and the
        // member belong to the chosen sector remain.
        q->add(QStringLiteral("and h.sekpel=:hse and d.sekpel=:dse"));
        q->setInteger(QStringLiteral("hse"), ComboBox1->currentText().toInt());
        q->setInteger(QStringLiteral("dse"), ComboBox1->currentText().toInt());
    }
    if (CheckBox2->isChecked()) {
        q->add(QStringLiteral("and d.pelkat=:pe"));
        q->setText(QStringLiteral("pe"), ComboBox2->currentText());
    }
    // The order line must come after every condition line.
    q->add(QStringLiteral("order by h.nik,d.nij,d.sekpel"));

    // Example: confirmed members with sector 3 checked give "Filter : Semua Warga Sidi Jemaat
    // Sektor Pelayanan 3".
    QString filter = sidi ? QStringLiteral("Filter : Semua Warga Sidi Jemaat")
                          : QStringLiteral("Filter : Semua Warga Jemaat");
    // With both boxes the line names the sector only.
    if (CheckBox1->isChecked())
        filter += QStringLiteral(" Sektor Pelayanan ") + ComboBox1->currentText();
    else if (CheckBox2->isChecked())
        filter += QStringLiteral(" Pelayanan Kategorial ") + ComboBox2->currentText();

    q->open();
    auto* layout = single<TFQRWargaJemaat>();
    layout->filter->setCaption(filter);
    layout->preview(this);
}

} // namespace talwen
