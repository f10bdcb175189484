/*
 * Offers a blood-group choice and a confirmed-only box, then lists the matching living members
 * with TFQRWargaJemaat2. Button1Click rebuilds QReport from the shared family-member query, opens
 * it and sets the filter caption before the preview.
 */
#include "repjemaatpergoldarah.h"

#include "data/dm.h"
#include "reports/memberquery.h"
#include "reports/qrwargajemaat2.h"
#include "ui/registry.h"

#include <QCheckBox>
#include <QComboBox>

namespace talwen {

TALWEN_WINDOW(TFRepJemaatPerGolDarah);

TFRepJemaatPerGolDarah::TFRepJemaatPerGolDarah()
    : ReportSelectionWindow(QStringLiteral("Laporan Jemaat Per Gol.Darah"), QStringLiteral(" Filter ")) {
    setObjectName(QStringLiteral("TFRepJemaatPerGolDarah"));
    ComboBox1 = addList(QStringLiteral("Gol.Darah"),
                        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AB"), QStringLiteral("O")},
                        QStringLiteral("ComboBox1"));
    CheckBox1 = addCheck(QStringLiteral("Sidi"), QStringLiteral("CheckBox1"));
    finish();
}

void TFRepJemaatPerGolDarah::Button1Click() {
    TQuery* q = DM->QReport;
    startMemberQuery(q);
    q->add(QStringLiteral("and d.sts_hidup=:sh and d.gol_darah=:gd"));
    q->setText(QStringLiteral("sh"), QStringLiteral("Hidup"));
    q->setText(QStringLiteral("gd"), ComboBox1->currentText());
    // The caption names the chosen group, e.g. "Filter : Warga Jemaat Golongan Darah : AB", and
    // gains " (Warga Sidi Jemaat)" when only confirmed members are asked for.
    QString filter = QStringLiteral("Filter : Warga Jemaat Golongan Darah : ") + ComboBox1->currentText();
    if (CheckBox1->isChecked()) {
        q->add(QStringLiteral("and d.sidi=:si"));
        q->setText(QStringLiteral("si"), QStringLiteral("SUDAH"));
        filter += QStringLiteral(" (Warga Sidi Jemaat)");
    }
    q->add(QStringLiteral("order by h.nik,d.nij,d.sekpel"));

    // The query is opened before the preview, so the layout prints the selected rows.
    q->open();
    auto* layout = single<TFQRWargaJemaat2>();
    layout->filter->setCaption(filter);
    layout->preview(this);
}

} // namespace talwen
