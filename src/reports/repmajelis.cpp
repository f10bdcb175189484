/*
 * Lists the terms of elders joined to their member details. `ElderReportWindow::previewTerms`
 * builds the statement on the shared `DM->QReport`, keeps only living members whose term has the
 * asked status, and adds a window's own filter lines. It binds the parameters, opens the query,
 * then sets the caption of the `TFQRMajelis` layout and previews it. `TFRepMajelis` is the
 * plainest user: no filter lines, no binding and status "Aktif".
 */
#include "repmajelis.h"

#include "data/columns.h"
#include "data/dm.h"
#include "reports/qrmajelis.h"
#include "ui/registry.h"

#include <QLabel>

namespace talwen {

TALWEN_WINDOW(TFRepMajelis);

// Each filter line is added after the fixed where conditions and before the order clause, so every
// line must begin with "and". `bind` runs after `sh` and `sa` are set and before `open`, so it can
// bind the parameters its own lines name. An empty `bind` is skipped.
void ElderReportWindow::previewTerms(const QString& status, const QStringList& filter,
                                     const std::function<void(TQuery*)>& bind, const QString& filterText) {
    TQuery* q = DM->QReport;
    // The report query is shared by every report window, so its earlier text must go before this
    // statement is built.
    q->clear();
    q->add(QStringLiteral("select m.nimp,m.nij,") + memberColumnsWithoutPhoto(QStringLiteral("d")) +
           QStringLiteral(",m.pnt_dkn,m.sts_aktif,m.periode from majelis m,detail_kk d"));
    q->add(QStringLiteral("where m.nij=d.nij"));
    q->add(QStringLiteral("and d.sts_hidup=:sh and m.sts_aktif=:sa"));
    for (const QString& line : filter)
        q->add(line);
    q->add(QStringLiteral("order by m.nimp,m.nij,d.sekpel"));
    q->setText(QStringLiteral("sh"), QStringLiteral("Hidup"));
    q->setText(QStringLiteral("sa"), status);
    if (bind)
        bind(q);
    q->open();
    // The caption is set on the layout after the query is open and before the preview, so the
    // preview shows this window's filter text.
    auto* layout = single<TFQRMajelis>();
    layout->filter->setCaption(filterText);
    layout->preview(this);
}

TFRepMajelis::TFRepMajelis()
    : ElderReportWindow(QStringLiteral("Laporan Majelis Jemaat"), QStringLiteral(" Filter ")) {
    setObjectName(QStringLiteral("TFRepMajelis"));
    // Nothing to choose: the group only says what the list holds.
    auto* note = new QLabel(QStringLiteral("Semua Majelis Jemaat yang aktif"));
    note->setObjectName(QStringLiteral("Label2"));
    addRow(QStringLiteral("Majelis"), note);
    finish();
}

void TFRepMajelis::Button1Click() {
    // No filter lines and no binding: only the living members with status "Aktif" are listed.
    previewTerms(QStringLiteral("Aktif"), {}, {}, QStringLiteral("Filter : Semua Warga Jemaat"));
}

} // namespace talwen
