#pragma once

#include "testdb.h"
#include "ui/window.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace talwen {
class DBGrid;
class PickerFrame;
class TQuery;
} // namespace talwen

namespace talwen::test {

// A plain picture of one colour as the JPEG bytes a photo column holds.
QByteArray jpeg(const QColor& colour, int width = 40, int height = 50);

// The bytes of a file; empty when it cannot be read.
QByteArray fileBytes(const QString& path);

// The default photo the windows fall back on, replacing any stored one.
void setDefaultPhoto(const TestDatabase& db, const QByteArray& photo);

// The values of one column over every row of a query's result, sorted.
QStringList listedValues(const TQuery* query, const QString& column);
QStringList listedValues(const TQuery* query, int column);

// Double-clicks a grid row the way a user does (the window must be shown).
void doubleClickRow(DBGrid* grid, int row);

// Types into a picker's search box and runs the search without waiting for the typing pause.
void typeAndSearch(PickerFrame* picker, const QString& text);

// Every window that opens modally is recorded, shown and left open for the test to drive;
// drive, when set, acts on each one as it opens.
struct OpenedWindows {
    QList<TalwenWindow*> windows;
    std::function<void(TalwenWindow*)> drive;
    OpenedWindows();
    ~OpenedWindows();
    OpenedWindows(const OpenedWindows&) = delete;
    OpenedWindows& operator=(const OpenedWindows&) = delete;
};

// Runs open(), which shows a window modally, and lets drive() act as the user on every modal
// window of type Window instead of a person; returns what open() returned.
template <class Window>
bool driveModal(const std::function<bool()>& open, const std::function<void(Window*)>& drive) {
    TalwenWindow::setModalHook([&](TalwenWindow* w) {
        if (auto* window = qobject_cast<Window*>(w))
            drive(window);
        return 0;
    });
    const bool result = open();
    TalwenWindow::setModalHook({});
    return result;
}

// Runs the talwen-admin program `program` in `folder` against the database of `s`: its exit code
// (-1 when it crashed or did not finish within five minutes), what it printed in *said.
int runAdmin(const QString& program, const ConnectionSettings& s, const QStringList& args,
             const QString& folder, QString* said);

} // namespace talwen::test
