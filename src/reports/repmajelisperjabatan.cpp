/*
 * Lets the user pick an office, "Penatua" or "Diaken", and previews the active terms of that
 * office through `previewTerms` with one extra condition on `m.pnt_dkn`.
 */
#include "repmajelisperjabatan.h"

#include "data/query.h"
#include "ui/registry.h"

#include <QComboBox>

namespace talwen {

TALWEN_WINDOW(TFRepMajelisPerJabatan);

TFRepMajelisPerJabatan::TFRepMajelisPerJabatan()
    : ElderReportWindow(QStringLiteral("Laporan Majelis Per Jabatan"), QStringLiteral(" Filter ")) {
    setObjectName(QStringLiteral("TFRepMajelisPerJabatan"));
    ComboBox1 = addList(QStringLiteral("Jabatan"), {QStringLiteral("Penatua"), QStringLiteral("Diaken")},
                        QStringLiteral("ComboBox1"));
    finish();
}

void TFRepMajelisPerJabatan::Button1Click() {
    const QString office = ComboBox1->currentText();
    // The terms store the office as "Pnt" or "Dkn".
    const QString stored = office == QLatin1String("Diaken") ? QStringLiteral("Dkn") : QStringLiteral("Pnt");
    // The lambda reads `stored` by reference while `previewTerms` runs, before this method
    // returns.
    previewTerms(
        QStringLiteral("Aktif"), {QStringLiteral("and m.pnt_dkn=:pd")},
        [&](TQuery* q) { q->setText(QStringLiteral("pd"), stored); },
        QStringLiteral("Filter : Majelis Jemaat Jabatan ") + office);
}

} // namespace talwen
