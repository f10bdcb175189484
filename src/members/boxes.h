#pragma once

#include <QStringList>
#include <QStyle>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QWidget;

namespace talwen::members {

// The fixed lists of the member register.
QStringList sectorItems(); // "1" to "10"

// A box the user may type into shows white; a locked box is read-only and grey.
void setBoxEditable(QLineEdit* box, bool editable);

// Chooses the item with exactly this text; a value that is not one of the items leaves the
// current choice alone. True when the item was found.
bool chooseItem(QComboBox* list, const QString& text);

// A drop-down list of fixed items with the first one chosen.
void fillList(QComboBox* list, const QStringList& items);

// A date picker shows a stored date; a missing one shows the zero date.
void showDate(QDateEdit* picker, const QDate& date);

} // namespace talwen::members

namespace talwen {
class PhotoBox;
}

namespace talwen::members {

// "Upload" of the photo boxes: the chosen ".jpg" replaces the shown picture. A file that is no
// readable picture leaves the picture alone and says so. True when the picture changed.
bool uploadPhoto(PhotoBox* photo);

// A picture button of the windows' button row, captioned and hinted with the same word.
QPushButton* imageButton(QWidget* parent, const QString& name, const QString& hint,
                         QStyle::StandardPixmap icon);

} // namespace talwen::members
