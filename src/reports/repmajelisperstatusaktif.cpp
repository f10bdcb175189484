/*
 * Previews the elder terms with the chosen status. The status replaces "Aktif" in `previewTerms`
 * and no filter lines are added.
 */
#include "repmajelisperstatusaktif.h"

#include "ui/registry.h"

#include <QComboBox>

namespace talwen {

TALWEN_WINDOW(TFRepMajelisPerStatusAktif);

TFRepMajelisPerStatusAktif::TFRepMajelisPerStatusAktif()
    : ElderReportWindow(QStringLiteral("Laporan Majelis Per Status Aktif"), QStringLiteral(" Filter ")) {
    setObjectName(QStringLiteral("TFRepMajelisPerStatusAktif"));
    ComboBox1 = addList(QStringLiteral("Status"), {QStringLiteral("Aktif"), QStringLiteral("Selesai")},
                        QStringLiteral("ComboBox1"));
    finish();
}

void TFRepMajelisPerStatusAktif::Button1Click() {
    const QString status = ComboBox1->currentText();
    // The chosen text becomes the `sa` parameter itself: "Selesai" lists ended terms, "Aktif"
    // lists running ones.
    previewTerms(status, {}, {}, QStringLiteral("Filter : Majelis Jemaat Status ") + status);
}

} // namespace talwen
