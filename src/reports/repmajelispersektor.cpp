/*
 * Previews the active elder terms of a region or of one service sector. Two radio buttons each own
 * a list. Choosing a radio enables its list and resets and disables the other. On "Preview", the
 * checked radio decides whether a sector range or one sector is bound into the shared elder query.
 * With no radio checked, an error is shown instead.
 */
#include "repmajelispersektor.h"

#include "data/query.h"
#include "ui/msg.h"
#include "ui/registry.h"

#include <QComboBox>
#include <QRadioButton>

namespace talwen {

TALWEN_WINDOW(TFRepMajelisPerSektor);

TFRepMajelisPerSektor::TFRepMajelisPerSektor()
    : ElderReportWindow(QStringLiteral("Laporan Majelis Per Sektor"), QStringLiteral(" Filter ")) {
    setObjectName(QStringLiteral("TFRepMajelisPerSektor"));
    // Each radio button is followed by its own list, which has an empty caption. The lists are
    // plain `addList` rows, not lists governed by a check box.
    RadioButton1 = addRadio(QStringLiteral("Wilayah"), QStringLiteral("RadioButton1"));
    ComboBox1 = addList({}, {QStringLiteral("Semua"), QStringLiteral("Utara"), QStringLiteral("Selatan")},
                        QStringLiteral("ComboBox1"));
    RadioButton2 = addRadio(QStringLiteral("Sektor"), QStringLiteral("RadioButton2"));
    ComboBox2 = addList({}, sectors(), QStringLiteral("ComboBox2"));
    finish();
    // Plain `connect` here: these clicks only switch which list is usable and query nothing.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
}

// The base activation resets the lists and clears both radios but disables only lists that belong
// to a check box. Both lists are disabled here so that neither can be used until a radio is
// chosen.
void TFRepMajelisPerSektor::FormActivate() {
    ElderReportWindow::FormActivate();
    ComboBox1->setEnabled(false);
    ComboBox2->setEnabled(false);
}

// The other list goes back to its first item before it is disabled, so it never carries a stale
// choice.
void TFRepMajelisPerSektor::RadioButton1Click() {
    ComboBox1->setEnabled(true);
    ComboBox1->setFocus();
    ComboBox2->setCurrentIndex(0);
    ComboBox2->setEnabled(false);
}

void TFRepMajelisPerSektor::RadioButton2Click() {
    ComboBox2->setEnabled(true);
    ComboBox2->setFocus();
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setEnabled(false);
}

void TFRepMajelisPerSektor::Button1Click() {
    if (RadioButton1->isChecked()) {
        const QString region = ComboBox1->currentText();
        // "Utara" is sectors 1 to 5, "Selatan" 6 to 10.
        const int from = region == QLatin1String("Selatan") ? 6 : 1;
        const int to = region == QLatin1String("Utara") ? 5 : 10;
        previewTerms(
            QStringLiteral("Aktif"), {QStringLiteral("and d.sekpel>=:s1 and d.sekpel<=:s2")},
            [&](TQuery* q) {
                q->setInteger(QStringLiteral("s1"), from);
                q->setInteger(QStringLiteral("s2"), to);
            },
            QStringLiteral("Filter : Majelis Jemaat Wilayah ") + region);
    } else if (RadioButton2->isChecked()) {
        const QString sector = ComboBox2->currentText();
        previewTerms(
            QStringLiteral("Aktif"), {QStringLiteral("and d.sekpel=:se")},
            [&](TQuery* q) { q->setInteger(QStringLiteral("se"), sector.toInt()); },
            QStringLiteral("Filter : Majelis Jemaat Sektor Pelayanan ") + sector);
    } else {
        // Without a choice the preview would show whatever the shared report query held last.
        Msg::error(QStringLiteral("Maaf...Anda belum memilih Wilayah atau Sektor yang mau ditampilkan"));
    }
}

} // namespace talwen
