/*
 * Turns a MemberPick's declared writes into values in the caller's controls. The Pick builders
 * make PickWrite entries. PickedRow copies the picker's current row by column name, and fetch adds
 * columns the list did not select by reading them for the chosen nij. applyPickWrite then writes
 * each entry according to its source and the kind of target widget, and blankPickTarget supplies
 * the empty values. pickMember hands the whole request to the single TFCariNIJ window.
 */
#include "memberpicker.h"

#include "carinij.h"
#include "data/dm.h"
#include "data/values.h"
#include "ui/photobox.h"
#include "ui/registry.h"

#include <QDateEdit>
#include <QLineEdit>

namespace talwen {

namespace Pick {

PickWrite column(const QString& column, QWidget* target) {
    return {PickWrite::Source::Column, target, column, false};
}

// Same as column(), except that wholeNumber is set, so a null value shows as "0" instead of an
// empty box.
PickWrite number(const QString& column, QWidget* target) {
    return {PickWrite::Source::Column, target, column, true};
}

// For a Fixed write, value carries the text itself rather than a column name.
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

// With no query, or no current record (recNo below 0), the row stays empty and every field reads
// as null.
PickedRow::PickedRow(const TQuery* query) {
    if (!query || query->recNo() < 0)
        return;
    for (const QString& name : query->fieldNames())
        m_values.insert(name, query->value(query->recNo(), name));
}

// A name the row does not hold gives a Field with a null value.
Field PickedRow::field(const QString& name) const {
    return Field(name, m_values.value(name));
}

// Runs on the shared DM->Q1 and replaces whatever statement it held. For example, fetch({"foto"})
// runs "select foto from detail_kk where nij=:ni". When no member matches, each asked column
// becomes null instead of keeping an older value.
void PickedRow::fetch(const QStringList& columns) {
    if (columns.isEmpty() || m_values.value(QStringLiteral("nij")).isNull())
        return;
    TQuery* q = DM->Q1;
    q->setSql({QStringLiteral("select %1 from detail_kk").arg(columns.join(QLatin1Char(','))),
               QStringLiteral("where nij=:ni")});
    q->setText(QStringLiteral("ni"), m_values.value(QStringLiteral("nij")).toString());
    q->open();
    for (const QString& column : columns)
        m_values.insert(column, q->isEmpty() ? QVariant() : q->value(0, column));
}

namespace {

// Only line edits take text; any other widget is left as it is.
void writeText(QWidget* target, const QString& text) {
    if (auto* box = qobject_cast<QLineEdit*>(target))
        box->setText(text);
}

// An invalid date shows as ZeroDate, so a null date column never leaves the picker's old date in
// place.
void writeDate(QWidget* target, const QDate& date) {
    if (auto* picker = qobject_cast<QDateEdit*>(target))
        picker->setDate(date.isValid() ? date : ZeroDate);
}

} // namespace

// The kind of target decides the empty value: no picture, the zero date, "0" for a whole-number
// box, otherwise an empty text.
void blankPickTarget(const PickWrite& write) {
    if (auto* photo = qobject_cast<PhotoBox*>(write.target))
        photo->clearPicture();
    else if (qobject_cast<QDateEdit*>(write.target))
        writeDate(write.target, ZeroDate);
    else
        writeText(write.target, write.wholeNumber ? QStringLiteral("0") : QString());
}

void applyPickWrite(const PickWrite& write, const PickedRow& row) {
    switch (write.source) {
    case PickWrite::Source::Column: {
        const Field field = row.field(write.value);
        // The target's type is tested before wholeNumber, so a photo or date target ignores that
        // flag.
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
        writeText(write.target, write.value);
        break;
    case PickWrite::Source::Clear:
        blankPickTarget(write);
        break;
    case PickWrite::Source::Today:
        writeDate(write.target, QDate::currentDate());
        break;
    case PickWrite::Source::ZeroDate:
        writeDate(write.target, ZeroDate);
        break;
    }
}

// The single TFCariNIJ window carries out the whole request; its result is the return value.
bool pickMember(const MemberPick& request) {
    return single<TFCariNIJ>()->pick(request);
}

} // namespace talwen
