/*
 * Small helpers the entry windows share for drop-down lists, radio groups, date pickers, editable
 * boxes and photo boxes. The photo helpers chain: resetPhoto tries showDefaultPhoto, which reads
 * the foto_default table through the caller's query, and reports only when no row exists, while
 * uploadPhoto asks for a file and loads it.
 */
#include "boxes.h"

#include "data/query.h"
#include "data/values.h"
#include "dialogs.h"
#include "msg.h"
#include "photobox.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPalette>

namespace talwen {

QStringList sectorItems() {
    QStringList items;
    for (int sector = 1; sector <= 10; ++sector)
        items << QString::number(sector);
    return items;
}

void setBoxEditable(QLineEdit* box, bool editable) {
    box->setReadOnly(!editable);
    QPalette palette = box->palette();
    // Only the Base colour (the background of the text area) changes, so grey marks a read-only
    // box and white an editable one.
    palette.setColor(QPalette::Base, editable ? QColor(Qt::white) : QColor(0xd4, 0xd0, 0xc8));
    box->setPalette(palette);
}

bool chooseItem(QComboBox* list, const QString& text) {
    // Exact and case-sensitive: "medan" does not find an item "Medan", and the current choice then
    // stays.
    const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    list->setCurrentIndex(index);
    return true;
}

void fillList(QComboBox* list, const QStringList& items) {
    list->clear();
    list->addItems(items);
    list->setCurrentIndex(0);
}

void uncheckAll(QButtonGroup* group) {
    const bool exclusive = group->exclusive();
    // An exclusive group refuses to uncheck its checked button, so exclusivity is switched off
    // while clearing and then restored to its former setting.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(false);
    group->setExclusive(exclusive);
}

void showDate(QDateEdit* picker, const QDate& date) {
    // QDateEdit ignores an invalid date and would keep showing the previous one, so a null date
    // shows ZeroDate instead.
    picker->setDate(date.isValid() ? date : ZeroDate);
}

bool uploadPhoto(PhotoBox* photo, const QString& unreadable) {
    const QString path = FileDialogs::openFile(photo->window(), PhotoBox::fileFilter());
    // A cancelled dialog gives an empty path: false, with no message and the picture unchanged.
    if (path.isEmpty())
        return false;
    if (!photo->loadFile(path)) {
        // An empty caller message falls back to the general text.
        Msg::error(unreadable.isEmpty()
                       ? QStringLiteral("Maaf...File tersebut bukan foto Jpg yang dapat dibaca!")
                       : unreadable);
        return false;
    }
    return true;
}

bool showDefaultPhoto(PhotoBox* photo, TQuery* q, const QString& column) {
    q->setSql({QStringLiteral("select * from foto_default")});
    q->open();
    if (q->isEmpty())
        return false;
    photo->setJpeg(q->field(column).asBlob());
    return true;
}

bool resetPhoto(PhotoBox* photo, TQuery* q, const QString& noDefaultPhoto, const QString& column) {
    if (showDefaultPhoto(photo, q, column))
        return true;
    Msg::error(noDefaultPhoto);
    return false;
}

} // namespace talwen
