#include "qrwargajemaat.h"
#include "print/printouts.h"

namespace talwen {

TALWEN_PRINTOUT(TFQRWargaJemaat);

using namespace print;

TFQRWargaJemaat::TFQRWargaJemaat()
    : MemberListLayout(QStringLiteral("LAPORAN WARGA JEMAAT"), QPageLayout::Landscape,
                       QStringLiteral("QReport")) {
    const double width = report.contentWidth();

    // One group per family. The rows come ordered by family number; grouping on the number keeps two
    // neighbouring families whose heads share a name apart.
    Group family;
    family.key = [](const ReportContext& c) {
        return c.text(QStringLiteral("nik"));
    };

    Band head(2 * LineHeight + 4);
    head.text({0, 3, 92, LineHeight}, QStringLiteral("Nama Kepala Keluarga :"), style(7));
    // The caption stands before the family number and the head's name; a spreadsheet names both.
    head.field({92, 3, 58, LineHeight}, QStringLiteral("nik"), style(7, Bold))
        .named(QStringLiteral("nik"))
        .sheetTitle = QStringLiteral("NIK");
    head.field({150, 3, 330, LineHeight}, QStringLiteral("nama_kk"), style(7, Bold))
        .named(QStringLiteral("nama_kk"))
        .sheetTitle = QStringLiteral("Nama Kepala Keluarga");
    head.text({width - 150, 3, 72, LineHeight}, QStringLiteral("Tgl.Input Daftar :"), style(7));
    head.field({width - 78, 3, 78, LineHeight}, QStringLiteral("tgl_input_daftar"), style(7),
               Format::ShortDate)
        .named(QStringLiteral("tgl_input_daftar"));
    head.text({0, 3 + LineHeight, 36, LineHeight}, QStringLiteral("Alamat :"), style(7));
    head.field({36, 3 + LineHeight, width - 36, LineHeight}, QStringLiteral("alamat"), style(7, Wrap))
        .named(QStringLiteral("alamat"));
    family.headers << head;

    Band titles;
    titles.background = Silver;
    family.headers << titles;
    family.repeatOnNewPage = true;
    report.groups << family;
    addColumns(report.groups.first().headers[1], memberColumns(width));

    addCount(QStringLiteral("Jumlah Jemaat :"));
}

} // namespace talwen
