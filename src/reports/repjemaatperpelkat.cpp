/*
 * Offers a category, a confirmed-only box and optional region and sex filters, then lists the
 * matching living members with TFQRWargaJemaat2. For each ticked box, Button1Click appends one
 * condition line to the shared family-member query on QReport, binds its parameter and extends the
 * caption to match.
 */
#include "repjemaatperpelkat.h"

#include "data/dm.h"
#include "reports/memberquery.h"
#include "reports/qrwargajemaat2.h"
#include "ui/registry.h"

#include <QCheckBox>
#include <QComboBox>

namespace talwen {

TALWEN_WINDOW(TFRepJemaatPerPelkat);

TFRepJemaatPerPelkat::TFRepJemaatPerPelkat()
    : ReportSelectionWindow(QStringLiteral("Laporan Jemaat Per Pelkat"), QStringLiteral(" Filter ")) {
    setObjectName(QStringLiteral("TFRepJemaatPerPelkat"));
    ComboBox1 = addList(QStringLiteral("Pelkat"), categories(), QStringLiteral("ComboBox1"));
    CheckBox1 = addCheck(QStringLiteral("Sidi"), QStringLiteral("CheckBox1"));
    ComboBox2 = addCheckedList(&CheckBox2, QStringLiteral("Wilayah"), QStringLiteral("CheckBox2"),
                               {QStringLiteral("Utara"), QStringLiteral("Selatan")},
                               QStringLiteral("ComboBox2"), Toggle::KeepList);
    ComboBox3 = addCheckedList(&CheckBox3, QStringLiteral("Sex"), QStringLiteral("CheckBox3"),
                               {QStringLiteral("Pria"), QStringLiteral("Wanita")},
                               QStringLiteral("ComboBox3"), Toggle::KeepList);
    finish();
}

void TFRepJemaatPerPelkat::Button1Click() {
    TQuery* q = DM->QReport;
    startMemberQuery(q);
    // Only living members of the chosen category are listed; the other boxes narrow this further.
    q->add(QStringLiteral("and d.sts_hidup=:sh and d.pelkat=:pe"));
    q->setText(QStringLiteral("sh"), QStringLiteral("Hidup"));
    q->setText(QStringLiteral("pe"), ComboBox1->currentText());
    QString filter =
        QStringLiteral("Filter : Warga Jemaat Pelayanan Kategorial : ") + ComboBox1->currentText();
    if (CheckBox1->isChecked()) {
        q->add(QStringLiteral("and d.sidi=:si"));
        q->setText(QStringLiteral("si"), QStringLiteral("SUDAH"));
    }
    if (CheckBox2->isChecked()) {
        // "Utara" is sectors 1 to 5, "Selatan" 6 to 10.
        const bool north = ComboBox2->currentText() == QStringLiteral("Utara");
        // The region becomes an inclusive sector range, e.g. "Selatan" binds s1=6 and s2=10.
        q->add(QStringLiteral("and d.sekpel>=:s1 and d.sekpel<=:s2"));
        q->setInteger(QStringLiteral("s1"), north ? 1 : 6);
        q->setInteger(QStringLiteral("s2"), north ? 5 : 10);
        filter += QStringLiteral(" Wilayah ") + ComboBox2->currentText();
    }
    if (CheckBox3->isChecked()) {
        q->add(QStringLiteral("and d.sex=:sx"));
        q->setText(QStringLiteral("sx"), ComboBox3->currentText());
        filter += QStringLiteral(" Jenis Kelamin : ") + ComboBox3->currentText();
    }
    // The confirmed note is appended last, after region and sex, e.g. "Filter : Warga Jemaat
    // Pelayanan Kategorial : <category> Wilayah Utara Jenis Kelamin : Pria (Warga Sidi Jemaat)".
    if (CheckBox1->isChecked())
        filter += QStringLiteral(" (Warga Sidi Jemaat)");
    // Rows come by sector first, then by family number and member number, so each sector's members
    // print together.
    q->add(QStringLiteral("order by d.sekpel,h.nik,d.nij"));

    q->open();
    auto* layout = single<TFQRWargaJemaat2>();
    layout->filter->setCaption(filter);
    layout->preview(this);
}

} // namespace talwen
