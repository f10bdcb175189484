/*
 * Shows a printout either through a test hook or in a modal PreviewDialog sized to nine tenths of
 * the primary screen's free area.
 */
#include "preview.h"

#include "print/previewdialog.h"

#include <QGuiApplication>
#include <QScreen>

namespace talwen::print::Preview {

namespace {

Hook& hook() {
    // A function-local static, built at first use and shared by every call.
    static Hook h;
    return h;
}

void run(PreviewDialog& dialog) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        dialog.resize(avail.width() * 9 / 10, avail.height() * 9 / 10);
    }
    dialog.exec();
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
    PreviewDialog dialog(document, parent);
    run(dialog);
}

void show(std::unique_ptr<Pager> pager, QWidget* parent) {
    if (hook()) {
        // With a hook installed, all the pager's remaining pages are laid out first and the hook
        // gets the whole document.
        hook()(pager->takeAll());
        return;
    }
    PreviewDialog dialog(std::move(pager), parent);
    run(dialog);
}

} // namespace talwen::print::Preview
