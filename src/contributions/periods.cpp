/*
 * Lists the MPAG periods as "year-year" strings from kFirstYear onwards, and names the period that
 * begins in today's year.
 */
#include "periods.h"

namespace talwen {

namespace {
constexpr int kFirstYear = 2019;
} // namespace

QStringList mpagPeriods(const QDate& today) {
    QStringList out;
    // The list reaches next year's period, and never stops before five years after kFirstYear, so
    // it always holds at least six periods.
    const int last = std::max(today.year() + 1, kFirstYear + 5);
    for (int year = kFirstYear; year <= last; ++year)
        out << QString::number(year) + QLatin1Char('-') + QString::number(year + 1);
    return out;
}

QString runningMpagPeriod(const QDate& today) {
    return QString::number(today.year()) + QLatin1Char('-') + QString::number(today.year() + 1);
}

} // namespace talwen
