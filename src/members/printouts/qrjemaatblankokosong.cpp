/*
 * Builds the landscape blank registration form, which has no data set. The card header and the
 * member entry block share the title band. Slots that the member card fills from data show fixed
 * labels here instead.
 */
#include "qrjemaatblankokosong.h"

#include "members/printouts/memberform.h"
#include "print/printouts.h"

namespace talwen {

TALWEN_PRINTOUT(TFQRJemaatBlankoKosong);

using namespace print;

TFQRJemaatBlankoKosong::TFQRJemaatBlankoKosong()
    : ReportLayout(QStringLiteral("Form Pendaftaran Warga Jemaat")) {
    report.orientation = QPageLayout::Landscape;
    // Numbers and dates the program gives when the form is entered.
    const Label* automatic = label(QStringLiteral("auto"), QStringLiteral("[Auto]"));
    const Label* none = label(QStringLiteral("blank"));
    Band& t = report.title;
    // The slots line up with the member card's call. NIK, registration number and registration
    // date show "[Auto]", the head's name is blank, and there is no photo.
    const double top = addCardHeader(*this, t, QString(), nullptr, automatic, none, automatic, automatic);
    // addCardHeader returns where the header ends. The entries start there, and the title grows by
    // their returned height plus 4.
    t.height = top + addMemberEntries(t, top, report.contentWidth(), true) + 4;
    addPageFooter(report.pageFooter, report.contentWidth(), QString());
}

} // namespace talwen
