#pragma once

#include "data/query.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class QWidget;

namespace talwen {

// One value a picker writes into a control of the calling window. Targets are edit boxes and
// labels (text; a date column as short date text), date pickers (a date) and photo boxes (a JPEG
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

// The row the user chose, held apart from the picker's list so that a caller which resets its
// window first still writes the chosen values.
class PickedRow {
public:
    PickedRow() = default;
    explicit PickedRow(const TQuery* query);
    bool isEmpty() const { return m_values.isEmpty(); }
    // An empty field when the list was empty or the select has no such column.
    Field field(const QString& name) const;
    bool has(const QString& name) const { return m_values.contains(name); }
    // Reads further columns of the same record, found by its key column, from a table.
    void fetch(const QString& table, const QString& keyColumn, const QStringList& columns);

private:
    QHash<QString, Field> m_values;
};

// Writes one value into its control; row may be empty for the fixed kinds.
void applyPickWrite(const PickWrite& write, const PickedRow& row);
// The empty value of a control a picker writes into.
void blankPickTarget(const PickWrite& write);
// "Pilih" on an empty list: the caller's own writes for that case when it gave them, otherwise the
// empty values of the controls onChoice writes into.
void applyEmptyChoice(const QList<PickWrite>& onChoice, const std::optional<QList<PickWrite>>& onEmpty);

} // namespace talwen
