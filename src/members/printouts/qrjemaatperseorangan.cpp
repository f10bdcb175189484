/*
 * Builds the landscape member card bound to data set Q5. The title band's card header carries the
 * NIK, head name, registration number, registration date and photo. The detail band holds the
 * member entry block, and a footer closes each page. previewMemberCard fills the named labels and
 * picture before previewing.
 */
#include "qrjemaatperseorangan.h"

#include "members/printouts/memberform.h"
#include "print/printouts.h"

namespace talwen {

TALWEN_PRINTOUT(TFQRJemaatPerseorangan);

using namespace print;

TFQRJemaatPerseorangan::TFQRJemaatPerseorangan()
    : ReportLayout(QStringLiteral("Kartu Jemaat")) {
    report.orientation = QPageLayout::Landscape;
    report.dataSet = QStringLiteral("Q5");
    QRLabel15 = label(QStringLiteral("QRLabel15"));
    QRLabel16 = label(QStringLiteral("QRLabel16"));
    QRLabel36 = label(QStringLiteral("QRLabel36"));
    QRLabel37 = label(QStringLiteral("QRLabel37"));
    QRImage1 = picture(QStringLiteral("QRImage1"));

    // The title's height is exactly what addCardHeader returns, under the "[Pemutahiran Data]"
    // mark.
    report.title.height = addCardHeader(*this, report.title, QStringLiteral("[Pemutahiran Data]"), QRImage1,
                                        QRLabel15, QRLabel16, QRLabel36, QRLabel37);
    // The entries start 4 below the detail band's top, and the band is their returned height plus
    // 4.
    report.detail.height = addMemberEntries(report.detail, 4, report.contentWidth(), false) + 4;
    addPageFooter(report.pageFooter, report.contentWidth(), QString());
}

} // namespace talwen
