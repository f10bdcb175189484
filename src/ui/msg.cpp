#include "msg.h"

#include <QApplication>
#include <QMessageBox>

namespace talwen::Msg {

namespace {

// Message boxes go through show(). A handler set here answers in place of any dialog, and its
// return value becomes the result.
Handler& handler() {
    static Handler h;
    return h;
}

bool show(Kind kind, const QString& text) {
    if (handler())
        return handler()(kind, text);

    // A modal dialog that is open takes precedence as parent, so the box appears above it.
    QWidget* parent =
        QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    switch (kind) {
    case Kind::Error:
        QMessageBox::critical(parent, QStringLiteral("Error"), text);
        return true;
    case Kind::Warning:
        QMessageBox::warning(parent, QStringLiteral("Warning"), text);
        return true;
    case Kind::Information:
        QMessageBox::information(parent, QStringLiteral("Information"), text);
        return true;
    case Kind::Confirmation:
        // Only a confirmation returns a real answer, with Yes as the default button. The other
        // kinds return true once closed.
        return QMessageBox::question(parent, QStringLiteral("Confirm"), text,
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::Yes) == QMessageBox::Yes;
    case Kind::Plain: {
        // The plain box has no icon and is titled with the application's name.
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok, parent);
        box.exec();
        return true;
    }
    }
    return false;
}

} // namespace

void error(const QString& text) {
    show(Kind::Error, text);
}

void warning(const QString& text) {
    show(Kind::Warning, text);
}

void info(const QString& text) {
    show(Kind::Information, text);
}

bool confirm(const QString& text) {
    return show(Kind::Confirmation, text);
}

void plain(const QString& text) {
    show(Kind::Plain, text);
}

void setHandler(Handler h) {
    handler() = std::move(h);
}

} // namespace talwen::Msg
