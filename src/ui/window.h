#pragma once

#include <QDialog>
#include <functional>

namespace talwen {

// Base of every window of the system. A window is created once and reused: showModal() runs its
// activation routine (FormActivate) and then shows it modally. Activation runs once per opening,
// never when a modal child over it closes, so the values a picker wrote into the window stay.
class TalwenWindow : public QDialog {
    Q_OBJECT
public:
    explicit TalwenWindow(QWidget* parent = nullptr);

    // Activation, then the modal run; returns the dialog result.
    int showModal();

    // Tests take over the modal run of every window: the hook receives the activated window and
    // returns its result instead of exec(). An empty hook restores the real modal run.
    using ModalHook = std::function<int(TalwenWindow*)>;
    static void setModalHook(ModalHook hook);

    // The activation routine; windows reset their boxes and load their lists here.
    virtual void FormActivate() {}

protected:
    // Fixed single border, only the system-menu button, like every window of the system.
    void setFixedWindow(int width, int height);
};

} // namespace talwen
