#include "preview.h"

#include "print/render.h"
#include "ui/dialogs.h"
#include "ui/msg.h"
#include "ui/spreadsheet.h"

#include <QAction>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QToolBar>

namespace talwen::print::Preview {

namespace {

Hook& hook() {
    static Hook h;
    return h;
}

void savePdf(const Document& document, QWidget* parent) {
    QString path =
        FileDialogs::saveFile(parent, QStringLiteral("PDF|*.pdf"), document.title + QStringLiteral(".pdf"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    QString why;
    if (exportPdf(document, path, &why))
        Msg::info(QStringLiteral("File PDF berhasil disimpan: ") + path);
    else
        Msg::error(QStringLiteral("Maaf...File PDF tidak dapat disimpan: ") + path + QStringLiteral("\n") +
                   why);
}

} // namespace

void setHook(Hook h) {
    hook() = std::move(h);
}

void show(const Document& document, QWidget* parent) {
    if (hook()) {
        hook()(document);
        return;
    }

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.title);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), document.orientation, QMarginsF()));

    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print Preview - ") + document.title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter* p) { printDocument(document, p); });

    if (auto* toolbar = dialog.findChild<QToolBar*>()) {
        toolbar->addSeparator();
        QAction* pdf = toolbar->addAction(dialog.style()->standardIcon(QStyle::SP_DialogSaveButton),
                                          QStringLiteral("Simpan PDF"));
        pdf->setObjectName(QStringLiteral("actionSavePdf"));
        pdf->setToolTip(QStringLiteral("Simpan sebagai file PDF"));
        QObject::connect(pdf, &QAction::triggered, &dialog,
                         [&document, &dialog] { savePdf(document, &dialog); });
        if (document.sheet) {
            QAction* excel = toolbar->addAction(
                dialog.style()->standardIcon(QStyle::SP_FileDialogDetailedView), ExportExcelCaption);
            excel->setObjectName(QStringLiteral("actionExportExcel"));
            excel->setToolTip(QStringLiteral("Simpan daftar ini sebagai file Excel (.xlsx)"));
            QObject::connect(excel, &QAction::triggered, &dialog,
                             [&document, &dialog] { saveSheetAs(*document.sheet, &dialog); });
        }
    }

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        dialog.resize(avail.width() * 9 / 10, avail.height() * 9 / 10);
    }
    dialog.exec();
}

} // namespace talwen::print::Preview
