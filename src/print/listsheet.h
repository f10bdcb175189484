#pragma once

#include "print/report.h"
#include "ui/spreadsheet.h"

#include <memory>

namespace talwen::print {

// The list a printout prints, as a table: one row per row of its bound query, the columns its
// detail band shows (left to right, under the titles of its column header), led by the values its
// group headers show once per group. Null for a printout without a bound query or data columns.
std::shared_ptr<Sheet> listSheet(const Report& report, const QString& title);
// Whether the printout has such a list, without reading its rows.
bool hasListSheet(const Report& report);

} // namespace talwen::print
