#pragma once

#include <QStringList>

namespace talwen::print {

// Every printout layout of the program, by its class name (TFQRDaftarBaptis, ...). Each layout's
// own file names it with TALWEN_PRINTOUT; the program links the libraries whole, so a check can
// walk every printout the program has.
namespace Printouts {

bool define(const QString& name);
bool has(const QString& name);
QStringList names();

} // namespace Printouts
} // namespace talwen::print

#define TALWEN_PRINTOUT(Class)                                                                               \
    static const bool Class##_isPrintout = ::talwen::print::Printouts::define(QStringLiteral(#Class))
