#pragma once

#include <QDate>
#include <QStringList>

namespace talwen {

// The MPAG periods a payment or the report can name, oldest first: "2019-2020" up to the period that
// begins in the coming year, so the list always offers the running period and the next one.
QStringList mpagPeriods(const QDate& today = QDate::currentDate());

// The running period, the one that begins in today's year: where a new receipt, the search and the
// report start, so that a cashier does not book this period's money into an old one.
QString runningMpagPeriod(const QDate& today = QDate::currentDate());

} // namespace talwen
