#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace talwen {

// File choosers of the system. Tests answer them through the hook instead of a person.
namespace FileDialogs {

enum class Kind { OpenFile, SaveFile, Directory };

// filter in the system's form "Jpg|*.jpg"; returns the chosen path or an empty text.
QString openFile(QWidget* parent, const QString& filter);
QString saveFile(QWidget* parent, const QString& filter, const QString& proposedName);
QString directory(QWidget* parent, const QString& start);

using Hook = std::function<QString(Kind, const QString& filterOrStart)>;
void setHook(Hook hook);

// A file name made of a title, as a save dialog proposes it: characters that name a folder or that
// a file system refuses ("/", "\\", ":" ...) become "-", so "SEKTOR/RUMAH TANGGA" stays one file in
// the folder the dialog opens at.
QString fileNameFor(const QString& title, const QString& suffix);

// "Jpg|*.jpg" -> "Jpg (*.jpg)"
QString toQtFilter(const QString& filter);

} // namespace FileDialogs
} // namespace talwen
