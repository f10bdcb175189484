#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace talwen::Icons {

// The pictures of the image buttons, drawn at run time so that they look the same on every
// workstation: a rounded badge with a short caption, and round "OK" and "Close" marks.
QIcon badge(const QString& caption, const QColor& colour, int size = 48);
QIcon okMark(int size = 48);
QIcon closeMark(int size = 48);

} // namespace talwen::Icons
