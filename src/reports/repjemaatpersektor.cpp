/*
 * Offers a sector, a confirmed-only box and optional category and sex filters, then lists the
 * matching living members of that sector with TFQRWargaJemaat2. Button1Click reads the three boxes
 * once and builds the extra conditions from them. It binds only the parameters those conditions
 * name and writes the caption from the same flags.
 */
#include "repjemaatpersektor.h"

#include "data/dm.h"
#include "reports/memberquery.h"
#include "reports/qrwargajemaat2.h"
#include "ui/registry.h"

#include <QCheckBox>
#include <QComboBox>

namespace talwen {

TALWEN_WINDOW(TFRepJemaatPerSektor);

TFRepJemaatPerSektor::TFRepJemaatPerSektor()
    : ReportSelectionWindow(QStringLiteral("Laporan Jemaat Per Sektor"), QStringLiteral(" Filter ")) {
    setObjectName(QStringLiteral("TFRepJemaatPerSektor"));
    ComboBox1 = addList(QStringLiteral("Sektor"), sectors(), QStringLiteral("ComboBox1"));
    CheckBox1 = addCheck(QStringLiteral("Sidi"), QStringLiteral("CheckBox1"));
    ComboBox2 = addCheckedList(&CheckBox2, QStringLiteral("PelKat"), QStringLiteral("CheckBox2"),
                               categories(), QStringLiteral("ComboBox2"), Toggle::ResetList);
    ComboBox3 = addCheckedList(&CheckBox3, QStringLiteral("Sex"), QStringLiteral("CheckBox3"),
                               {QStringLiteral("Pria"), QStringLiteral("Wanita")},
                               QStringLiteral("ComboBox3"), Toggle::ResetList);
    finish();
}

void TFRepJemaatPerSektor::Button1Click() {
    const bool sidi = CheckBox1->isChecked();
    const bool pelkat = CheckBox2->isChecked();
    const bool sex = CheckBox3->isChecked();

    TQuery* q = DM->QReport;
    startMemberQuery(q);
    q->add(QStringLiteral("and d.sts_hidup=:sh and d.sekpel=:se"));
    q->setText(QStringLiteral("sh"), QStringLiteral("Hidup"));
    // The sector text is parsed as an integer; text that is not a number gives 0.
    q->setInteger(QStringLiteral("se"), ComboBox1->currentText().toInt());
    // The further lines, as many as the boxes ask for, in the order sidi, category, sex.
    if (sidi && pelkat && sex) {
        q->add(QStringLiteral("and d.sidi=:si and d.pelkat=:pe"));
        q->add(QStringLiteral("and d.sex=:sx"));
    } else {
        QStringList parts;
        if (sidi)
            parts << QStringLiteral("d.sidi=:si");
        if (pelkat)
            parts << QStringLiteral("d.pelkat=:pe");
        if (sex)
            parts << QStringLiteral("d.sex=:sx");
        if (!parts.isEmpty())
            q->add(QStringLiteral("and ") + parts.join(QStringLiteral(" and ")));
    }
    // Each parameter is bound only when its condition was added above, under the same flag.
    if (sidi)
        q->setText(QStringLiteral("si"), QStringLiteral("SUDAH"));
    if (pelkat)
        q->setText(QStringLiteral("pe"), ComboBox2->currentText());
    if (sex)
        q->setText(QStringLiteral("sx"), ComboBox3->currentText());
    q->add(QStringLiteral("order by h.nik,d.nij,d.sekpel"));

    // For sector 3 with sex and confirmed ticked, this gives "Filter : Warga Jemaat Sektor
    // Pelayanan : 3 & Jenis Kelamin : Pria (Warga Sidi Jemaat)".
    QString filter = QStringLiteral("Filter : Warga Jemaat Sektor Pelayanan : ") + ComboBox1->currentText();
    if (pelkat)
        filter += QStringLiteral(" & Pelayanan Kategorial : ") + ComboBox2->currentText();
    if (sex)
        filter += QStringLiteral(" & Jenis Kelamin : ") + ComboBox3->currentText();
    if (sidi)
        filter += QStringLiteral(" (Warga Sidi Jemaat)");

    q->open();
    auto* layout = single<TFQRWargaJemaat2>();
    layout->filter->setCaption(filter);
    layout->preview(this);
}

} // namespace talwen
