/*
 * Wraps the three QFileDialog choosers behind one process-wide hook; once a hook is set, each
 * chooser returns the hook's answer and no dialog opens. Pipe-separated filters are converted to
 * Qt's form on the way.
 */
#include "dialogs.h"

#include <QFileDialog>

namespace talwen::FileDialogs {

namespace {
Hook& hook() {
    static Hook h;
    return h;
}
} // namespace

QString toQtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts are taken in name/pattern pairs, so an unpaired last part is dropped.
    // "Excel|*.xls;*.xlsx" becomes "Excel (*.xls *.xlsx)".
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(
            parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return out.join(QStringLiteral(";;"));
}

QString openFile(QWidget* parent, const QString& filter) {
    if (hook())
        return hook()(Kind::OpenFile, filter);
    return QFileDialog::getOpenFileName(parent, QString(), QString(), toQtFilter(filter));
}

QString fileNameFor(const QString& title, const QString& suffix) {
    QString name = title.trimmed();
    for (QChar& c : name)
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('-');
    return name + suffix;
}

QString saveFile(QWidget* parent, const QString& filter, const QString& proposedName) {
    if (hook())
        return hook()(Kind::SaveFile, proposedName);
    return QFileDialog::getSaveFileName(parent, QString(), proposedName, toQtFilter(filter));
}

QString directory(QWidget* parent, const QString& start) {
    if (hook())
        return hook()(Kind::Directory, start);
    return QFileDialog::getExistingDirectory(parent, QString(), start);
}

void setHook(Hook h) {
    hook() = std::move(h);
}

} // namespace talwen::FileDialogs
