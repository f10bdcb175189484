/*
 * Lists family heads from header_kk on Q1 with TFQRKK, either for one ticked sector or for all
 * sectors. Button1Click rewrites Q1 and sets the layout's filter caption in the same branch as the
 * sector condition.
 */
#include "repkk.h"

#include "data/columns.h"
#include "data/dm.h"
#include "reports/qrkk.h"
#include "ui/registry.h"

#include <QCheckBox>
#include <QComboBox>

namespace talwen {

TALWEN_WINDOW(TFRepKK);

TFRepKK::TFRepKK()
    : ReportSelectionWindow(QStringLiteral("Laporan Kepala Keluarga"), QStringLiteral(" Filter ")) {
    setObjectName(QStringLiteral("TFRepKK"));
    ComboBox1 = addCheckedList(&CheckBox1, QStringLiteral("Sektor"), QStringLiteral("CheckBox1"), sectors(),
                               QStringLiteral("ComboBox1"), Toggle::ResetList);
    finish();
}

void TFRepKK::Button1Click() {
    TQuery* q = DM->Q1;
    auto* layout = single<TFQRKK>();
    q->clear();
    q->add(QStringLiteral("select ") + familyColumnsWithoutPhoto() + QStringLiteral(" from header_kk"));
    // One sector is ordered by the head's name alone; all sectors are ordered by sector first, so
    // each sector's families print together. The sector text is parsed as an integer.
    if (CheckBox1->isChecked()) {
        q->add(QStringLiteral("where sekpel=:se"));
        q->add(QStringLiteral("order by nama_kk"));
        q->setInteger(QStringLiteral("se"), ComboBox1->currentText().toInt());
        layout->filter->setCaption(QStringLiteral("Filter : Sektor Pelayanan ") + ComboBox1->currentText());
    } else {
        q->add(QStringLiteral("order by sekpel,nama_kk"));
        layout->filter->setCaption(QStringLiteral("Filter : Semua Sektor Pelayanan"));
    }
    q->open();
    layout->preview(this);
}

} // namespace talwen
