#pragma once

#include <QString>
#include <QStringList>

class QButtonGroup;
class QComboBox;
class QDate;
class QDateEdit;
class QLineEdit;

namespace talwen {

class PhotoBox;
class TQuery;

// The service sectors, "1" to "10".
QStringList sectorItems();

// A box the user may type into shows white; a locked box is read-only and grey.
void setBoxEditable(QLineEdit* box, bool editable);

// Chooses the item with exactly this text; a value that is not one of the items leaves the
// current choice alone. True when the item was found.
bool chooseItem(QComboBox* list, const QString& text);

// A drop-down list of fixed items with the first one chosen.
void fillList(QComboBox* list, const QStringList& items);

// Leaves no button of a group checked, as a window's reset does with its radio buttons (an
// exclusive group on its own always keeps one).
void uncheckAll(QButtonGroup* group);

// A date picker shows a stored date; a missing one shows the zero date.
void showDate(QDateEdit* picker, const QDate& date);

// "Upload" of the photo boxes: the chosen ".jpg" replaces the shown picture. A file that is no
// readable picture leaves the picture alone and says so (with the window's own words where it has
// them). True when the picture changed.
bool uploadPhoto(PhotoBox* photo, const QString& unreadable = {});

// Shows the default photo (a column of the first row of foto_default, read through q) in the box.
// False when no default photo is stored; the box keeps its picture then.
bool showDefaultPhoto(PhotoBox* photo, TQuery* q, const QString& column = QStringLiteral("foto"));

// "Reset" of the photo boxes: back to the default photo. Without one it shows the window's message
// and returns false; the window then closes, as it cannot go on without a photo to store.
bool resetPhoto(PhotoBox* photo, TQuery* q, const QString& noDefaultPhoto,
                const QString& column = QStringLiteral("foto"));

} // namespace talwen
