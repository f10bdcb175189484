/*
 * Builds the writes a picker performs and carries them out against the chosen row. The Pick
 * helpers fill a PickWrite with its source, target, column name or text, and whole-number flag.
 * PickedRow copies the current record of a query into a map from column name to Field, and fetch
 * can add columns read from another table by the row's key. applyPickWrite routes each write by
 * the target's type: text labels first, then photo boxes, date pickers and line edits.
 * blankPickTarget gives each of these its empty value, and applyEmptyChoice uses it unless the
 * caller gave its own writes for the empty case.
 */
#include "pick.h"

#include "data/dm.h"
#include "data/values.h"
#include "photobox.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace talwen {

namespace Pick {

// Braced order follows the PickWrite fields: source, target, value, wholeNumber; for Column, value
// is the column name.
PickWrite column(const QString& column, QWidget* target) {
    return {PickWrite::Source::Column, target, column, false};
}

PickWrite number(const QString& column, QWidget* target) {
    return {PickWrite::Source::Column, target, column, true};
}

// For Fixed, value carries the text itself rather than a column name.
PickWrite fixed(QWidget* target, const QString& text) {
    return {PickWrite::Source::Fixed, target, text, false};
}

PickWrite clear(QWidget* target) {
    return {PickWrite::Source::Clear, target, {}, false};
}

PickWrite today(QWidget* target) {
    return {PickWrite::Source::Today, target, {}, false};
}

PickWrite zeroDate(QWidget* target) {
    return {PickWrite::Source::ZeroDate, target, {}, false};
}

} // namespace Pick

// A null query, or one with no current record (recNo below zero), leaves the map empty, so isEmpty
// is true and every lookup gives a null Field.
PickedRow::PickedRow(const TQuery* query) {
    if (!query || query->recNo() < 0)
        return;
    // Each column of the current record is stored under its field name; a repeated name keeps the
    // later column's value, since insert replaces.
    for (int column = 0; column < query->fieldNames().size(); ++column)
        m_values.insert(query->fieldNames().at(column), query->fieldAt(query->recNo(), column));
}

Field PickedRow::field(const QString& name) const {
    // A missing name yields a null Field that still carries the asked name.
    return m_values.value(name, Field(name, QVariant()));
}

void PickedRow::fetch(const QString& table, const QString& keyColumn, const QStringList& columns) {
    // Nothing is read when no columns are asked or the key's value is null, which includes a row
    // that lacks the key column.
    if (columns.isEmpty() || m_values.value(keyColumn).isNull())
        return;
    TQuery* q = DM->Q1;
    q->setSql({QStringLiteral("select %1 from %2").arg(columns.join(QLatin1Char(',')), table),
               QStringLiteral("where %1=:ni").arg(keyColumn)});
    q->setText(QStringLiteral("ni"), m_values.value(keyColumn).value().toString());
    q->open();
    // With no matching record each asked column is stored as a null Field, replacing what the row
    // held under that name; otherwise row 0 supplies the values.
    for (const QString& column : columns)
        m_values.insert(column,
                        q->isEmpty() ? Field(column, QVariant()) : q->fieldAt(0, q->fieldIndex(column)));
}

namespace {

// Labels take text as edit boxes do (an officer's name shown beside his number); a photo box is a
// label too, but takes pictures.
QLabel* textLabel(QWidget* target) {
    return qobject_cast<PhotoBox*>(target) ? nullptr : qobject_cast<QLabel*>(target);
}

void writeText(QWidget* target, const QString& text) {
    // Only line edits are written; any other target is left as it was.
    if (auto* box = qobject_cast<QLineEdit*>(target))
        box->setText(text);
}

void writeDate(QWidget* target, const QDate& date) {
    if (auto* picker = qobject_cast<QDateEdit*>(target))
        picker->setDate(date.isValid() ? date : ZeroDate);
}

} // namespace

void blankPickTarget(const PickWrite& write) {
    // A number box gets "0", any other edit box an empty string.
    if (QLabel* label = textLabel(write.target))
        label->clear();
    else if (auto* photo = qobject_cast<PhotoBox*>(write.target))
        photo->clearPicture();
    else if (qobject_cast<QDateEdit*>(write.target))
        writeDate(write.target, ZeroDate);
    else
        writeText(write.target, write.wholeNumber ? QStringLiteral("0") : QString());
}

void applyEmptyChoice(const QList<PickWrite>& onChoice, const std::optional<QList<PickWrite>>& onEmpty) {
    // A given but empty onEmpty list writes nothing and leaves every control as it was.
    if (onEmpty) {
        for (const PickWrite& write : *onEmpty)
            applyPickWrite(write, {});
    } else {
        for (const PickWrite& write : onChoice)
            blankPickTarget(write);
    }
}

void applyPickWrite(const PickWrite& write, const PickedRow& row) {
    // A label takes only text: Column shows the field's string, Fixed its text, and Clear, Today
    // and ZeroDate all clear it.
    if (QLabel* label = textLabel(write.target)) {
        if (write.source == PickWrite::Source::Column)
            label->setText(row.field(write.value).asString());
        else if (write.source == PickWrite::Source::Fixed)
            label->setText(write.value);
        else
            label->clear();
        return;
    }
    switch (write.source) {
    case PickWrite::Source::Column: {
        const Field field = row.field(write.value);
        if (auto* photo = qobject_cast<PhotoBox*>(write.target))
            photo->setJpeg(field.asBlob());
        else if (qobject_cast<QDateEdit*>(write.target))
            writeDate(write.target, field.asDate());
        else if (write.wholeNumber && field.isNull())
            writeText(write.target, QStringLiteral("0"));
        else
            writeText(write.target, field.asString());
        break;
    }
    case PickWrite::Source::Fixed:
        // Only a line edit takes the fixed text; date pickers and photo boxes stay unchanged.
        writeText(write.target, write.value);
        break;
    case PickWrite::Source::Clear:
        blankPickTarget(write);
        break;
    // Today and ZeroDate change only date pickers; other targets are left alone.
    case PickWrite::Source::Today:
        writeDate(write.target, QDate::currentDate());
        break;
    case PickWrite::Source::ZeroDate:
        writeDate(write.target, ZeroDate);
        break;
    }
}

} // namespace talwen
