/*
 * Lists the members of one chosen life status with TFQRWargaJemaat2. Unlike the other member
 * selections, Button1Click does not fix the status to living. It binds the combo's value, e.g.
 * "Meninggal", directly, and the caption names it.
 */
#include "repjemaatstshidup.h"

#include "data/dm.h"
#include "reports/memberquery.h"
#include "reports/qrwargajemaat2.h"
#include "ui/registry.h"

#include <QComboBox>

namespace talwen {

TALWEN_WINDOW(TFRepJemaatStsHidup);

TFRepJemaatStsHidup::TFRepJemaatStsHidup()
    : ReportSelectionWindow(QStringLiteral("Laporan Jemaat Status Hidup"), QStringLiteral(" Filter ")) {
    setObjectName(QStringLiteral("TFRepJemaatStsHidup"));
    ComboBox1 = addList(QStringLiteral("Status Hidup"),
                        {QStringLiteral("Hidup"), QStringLiteral("Meninggal"), QStringLiteral("Attestasi")},
                        QStringLiteral("ComboBox1"));
    finish();
}

void TFRepJemaatStsHidup::Button1Click() {
    TQuery* q = DM->QReport;
    startMemberQuery(q);
    q->add(QStringLiteral("and d.sts_hidup=:sh"));
    q->setText(QStringLiteral("sh"), ComboBox1->currentText());
    // Rows are ordered by family number, then by member number and sector.
    q->add(QStringLiteral("order by h.nik,d.nij,d.sekpel"));

    // The query is opened before the preview, so the layout prints these rows.
    q->open();
    auto* layout = single<TFQRWargaJemaat2>();
    layout->filter->setCaption(QStringLiteral("Filter : Warga Jemaat Status Hidup : ") +
                               ComboBox1->currentText());
    layout->preview(this);
}

} // namespace talwen
