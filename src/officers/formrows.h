#pragma once

#include <QString>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace talwen {

// A box that only shows a value: read-only and grey, reached by a click but not by Tab; a width
// > 0 fixes its width.
QLineEdit* lockedBox(QLineEdit* box, const QString& name, int width = -1);

// One "caption : control" row of a window's form grid.
void addRow(QGridLayout* grid, int row, const QString& caption, QWidget* control, QWidget* parent);

} // namespace talwen
