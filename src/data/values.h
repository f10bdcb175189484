#pragma once

#include <QDate>
#include <QString>

namespace talwen {

// The date written where a date does not apply.
inline const QDate ZeroDate{1899, 12, 30};

// Dates shown as text in boxes and on printouts: the workstation's short date format, which for
// the congregation's Indonesian settings is day/month/four-digit year.
QString shortDate(const QDate& date);
// Reads a date typed or shown in the short date format; also accepts the ISO form. Returns an
// invalid date when the text is not a date.
QDate parseShortDate(const QString& text);

// Strict conversions of box texts; they throw ConversionError with a message in the system's words.
qint64 toInteger(const QString& text);
// Whole-rupiah amounts as typed into digit-only boxes, exact.
qint64 toMoney(const QString& text);

// Age in whole years on a day, as a person counts it: one year more on each birthday. Someone born
// on 29 February has the birthday on 1 March in common years. -1 when either date is invalid.
int calendarAge(const QDate& birth, const QDate& on);

// "Contains" search pattern for a like condition.
QString containsPattern(const QString& text);

// Whole rupiah with the thousands separator of the workstation's locale (100000 -> "100,000" or
// "100.000").
QString formatMoney(qint64 amount);

} // namespace talwen
