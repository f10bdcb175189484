/*
 * Previews the active elder terms of one sex, passing the chosen list text to `previewTerms` as a
 * condition on `d.sex`.
 */
#include "repmajelispersex.h"

#include "data/query.h"
#include "ui/registry.h"

#include <QComboBox>

namespace talwen {

TALWEN_WINDOW(TFRepMajelisPerSex);

TFRepMajelisPerSex::TFRepMajelisPerSex()
    : ElderReportWindow(QStringLiteral("Laporan Majelis Per Jenis Kelamin"), QStringLiteral(" Filter ")) {
    setObjectName(QStringLiteral("TFRepMajelisPerSex"));
    ComboBox1 = addList(QStringLiteral("Jenis Kelamin"), {QStringLiteral("Pria"), QStringLiteral("Wanita")},
                        QStringLiteral("ComboBox1"));
    finish();
}

void TFRepMajelisPerSex::Button1Click() {
    const QString sex = ComboBox1->currentText();
    previewTerms(
        QStringLiteral("Aktif"), {QStringLiteral("and d.sex=:se")},
        [&](TQuery* q) { q->setText(QStringLiteral("se"), sex); },
        QStringLiteral("Filter : Majelis Jemaat Jenis Kelamin ") + sex);
}

} // namespace talwen
