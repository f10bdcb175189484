/*
 * Supplies shared helpers for UI tests: JPEG bytes made in memory or read from disk, a seeded
 * default photo, the sorted values of a query column, simulated grid clicks and picker searches,
 * capture of modally opened windows, and runs of the admin program as a child process.
 * OpenedWindows owns the global modal hook from construction to destruction; a second instance
 * would replace the first's hook, and either destructor clears it.
 */
#include "fixtures.h"

#include "data/query.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/pickerframe.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QtTest>

namespace talwen::test {

QByteArray jpeg(const QColor& colour, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // A missing file and an empty file both give an empty array, so callers cannot tell them
    // apart.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void setDefaultPhoto(const TestDatabase& db, const QByteArray& photo) {
    // Clearing the table first leaves exactly one row after the insert; the photo is bound as a
    // blob rather than spliced into the SQL text.
    db.exec(QStringLiteral("DELETE FROM foto_default"));
    db.exec(QStringLiteral("INSERT INTO foto_default(foto) VALUES (?)"), {photo});
}

namespace {
// Both listedValues overloads use this, so the column may be a name or an index; sorting makes
// results independent of row order, e.g. rows CICI, ANTON give ANTON, CICI.
template <class Column> QStringList sortedColumn(const TQuery* query, const Column& column) {
    QStringList out;
    for (int row = 0; row < query->recordCount(); ++row)
        out << query->value(row, column).toString();
    out.sort();
    return out;
}
} // namespace

QStringList listedValues(const TQuery* query, const QString& column) {
    return sortedColumn(query, column);
}

QStringList listedValues(const TQuery* query, int column) {
    return sortedColumn(query, column);
}

void doubleClickRow(DBGrid* grid, int row) {
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

void typeAndSearch(PickerFrame* picker, const QString& text) {
    picker->Edit1->setText(text);
    picker->searchNow();
}

OpenedWindows::OpenedWindows() {
    // The hook captures this, so the object must outlive every modal opening made while it is
    // installed; returning 0 ends the modal call at once while the window stays shown.
    TalwenWindow::setModalHook([this](TalwenWindow* w) {
        windows << w;
        w->show();
        if (drive)
            drive(w);
        return 0;
    });
}

OpenedWindows::~OpenedWindows() {
    TalwenWindow::setModalHook({});
    for (TalwenWindow* w : std::as_const(windows))
        w->hide();
}

int runAdmin(const QString& program, const ConnectionSettings& s, const QStringList& args,
             const QString& folder, QString* said) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TALWEN_DB_HOST", s.host);
    env.insert("TALWEN_DB_PORT", QString::number(s.port));
    env.insert("TALWEN_DB_USER", s.user);
    env.insert("TALWEN_DB_PASSWORD", s.password);
    env.insert("TALWEN_DB_NAME", s.database);
    p.setProcessEnvironment(env);
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    p.start(program, args);
    // 300000 ms is five minutes; on timeout -1 is returned at once and *said is left untouched.
    if (!p.waitForFinished(300000))
        return -1;
    *said = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    // A crash gives -1 whatever exit code was reported.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace talwen::test
