#pragma once

#include <QDate>
#include <QStringList>

namespace talwen {

// The MPAG periods a payment or the report can name, oldest first: "2019-2020" up to the period that
// begins in the coming year, so the list always offers the running period and the next one.
QStringList mpagPeriods(const QDate& today = QDate::currentDate());

} // namespace talwen
