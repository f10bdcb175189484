/*
 * Lays out the flat member list on QReport in landscape: a bold 52-point family number first, then
 * the shared member columns sized to the remaining width, with a ruled header and a member count.
 */
#include "qrwargajemaat2.h"
#include "print/printouts.h"

namespace talwen {

TALWEN_PRINTOUT(TFQRWargaJemaat2);

using namespace print;

TFQRWargaJemaat2::TFQRWargaJemaat2()
    : MemberListLayout(QStringLiteral("LAPORAN WARGA JEMAAT"), QPageLayout::Landscape,
                       QStringLiteral("QReport")) {
    const double nikWidth = 52;
    QList<Column> columns{{QStringLiteral("NIK"), QStringLiteral("nik"), nikWidth, Bold}};
    columns << memberColumns(report.contentWidth() - nikWidth);
    addColumns(report.columnHeader, columns);
    report.columnHeader.ruleBelow = true;
    addCount(QStringLiteral("Jumlah Jemaat :"));
}

} // namespace talwen
