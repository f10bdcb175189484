#pragma once

#include "ui/pick.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace talwen {

// What one caller asks of the member picker: which members it lists and what "Pilih" writes
// into which of the caller's controls. Each caller declares its requests next to its "..."
// buttons and hands one to pickMember().
struct MemberPick {
    // The list's select: "select nij,nama_gabung,sekpel from detail_kk". Its columns must include
    // nij, nama_gabung and sekpel, which the picker's grid shows.
    QString select;
    // The name condition; :ng is bound to the search box as a "contains" pattern.
    QString nameCondition = QStringLiteral("where nama_gabung like :ng");
    // Further condition lines ("and baptis=:ba") and the text values of their parameters.
    QStringList filter;
    QList<QPair<QString, QString>> params;
    // The prompt written into the search box when the picker opens.
    QString prompt = QStringLiteral("[Ketik Nama Jemaat Disini]");

    // Written on "Pilih" from the chosen row. A column the list does not select (a photo, which
    // would make every search carry every member's picture) is read for the chosen member alone.
    QList<PickWrite> onChoice;
    // Written on "Pilih" when the list is empty. Left out, the controls of onChoice receive empty
    // values instead: an empty box, "0" in a whole-number box, the zero date in a date picker.
    std::optional<QList<PickWrite>> onEmpty;
    // When set, "Pilih" on an empty list shows this error and the picker stays open.
    QString refuseEmpty;

    // Runs before the values are written (a caller that resets its window first).
    std::function<void()> beforeChoice;
    // Runs after the values are written, with the chosen row (empty when the list was empty).
    std::function<void(const PickedRow&)> chosen;
};

// Shows the member picker for this request and waits until it closes. True when "Pilih" wrote
// values into the caller; false after "Close" (nothing is written).
bool pickMember(const MemberPick& request);

} // namespace talwen
