/*
 * Base dialog with a fixed-size frame. showModal activates the window, then hands it to a test
 * hook if one is set, or else runs exec().
 */
#include "window.h"

#include "guard.h"

namespace talwen {

namespace {
TalwenWindow::ModalHook& modalHook() {
    static TalwenWindow::ModalHook hook;
    return hook;
}
} // namespace

TalwenWindow::TalwenWindow(QWidget* parent)
    : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
}

int TalwenWindow::showModal() {
    // Activation comes first, so a hook receives a window that is already activated.
    guarded([this] { FormActivate(); });
    if (modalHook())
        return modalHook()(this);
    return exec();
}

void TalwenWindow::setModalHook(ModalHook hook) {
    modalHook() = std::move(hook);
}

void TalwenWindow::setFixedWindow(int width, int height) {
    setFixedSize(width, height);
}

} // namespace talwen
