#pragma once

#include "data/query.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

namespace talwen {

// One value the member picker writes into a control of the calling window. Targets are edit
// boxes (text; a date column as short date text), date pickers (a date) and photo boxes (a JPEG
// picture).
struct PickWrite {
    enum class Source {
        Column,   // a column of the chosen row
        Fixed,    // a fixed text ("Internal")
        Clear,    // an empty box
        Today,    // today's date
        ZeroDate, // the zero date
    };
    Source source = Source::Clear;
    QWidget* target = nullptr;
    QString value;            // the column name, or the fixed text
    bool wholeNumber = false; // a box that holds a whole number: "0" when there is nothing to write
};

namespace Pick {
// The row's column into the control.
PickWrite column(const QString& column, QWidget* target);
// The row's column into a box that holds a whole number.
PickWrite number(const QString& column, QWidget* target);
PickWrite fixed(QWidget* target, const QString& text);
PickWrite clear(QWidget* target);
PickWrite today(QWidget* target);
PickWrite zeroDate(QWidget* target);
} // namespace Pick

// The member the user chose, held apart from the picker's list so that a caller which resets its
// window first still writes the chosen values.
class PickedRow {
public:
    PickedRow() = default;
    explicit PickedRow(const TQuery* query);
    bool isEmpty() const { return m_values.isEmpty(); }
    // An empty field when the list was empty or the select has no such column.
    Field field(const QString& name) const;
    bool has(const QString& name) const { return m_values.contains(name); }
    // Reads further columns of the same member (by its nij) from the member table.
    void fetch(const QStringList& columns);

private:
    QHash<QString, QVariant> m_values;
};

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

// Writes one value into its control; row may be empty for the fixed kinds.
void applyPickWrite(const PickWrite& write, const PickedRow& row);
// The empty value of a control of onChoice.
void blankPickTarget(const PickWrite& write);

} // namespace talwen
