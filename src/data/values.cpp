/*
 * Converts between the texts typed into or shown in boxes and dates, whole numbers and rupiah
 * amounts. Number parsing is strict and throws ConversionError with a message for the user, while
 * a date that cannot be read comes back as an invalid date. The remaining helpers build a like
 * pattern, format money with group separators and count a calendar age.
 */
#include "values.h"

#include "dberror.h"

#include <QLocale>

namespace talwen {

namespace {
const QString kShortDateFormat = QStringLiteral("dd/MM/yyyy");
}

QString shortDate(const QDate& date) {
    if (!date.isValid())
        return {};
    return date.toString(kShortDateFormat);
}

QDate parseShortDate(const QString& text) {
    const QString t = text.trimmed();
    // Formats are tried in order and the first valid one wins: "05/03/2024" matches the first,
    // "5/3/2024" only the second, and "2024-03-05" only the ISO form.
    for (const QString& format :
         {kShortDateFormat, QStringLiteral("d/M/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = QDate::fromString(t, format);
        if (d.isValid())
            return d;
    }
    return {};
}

namespace {
// Digits with an optional sign and nothing else: no spaces, no separators.
bool parseWhole(const QString& text, qint64* value) {
    // QString::toLongLong ignores surrounding spaces, so this check is what makes " 12" fail.
    // Empty text fails too, and so does a value beyond the qint64 range, because toLongLong then
    // reports not ok.
    if (text.isEmpty() || text.trimmed() != text)
        return false;
    bool ok = false;
    *value = text.toLongLong(&ok);
    return ok;
}
} // namespace

qint64 toInteger(const QString& text) {
    qint64 v = 0;
    if (!parseWhole(text, &v))
        throw ConversionError(QStringLiteral("Maaf...'%1' bukan angka bulat").arg(text));
    return v;
}

qint64 toMoney(const QString& text) {
    qint64 v = 0;
    if (!parseWhole(text, &v))
        throw ConversionError(
            QStringLiteral("Maaf...'%1' bukan jumlah uang (angka bulat rupiah tanpa titik atau koma)")
                .arg(text));
    return v;
}

QString containsPattern(const QString& text) {
    return QLatin1Char('%') + text + QLatin1Char('%');
}

QString formatMoney(qint64 amount) {
    QLocale locale;
    // The C locale prints no group separators at all; amounts then use the English ones.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    // Resetting the options clears OmitGroupSeparator, so 100000 prints as "100,000" even when the
    // default locale suppressed separators.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(amount);
}

int calendarAge(const QDate& birth, const QDate& on) {
    if (!birth.isValid() || !on.isValid())
        return -1;
    // Someone born 15/03/2000 is 24 on 15/03/2024 and 23 on 14/03/2024. Someone born 29/02/2000 is
    // 22 on 28/02/2023 and 23 on 01/03/2023.
    int age = on.year() - birth.year();
    if (on.month() < birth.month() || (on.month() == birth.month() && on.day() < birth.day()))
        --age;
    return age;
}

} // namespace talwen
